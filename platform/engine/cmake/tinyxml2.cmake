# Property lists are read with tinyxml2 (Debian's libtinyxml2-dev).
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
target_link_libraries(quill_engine PUBLIC PkgConfig::TINYXML2)

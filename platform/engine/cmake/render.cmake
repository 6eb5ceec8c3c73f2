# Drawing: GL ES 2.0 itself, libpng and libjpeg for images, FreeType for labels, UTF8-CPP.
pkg_check_modules(QUILL_RENDER REQUIRED IMPORTED_TARGET glesv2 libpng freetype2 libjpeg)
target_link_libraries(quill_engine PUBLIC PkgConfig::QUILL_RENDER)

# The framework compresses with zlib and keeps JSON values in Boost's any.
target_link_libraries(quill_framework PUBLIC ZLIB::ZLIB Boost::headers)

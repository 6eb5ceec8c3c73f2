# The drawing engine rasterises strokes and brush discs with Anti-Grain Geometry and draws
# with OpenGL ES 2.0 (on the desktop Mesa's libGLESv2; on Android the NDK's).
pkg_check_modules(QUILL_AGG REQUIRED IMPORTED_TARGET libagg)
pkg_check_modules(QUILL_GLESV2 REQUIRED IMPORTED_TARGET glesv2)
target_link_libraries(quill_drawing PUBLIC PkgConfig::QUILL_AGG PkgConfig::QUILL_GLESV2)
# AGG's scanline rasteriser shifts negative cell covers left, which C++20 defines and GCC has
# always compiled as two's complement; the sanitizer build would stop on it inside AGG's headers.
if(QUILL_SANITIZE)
    set_source_files_properties(
        ${CMAKE_SOURCE_DIR}/src/drawing/AggStrokeLayer.cpp
        ${CMAKE_SOURCE_DIR}/src/drawing/BrushTextureManager.cpp
        TARGET_DIRECTORY quill_drawing
        PROPERTIES COMPILE_OPTIONS "-fno-sanitize=shift-base")
endif()

# The sprite benchmark draws on a headless GL context and uses a Debian font for its labels.
target_link_libraries(bench_render_sprites PRIVATE quill_gl)
target_compile_definitions(bench_render_sprites PRIVATE
    QUILL_FONT_FILE="/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")

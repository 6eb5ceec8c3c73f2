# The fast-forward playback benchmark draws through the drawing area on a headless GL ES context, with
# quill-track's surface choice and stand-in host.
target_sources(bench_playback_fast_forward PRIVATE
    ${CMAKE_SOURCE_DIR}/tools/quill-track/TrackRender.cpp
    ${CMAKE_SOURCE_DIR}/tools/quill-track/HeadlessEngine.cpp
    ${CMAKE_SOURCE_DIR}/tools/quill-track/RenderHost.cpp)
target_include_directories(bench_playback_fast_forward PRIVATE ${CMAKE_SOURCE_DIR}/tools/quill-track)
target_link_libraries(bench_playback_fast_forward PRIVATE quill_gl)

# The pause benchmark replays through quill-track's renderer on a headless GL ES context.
target_sources(bench_tools_render_pauses PRIVATE
    ${CMAKE_SOURCE_DIR}/tools/quill-track/TrackRender.cpp
    ${CMAKE_SOURCE_DIR}/tools/quill-track/HeadlessEngine.cpp
    ${CMAKE_SOURCE_DIR}/tools/quill-track/RenderHost.cpp
    ${CMAKE_SOURCE_DIR}/tools/quill-track/TrackScript.cpp)
target_include_directories(bench_tools_render_pauses PRIVATE ${CMAKE_SOURCE_DIR}/tools/quill-track)
target_link_libraries(bench_tools_render_pauses PRIVATE quill_gl)

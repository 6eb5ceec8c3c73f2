# The hostile replay benchmark draws through the drawing area on a headless GL ES context, with
# quill-track's surface choice and stand-in host, and the test support's track classes.
target_sources(bench_hostile_replay PRIVATE
    ${CMAKE_SOURCE_DIR}/tools/quill-track/TrackRender.cpp
    ${CMAKE_SOURCE_DIR}/tools/quill-track/HeadlessEngine.cpp
    ${CMAKE_SOURCE_DIR}/tools/quill-track/RenderHost.cpp
    ${CMAKE_SOURCE_DIR}/tests/support/TrackBytes.cpp)
target_include_directories(bench_hostile_replay PRIVATE ${CMAKE_SOURCE_DIR}/tools/quill-track ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(bench_hostile_replay PRIVATE quill_gl)

# The scatter benchmark builds its track with quill-track's script encoder.
target_sources(bench_tools_scatter PRIVATE ${CMAKE_SOURCE_DIR}/tools/quill-track/TrackScript.cpp)
target_include_directories(bench_tools_scatter PRIVATE ${CMAKE_SOURCE_DIR}/tools/quill-track)

# The scatter benchmark replays a track with quill-track's player and builds it with its script encoder.
target_sources(bench_tools_scatter PRIVATE
    ${CMAKE_SOURCE_DIR}/tools/quill-track/TrackToolPlayer.cpp
    ${CMAKE_SOURCE_DIR}/tools/quill-track/TrackScript.cpp)
target_include_directories(bench_tools_scatter PRIVATE ${CMAKE_SOURCE_DIR}/tools/quill-track)

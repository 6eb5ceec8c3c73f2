# Start-up, assets and screens. The placeholder atlases and fonts are drawn at build time by
# tools/quill-assets into QUILL_ASSETS_DIR, the resource root the tests and the host search.
set(QUILL_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets CACHE INTERNAL "Generated atlases and fonts")

# The "debug" and "androidtest" routes and the bridge test panel reach the host directly and
# write its data to the log, and the test tracks (the match model's "test" data, the host's
# getDrawTrack and getGuessTrack) replace real ones, so only debug builds have them. The models
# are the lowest layer that asks, so the setting starts there and reaches every layer above.
option(QUILL_DEBUG_ROUTES "Build the debug routes and the bridge test panel" OFF)
if(QUILL_DEBUG_ROUTES OR CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_definitions(quill_model PUBLIC QUILL_DEBUG_ROUTES=1)
endif()

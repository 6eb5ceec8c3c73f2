// tools/ToolTestSupport.h
#pragma once

// Small builders shared by the tool tests: a track from script lines (recorded unchecked, as a
// hostile peer could send it), replayed through the
// tools into a recording surface with a chosen frame length, and the values of logged calls.

#include "TrackScript.h"
#include "TrackToolPlayer.h"
#include "records/DrawingParser.h"
#include "support/RecordingDrawingSurface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<unsigned char> encodeScript(const std::string& script)
{
    std::istringstream in(script);
    std::vector<unsigned char> track;
    std::string error;
    EXPECT_TRUE(TrackScript::encode(in, track, error, TrackScript::Checks::None)) << error;
    return track;
}

// Replays `track` in frames of `frameSeconds` (everything at once when 0). `betweenFrames` runs
// after each frame, told whether a stroke is in progress.
inline void replayTrack(const std::vector<unsigned char>& track, TrackToolPlayer& player, float frameSeconds,
                        const std::function<void(bool penDown)>& betweenFrames = {})
{
    DrawingParser parser;
    parser.setData(track);
    ASSERT_TRUE(parser.getIsValid());
    std::vector<std::shared_ptr<DrawingCommand>> commands;
    for (int frame = 0; parser.getIsPlaying() && frame < 1000000; ++frame) {
        commands.clear();
        parser.step(frameSeconds, commands, frameSeconds == 0.0f);
        for (const auto& command : commands) {
            player.apply(*command);
        }
        if (betweenFrames) {
            betweenFrames(player.isPenDown());
        }
    }
    ASSERT_FALSE(parser.getIsPlaying());
}

// The numbers of a logged call line ("drawTexture 1 2 ..." gives {1, 2, ...}).
inline std::vector<float> valuesOf(const std::string& line)
{
    std::istringstream in(line);
    std::string word;
    in >> word;
    std::vector<float> values;
    while (in >> word) {
        char* end = nullptr;
        const float value = std::strtof(word.c_str(), &end);
        if (end == word.c_str()) {
            break;
        }
        values.push_back(value);
    }
    return values;
}

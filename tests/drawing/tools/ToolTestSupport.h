// tools/ToolTestSupport.h
#pragma once

// Small builders shared by the tool tests: a track from script lines, replayed through the game's
// drawing area and its tools into a recording surface with a chosen frame length, and the values
// of logged calls.

#include "TrackScript.h"
#include "records/DrawingParser.h"
#include "screens/DrawingArea.h"
#include "screens/DrawingAreaCommandSink.h"
#include "support/RecordingBridge.h"
#include "support/SpySurface.h"

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/RefPtr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// A drawing area of `width` x `height` points on a recording surface, reset as a screen leaves it
// (white, the pencil in black at the default size), with the tool catalogue made from a host
// whose tool configuration is "{}" (only the default looks) and whose assets are not there.
class ReplayArea {
public:
    explicit ReplayArea(float width = 320.0f, float height = 320.0f)
    {
        host.answer("getToolConfiguration", "{}");
        surface = SpySurface::create(engine::Size(width, height));
        area = DrawingArea::drawingAreaWithSurface(engine::Size(width, height), surface.get());
        area->reset();
        surface->clearLog();
    }
    ~ReplayArea()
    {
        area.reset();
        surface.reset();
        engine::Director::destroy();
        engine::AutoreleasePool::shared().drain();
    }
    ReplayArea(const ReplayArea&) = delete;
    ReplayArea& operator=(const ReplayArea&) = delete;

    RecordingBridge host;
    engine::RefPtr<SpySurface> surface;
    engine::RefPtr<DrawingArea> area;
};

inline std::vector<unsigned char> encodeScript(const std::string& script)
{
    std::istringstream in(script);
    std::vector<unsigned char> track;
    std::string error;
    EXPECT_TRUE(TrackScript::encode(in, track, error, TrackScript::Checks::None)) << error;
    return track;
}

// Replays `track` into the area in frames of `frameSeconds` (everything at once when 0).
// `betweenFrames` runs after each frame, told whether a stroke is in progress.
inline void replayTrack(const std::vector<unsigned char>& track, DrawingArea& area, float frameSeconds,
                        const std::function<void(bool penDown)>& betweenFrames = {})
{
    DrawingParser parser;
    parser.setData(track);
    ASSERT_TRUE(parser.getIsValid());
    DrawingAreaCommandSink sink(area, true);
    for (int frame = 0; parser.getIsPlaying() && frame < 1000000; ++frame) {
        parser.step(frameSeconds, sink, frameSeconds == 0.0f);
        if (betweenFrames) {
            betweenFrames(area.getIsPenDown());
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

// platform/engine/Animation.h
#pragma once

// A frame animation: the frames to show in turn, each for `delayPerUnit` seconds, played
// `loops` times. Frames are whatever the displaying node shows (sprite frames, for sprites);
// the animation only holds them.

#include "platform/engine/Ref.h"
#include "platform/engine/RefPtr.h"

#include <vector>

namespace engine {

class Animation : public Ref {
public:
    static Animation* create(const std::vector<Ref*>& frames, float delayPerUnit, unsigned int loops = 1);
    bool init(const std::vector<Ref*>& frames, float delayPerUnit, unsigned int loops);

    const std::vector<RefPtr<Ref>>& getFrames() const { return frames; }
    float getDelayPerUnit() const { return delayPerUnit; }
    unsigned int getLoops() const { return loops; }
    float getDuration() const { return delayPerUnit * frames.size() * loops; }
    // Whether the node shows its former frame again when the animation ends.
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool value) { restoreOriginalFrame = value; }

private:
    std::vector<RefPtr<Ref>> frames;
    float delayPerUnit = 0;
    unsigned int loops = 1;
    bool restoreOriginalFrame = false;
};

} // namespace engine

// platform/engine/Animate.h
#pragma once

// Plays an Animation on a FrameDisplay node: frame i of n shows while the progress through a
// loop lies in [i / n, (i + 1) / n); the last frame shows at the end.

#include "platform/engine/ActionInterval.h"
#include "platform/engine/Animation.h"
#include "platform/engine/RefPtr.h"

namespace engine {

class FrameDisplay;

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animation* getAnimation() const { return animation.get(); }

private:
    RefPtr<Animation> animation;
    RefPtr<Ref> originalFrame;
    FrameDisplay* display = nullptr;
    std::size_t shownFrame = 0;
    bool anyShown = false;
};

} // namespace engine

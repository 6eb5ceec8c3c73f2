// platform/engine/AnimationCache.h
#pragma once

// Frame animations by name, read from property lists: "animations" maps each name to its
// "frames" (sprite-frame names, or dictionaries with a "spriteframe" in the second format)
// and its delay ("delay", or "delayPerUnit" with "loops" and "restoreOriginalFrame"). The
// frames must be in the sprite-frame cache (the second format may name the atlases to load
// under "properties"/"spritesheets"); missing frames are left out, and an animation without
// any frame is not added.

#include "platform/engine/Animation.h"
#include "platform/engine/RefPtr.h"

#include <map>
#include <string>

namespace engine {

class AnimationCache {
public:
    static AnimationCache& shared();
    static void purge();

    bool addAnimationsWithFile(const std::string& plist);
    void addAnimation(Animation* animation, const std::string& name);
    // Null when missing.
    Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);

private:
    std::map<std::string, RefPtr<Animation>> animations;
};

} // namespace engine

/*
 * Turns property lists into named animations kept in one process-wide map. Loading hands the
 * listed sprite sheets to the sprite-frame cache, looks up each animation's frame names there,
 * builds an Animation from those found and stores it by name. The map holds a reference to each
 * animation until it is removed, replaced or purged.
 */
#include "platform/engine/AnimationCache.h"

#include "platform/engine/PropertyList.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Value.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCache& AnimationCache::shared()
{
    static AnimationCache instance;
    return instance;
}

void AnimationCache::purge()
{
    shared().animations.clear();
}

bool AnimationCache::addAnimationsWithFile(const std::string& plist)
{
    const PropertyList list = PropertyList::fromFile(plist);
    if (!list.isValid()) {
        return false;
    }
    const Value& root = list.getRoot();
    SpriteFrameCache& frameCache = SpriteFrameCache::shared();
    // Sheets go in before the animations are read, because the frame lookups below ask only this
    // cache.
    for (const Value& sheet : root["properties"]["spritesheets"].asArray()) {
        frameCache.addSpriteFramesWithFile(sheet.asString(std::string()));
    }
    for (const auto& entry : root["animations"].asDictionary()) {
        const Value& description = entry.second;
        std::vector<Ref*> frames;
        for (const Value& item : description["frames"].asArray()) {
            const std::string name = item.getType() == Value::Type::Dictionary
                                         ? item["spriteframe"].asString(std::string())
                                         : item.asString(std::string());
            if (SpriteFrame* frame = frameCache.spriteFrameByName(name)) {
                frames.push_back(frame);
            }
        }
        if (frames.empty()) {
            continue;
        }
        double delay = description.hasKey("delayPerUnit") ? description["delayPerUnit"].asDouble(0)
                                                          : description["delay"].asDouble(0);
        // NaN, infinite and negative delays become 0, which Animation::init accepts.
        if (!std::isfinite(delay) || delay < 0) {
            delay = 0;
        }
        // Clamped while still signed, so a negative count cannot wrap to a huge one: -3 and 0
        // become 1, and 5000000 becomes 1048576.
        const auto loops = static_cast<unsigned>(std::clamp<std::int64_t>(description["loops"].asInt(1), 1, 1 << 20));
        Animation* animation = Animation::create(frames, static_cast<float>(delay), loops);
        animation->setRestoreOriginalFrame(description["restoreOriginalFrame"].asBool(false));
        addAnimation(animation, entry.first);
    }
    return true;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    if (animation) {
        // A name already in use is overwritten, which drops the cache's reference to the earlier
        // animation.
        animations[name] = animation;
    }
}

Animation* AnimationCache::animationByName(const std::string& name) const
{
    auto found = animations.find(name);
    // The caller gets a borrowed pointer and needs its own reference to keep it past a removal or
    // purge.
    return found == animations.end() ? nullptr : found->second.get();
}

void AnimationCache::removeAnimationByName(const std::string& name)
{
    animations.erase(name);
}

} // namespace engine

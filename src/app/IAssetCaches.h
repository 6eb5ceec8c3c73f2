// app/IAssetCaches.h
#pragma once

// The two engine caches the asset manager fills, behind an interface so that the frame budget
// can be checked with items of scripted cost. The engine's own caches are the default.

#include <string>

namespace engine {
class Ref;
}

class IAssetCaches {
public:
    virtual ~IAssetCaches() = default;

    // Adds the sprite frames of an atlas property list (which loads its texture).
    virtual void addSpriteFramesWithFile(const std::string& plist) = 0;
    // The cached texture of that file name when it has a GL texture; null otherwise.
    virtual engine::Ref* loadedTexture(const std::string& textureFile) = 0;
};

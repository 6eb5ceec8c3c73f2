// platform/engine/SpriteFrameCache.h
#pragma once

// Sprite frames by name, read from atlas property lists: the "frames" dictionary (formats 0
// to 3: rectangles, offsets, original sizes, quarter-turned frames) and the texture that
// "metadata"/"textureFileName" names beside the plist (or the plist's own name with ".png").
// The texture goes through the texture cache, so it is found there under its full path.
// Frames whose numbers are missing, negative or outside their texture are skipped.

#include "platform/engine/RefPtr.h"
#include "platform/engine/SpriteFrame.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class Value;

class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();
    static void purge();

    // False when the plist or its texture cannot be read; frames read are added either way.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when missing.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    std::size_t size() const { return frames.size(); }

private:
    void addFrames(const Value& dictionary, Texture2D* texture, std::vector<std::string>& names);

    std::map<std::string, RefPtr<SpriteFrame>> frames;
    std::map<std::string, std::vector<std::string>> framesOfFile;
};

} // namespace engine

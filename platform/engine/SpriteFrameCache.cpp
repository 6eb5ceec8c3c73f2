/*
 * Reads atlas property lists and keeps their pictures as named sprite frames. Loading a list finds
 * its texture, then addFrames parses each entry, checks it against the texture's size and stores
 * it by name. A second map records which names came from which list, so that a whole list can be
 * removed later. That map is keyed by the string the caller passed, so removal needs the same
 * string.
 */
#include "platform/engine/SpriteFrameCache.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/PropertyList.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/Value.h"

#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// The numbers of "{{x,y},{w,h}}" or "{x,y}" in order; `count` of them or nothing.
bool parseNumbers(const std::string& text, float* out, int count)
{
    int found = 0;
    const char* p = text.c_str();
    while (*p && found < count) {
        // Braces, commas and spaces are skipped, so "{{2,3},{40,50}}" yields 2, 3, 40, 50. Text
        // after the last number wanted is not looked at.
        if (*p == '-' || *p == '+' || *p == '.' || (*p >= '0' && *p <= '9')) {
            char* end = nullptr;
            const float value = std::strtof(p, &end);
            // A lone sign or dot converts nothing and leaves end at p; an infinite value such as
            // "-inf" is refused too.
            if (end == p || !std::isfinite(value)) {
                return false;
            }
            out[found++] = value;
            p = end;
        } else {
            ++p;
        }
    }
    return found == count;
}

// Parses into a local array because parseNumbers may have written some numbers before it fails;
// `out` changes just on success. The point and size readers keep the same rule.
bool readRect(const Value& v, Rect& out)
{
    float n[4];
    if (!parseNumbers(v.asString(std::string()), n, 4)) {
        return false;
    }
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

bool readPoint(const Value& v, Vec2& out)
{
    float n[2];
    if (!parseNumbers(v.asString(std::string()), n, 2)) {
        return false;
    }
    out = Vec2(n[0], n[1]);
    return true;
}

bool readSize(const Value& v, Size& out)
{
    Vec2 p;
    if (!readPoint(v, p)) {
        return false;
    }
    out = Size(p.x, p.y);
    return true;
}

// The size is that of the upright picture, so a rotated one swaps sides: 30 by 50 needs 50 across
// and 30 down. A NaN fails these comparisons and is refused.
bool fitsTexture(const Rect& r, bool rotated, const Texture2D& texture)
{
    const float w = rotated ? r.size.height : r.size.width;
    const float h = rotated ? r.size.width : r.size.height;
    return r.origin.x >= 0 && r.origin.y >= 0 && w >= 0 && h >= 0 && r.origin.x + w <= texture.getPixelsWide() &&
           r.origin.y + h <= texture.getPixelsHigh();
}

std::string replaceExtension(const std::string& path, const std::string& extension)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a directory: "a.b/c" becomes "a.b/c.png", while
    // "a/b.plist" becomes "a/b.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return path + extension;
    }
    return path.substr(0, dot) + extension;
}

} // namespace

SpriteFrameCache& SpriteFrameCache::shared()
{
    static SpriteFrameCache instance;
    return instance;
}

void SpriteFrameCache::purge()
{
    shared().removeSpriteFrames();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    FileUtils* files = FileUtils::sharedFileUtils();
    const std::string plistPath = files->isAbsolutePath(plist) ? plist : files->fullPathForFilename(plist);
    if (plistPath.empty()) {
        return false;
    }
    const PropertyList list = PropertyList::fromFile(plistPath);
    if (!list.isValid()) {
        return false;
    }
    const std::string textureName = list.getRoot()["metadata"]["textureFileName"].asString(std::string());
    // A list that names no texture uses the PNG beside it with the same base name; a named one is
    // resolved relative to the list.
    const std::string texturePath = textureName.empty() ? replaceExtension(plistPath, ".png")
                                                        : files->fullPathFromRelativeFile(textureName, plistPath);
    Texture2D* texture = TextureCache::shared().addImage(texturePath);
    if (!texture) {
        return false;
    }
    // Touched after the list and texture have loaded, so a failed load leaves no record. Loading a
    // list again appends its names again, which is harmless because erasing a name twice does
    // nothing.
    std::vector<std::string>& names = framesOfFile[plist];
    addFrames(list.getRoot()["frames"], texture, names);
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture)
{
    // The path is used as given here, without the search the other overload does.
    const PropertyList list = PropertyList::fromFile(plist);
    if (!list.isValid() || !texture) {
        return false;
    }
    addFrames(list.getRoot()["frames"], texture, framesOfFile[plist]);
    return true;
}

void SpriteFrameCache::addFrames(const Value& dictionary, Texture2D* texture, std::vector<std::string>& names)
{
    for (const auto& entry : dictionary.asDictionary()) {
        const Value& f = entry.second;
        Rect rect;
        Vec2 offset;
        Size original;
        bool rotated = false;
        bool ok = false;
        // The keys present tell the layout of an entry. Just the rectangle is required: an offset
        // or size that cannot be read keeps its default.
        if (f.hasKey("frame")) { // formats 1 and 2
            ok = readRect(f["frame"], rect);
            readPoint(f["offset"], offset);
            readSize(f["sourceSize"], original);
            rotated = f["rotated"].asBool(false);
        } else if (f.hasKey("textureRect")) { // format 3
            ok = readRect(f["textureRect"], rect);
            readPoint(f["spriteOffset"], offset);
            readSize(f["spriteSourceSize"], original);
            rotated = f["textureRotated"].asBool(false);
        } else if (f.hasKey("width")) { // format 0
            rect = Rect(float(f["x"].asDouble()), float(f["y"].asDouble()), float(f["width"].asDouble()),
                        float(f["height"].asDouble()));
            offset = Vec2(float(f["offsetX"].asDouble()), float(f["offsetY"].asDouble()));
            original = Size(float(f["originalWidth"].asDouble()), float(f["originalHeight"].asDouble()));
            ok = std::isfinite(rect.size.width) && std::isfinite(rect.size.height);
        }
        // A bad entry is skipped on its own; the rest still load and the caller still gets true.
        if (!ok || !fitsTexture(rect, rotated, *texture)) {
            continue;
        }
        // A name already in the cache is replaced by the newer frame.
        addSpriteFrame(SpriteFrame::create(texture, rect, rotated, offset, original), entry.first);
        names.push_back(entry.first);
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (frame) {
        frames[name] = frame;
    }
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const
{
    auto found = frames.find(name);
    return found == frames.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    frames.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    auto found = framesOfFile.find(plist);
    if (found == framesOfFile.end()) {
        return;
    }
    for (const std::string& name : found->second) {
        frames.erase(name);
    }
    // Comes last, since the loop reads the names out of this entry.
    framesOfFile.erase(found);
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    for (auto it = frames.begin(); it != frames.end();) {
        // A count of 1 is the cache's own reference, so nobody else holds the frame. Erasing
        // invalidates the iterator, hence the walk goes on from the one erase returns. The names
        // recorded per list stay, and removing them later finds nothing to erase.
        it = it->second->getReferenceCount() == 1 ? frames.erase(it) : std::next(it);
    }
}

void SpriteFrameCache::removeSpriteFrames()
{
    frames.clear();
    framesOfFile.clear();
}

} // namespace engine

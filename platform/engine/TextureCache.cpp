/*
 * Keeps one reference to each texture under a string key and loads PNG files on first request.
 * Lookups and removals by key try the string as given and then its resolved path through keyFor.
 * Returned pointers are borrowed, so callers that need a texture beyond its removal must retain
 * it.
 */
#include "platform/engine/TextureCache.h"

#include "platform/engine/FileUtils.h"

namespace engine {

TextureCache& TextureCache::shared()
{
    static TextureCache instance;
    return instance;
}

void TextureCache::purge()
{
    shared().removeAllTextures();
}

std::string TextureCache::keyFor(const std::string& path) const
{
    FileUtils* files = FileUtils::sharedFileUtils();
    if (files->isAbsolutePath(path)) {
        return path;
    }
    const std::string full = files->fullPathForFilename(path);
    // An unresolved name stays its own key.
    return full.empty() ? path : full;
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    const std::string key = keyFor(path);
    if (Texture2D* cached = textureForKey(key)) {
        return cached;
    }
    // Held here so that a failed load releases it; nothing is cached then, and a later call tries
    // again.
    RefPtr<Texture2D> texture = Texture2D::create();
    if (!texture->initWithFile(key)) {
        return nullptr;
    }
    textures[key] = texture;
    return texture.get();
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key)
{
    if (texture) {
        textures[key] = texture;
    }
}

Texture2D* TextureCache::textureForKey(const std::string& key) const
{
    // The exact key goes first, so a key chosen through addTexture wins over a file of that name.
    auto found = textures.find(key);
    if (found == textures.end()) {
        found = textures.find(keyFor(key));
    }
    return found == textures.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture2D* texture)
{
    // The whole map is searched, since one texture may be stored under several keys.
    for (auto it = textures.begin(); it != textures.end();) {
        it = it->second.get() == texture ? textures.erase(it) : std::next(it);
    }
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    if (textures.erase(key) == 0) {
        textures.erase(keyFor(key));
    }
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = textures.begin(); it != textures.end();) {
        // A count of 1 is the cache's own reference.
        it = it->second->getReferenceCount() == 1 ? textures.erase(it) : std::next(it);
    }
}

void TextureCache::removeAllTextures()
{
    textures.clear();
}

void TextureCache::reloadAllTextures()
{
    Texture2D::reloadAllTextures();
}

} // namespace engine

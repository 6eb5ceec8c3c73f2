// platform/engine/TextureCache.h
#pragma once

// File textures by key. The key is the file's full path as the file utilities resolve it, so
// a texture added by name and one an atlas names beside its plist are found under the same
// key. Textures made from data may be added under a key of their own.

#include "platform/engine/RefPtr.h"
#include "platform/engine/Texture2D.h"

#include <map>
#include <string>

namespace engine {

class TextureCache {
public:
    static TextureCache& shared();
    static void purge();

    // Loads the PNG once; null when it cannot be found or decoded.
    Texture2D* addImage(const std::string& path);
    void addTexture(Texture2D* texture, const std::string& key);
    // `key` as given to addImage (a name or a full path) or to addTexture; null when absent.
    Texture2D* textureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops the textures nothing else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    // Every live texture, cached or not, rebuilt from its source in the current context.
    void reloadAllTextures();
    std::size_t size() const { return textures.size(); }

private:
    std::string keyFor(const std::string& path) const;
    std::map<std::string, RefPtr<Texture2D>> textures;
};

} // namespace engine

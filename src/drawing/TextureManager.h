// drawing/TextureManager.h
#pragma once

// A cache from a texture description's name and tiling to the texture made for it: one image
// used both as a stamp and as a repeating pattern gets a texture for each, so neither use
// changes how the other samples. A subclass says how a description becomes a texture; a null
// description is never cached.

#include "drawing/PXTexture.h"

#include <map>
#include <string>
#include <utility>

template <class T>
class TextureManager {
public:
    virtual ~TextureManager() = default;

    virtual T* createTextureAdaptor(PXTexture* texture) = 0;

    T* getTextureAdaptor(PXTexture* texture)
    {
        if (texture != nullptr) {
            const auto found = textures.find(keyOf(*texture));
            if (found != textures.end()) {
                return found->second;
            }
        }
        T* made = createTextureAdaptor(texture);
        if (texture != nullptr && made != nullptr) {
            textures[keyOf(*texture)] = made;
        }
        return made;
    }

    std::size_t getCachedCount() const { return textures.size(); }

protected:
    using Key = std::pair<std::string, bool>;
    static Key keyOf(const PXTexture& texture) { return {texture.name, texture.repeat}; }

    std::map<Key, T*> textures;
};

// drawing/TextureManager.h
#pragma once

// A cache from a texture description's name to the texture made for it. A subclass says how a
// description becomes a texture; a null description is never cached.

#include "drawing/PXTexture.h"

#include <map>
#include <string>

template <class T>
class TextureManager {
public:
    virtual ~TextureManager() = default;

    virtual T* createTextureAdaptor(PXTexture* texture) = 0;

    T* getTextureAdaptor(PXTexture* texture)
    {
        if (texture != nullptr) {
            const auto found = textures.find(texture->name);
            if (found != textures.end()) {
                return found->second;
            }
        }
        T* made = createTextureAdaptor(texture);
        if (texture != nullptr && made != nullptr) {
            textures[texture->name] = made;
        }
        return made;
    }

    std::size_t getCachedCount() const { return textures.size(); }

protected:
    std::map<std::string, T*> textures;
};

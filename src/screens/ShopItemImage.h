// screens/ShopItemImage.h
#pragma once

#include <string>

namespace engine {
class Sprite;
}

// The pictures the catalogue names for tools and inks ("tool_pencil-small.png"): a frame of the
// interface atlas of that name when there is one, else the file of that name in the host's
// patcher folder. Nothing for "empty", "" or a picture found in neither place.
class ShopItemImage {
public:
    // The frame name or file path of the picture; "" when there is none.
    static std::string path(const std::string& name);
    static engine::Sprite* create(const std::string& name);
};

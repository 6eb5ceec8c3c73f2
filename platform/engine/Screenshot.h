// platform/engine/Screenshot.h
#pragma once

// Reads what has been drawn: a region of the framebuffer bound now (the window, or a render
// texture between begin and end), after drawing what is still batched.

#include "platform/engine/Image.h"

#include <string>

namespace engine {

class Screenshot {
public:
    // Pixels of the bound framebuffer, top row first.
    static Image capture(int x, int y, int width, int height);
    // The whole window (the director's size in pixels).
    static Image captureWindow();
    static bool saveWindowToFile(const std::string& path);
};

} // namespace engine

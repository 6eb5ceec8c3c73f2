// platform/engine/Color.h
#pragma once

// Colours as bytes per channel, the way nodes store their tint and the way the Parts give
// colours (for example (0, 61, 103, 255)).

#include <cstdint>

namespace engine {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;

    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

inline Color3B color3B(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    Color3B c;
    c.r = r;
    c.g = g;
    c.b = b;
    return c;
}

inline Color4B color4B(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    Color4B c;
    c.r = r;
    c.g = g;
    c.b = b;
    c.a = a;
    return c;
}

} // namespace engine

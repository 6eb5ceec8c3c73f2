// drawing/ShaderUniformLocations.h
#pragma once

// The uniform locations of one drawing program; -1 where the program lacks the uniform.

#include <cstdint>

struct ShaderUniformLocations {
    std::int32_t u_color = -1;
    std::int32_t u_texture = -1;
    std::int32_t u_texture_test = -1;
    std::int32_t u_texture_fill = -1;
    std::int32_t u_textureUScale = -1;
    std::int32_t u_textureVScale = -1;
    std::int32_t u_textureOffsetX = -1;
    std::int32_t u_textureOffsetY = -1;
};

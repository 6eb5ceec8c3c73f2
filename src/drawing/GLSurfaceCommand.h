// drawing/GLSurfaceCommand.h
#pragma once

// One queued drawing operation of an OpenGL ES surface, copied by value into its queue. The
// texture is not owned: its tool keeps it alive until the frame that draws the command.

#include <cstdint>

class PXTexture;

enum GLSurfaceCommandType : std::int32_t {
    CMD_NONE = 0,
    CMD_MOVE_TO = 1,
    CMD_LINE_TO = 2,
    CMD_CIRCLE = 3,
    CMD_RECT = 4,
    CMD_FLUSH = 5,
    CMD_CLEAR = 6,
    CMD_SAVE_SCREEN = 7,
};

struct GLSurfaceCommand {
    float x = 0.0f;
    float y = 0.0f;
    float size = 0.0f;
    float rotation = 0.0f;
    std::uint32_t color = 0;
    float alpha = 1.0f;
    bool tinted = false;
    float width = 0.0f;
    float height = 0.0f;
    PXTexture* texture = nullptr;
    std::int32_t type = CMD_NONE;
    bool textured = false;
};

// platform/engine/Renderer.h
#pragma once

// Draws textured quads in batches. Sprites, labels and particles hand their quads over with
// the program, texture and blend function they need; quads that share all three are drawn by
// one draw call, in the order they were given, so batching never changes what is seen. A
// batch is drawn when the state changes, when it is full, before anything draws on its own
// (which calls `flush` first), before the matrices or the scissor box change, and at the end
// of the frame.

#include "platform/engine/GLStateCache.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class GLProgram;

struct V3F_C4B_T2F {
    float x, y, z;
    std::uint8_t r, g, b, a;
    float u, v;
};

// Corners in the order top-left, bottom-left, top-right, bottom-right.
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F tl, bl, tr, br;
};

class Renderer {
public:
    static constexpr std::size_t kMaxQuadsPerBatch = 16384;

    static Renderer& shared();

    void drawQuads(GLProgram* program, GLuint texture, const BlendFunc& blend, const V3F_C4B_T2F_Quad* quads,
                   std::size_t count);
    void flush();
    // Draws the pending batch if it samples `texture` (before the texture changes or goes).
    void flushIfUsing(GLuint texture);

    // The buffers belonged to the lost context; new ones are made on the next draw.
    void contextLost();

private:
    Renderer() = default;
    void createBuffers();

    std::vector<V3F_C4B_T2F_Quad> pending;
    GLProgram* program = nullptr;
    GLuint texture = 0;
    BlendFunc blend;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
};

} // namespace engine

/*
 * Collects quads that share a program, texture and blend function and sends them to GL as one
 * indexed draw. drawQuads appends to the pending list and flushes when that state differs or the
 * list is full; flush uploads the list, draws it and empties it. The stored state belongs to the
 * pending quads. The GL buffers are made by the first flush with something to draw, and again
 * after contextLost.
 */
#include "platform/engine/Renderer.h"

#include "platform/engine/GLProgram.h"

#include <cstddef>

namespace engine {

Renderer& Renderer::shared()
{
    // Never destroyed: textures held by other statics flush through it while the process ends.
    static Renderer* const instance = new Renderer();
    return *instance;
}

void Renderer::createBuffers()
{
    std::vector<GLushort> indices(kMaxQuadsPerBatch * 6);
    for (std::size_t i = 0; i < kMaxQuadsPerBatch; ++i) {
        const auto base = static_cast<GLushort>(i * 4);
        GLushort* quad = &indices[i * 6];
        // Two triangles over corners 0-1-2 and 3-2-1, so quad 1 gets 4, 5, 6, 7, 6, 5. The last
        // quad, 16383, ends at index 65535, the largest a GLushort holds, so the batch limit
        // cannot grow with this index type.
        quad[0] = base;
        quad[1] = static_cast<GLushort>(base + 1);
        quad[2] = static_cast<GLushort>(base + 2);
        quad[3] = static_cast<GLushort>(base + 3);
        quad[4] = static_cast<GLushort>(base + 2);
        quad[5] = static_cast<GLushort>(base + 1);
    }
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
}

void Renderer::drawQuads(GLProgram* quadProgram, GLuint quadTexture, const BlendFunc& quadBlend,
                         const V3F_C4B_T2F_Quad* quads, std::size_t count)
{
    if (!quadProgram || count == 0) {
        return;
    }
    // Flushed before the members are overwritten, because flush draws the old quads with them.
    if (!pending.empty() && (quadProgram != program || quadTexture != texture || quadBlend != blend)) {
        flush();
    }
    program = quadProgram;
    texture = quadTexture;
    blend = quadBlend;
    while (count > 0) {
        // Room is at least 1, since a full list is flushed at once. From an empty list, 20000
        // quads become 16384 drawn now and 3616 left pending.
        const std::size_t room = kMaxQuadsPerBatch - pending.size();
        const std::size_t taken = count < room ? count : room;
        pending.insert(pending.end(), quads, quads + taken);
        quads += taken;
        count -= taken;
        if (pending.size() == kMaxQuadsPerBatch) {
            flush();
        }
    }
}

void Renderer::flushIfUsing(GLuint name)
{
    if (!pending.empty() && texture == name) {
        flush();
    }
}

void Renderer::flush()
{
    if (pending.empty()) {
        return;
    }
    if (!vertexBuffer) {
        createBuffers();
    }
    program->use();
    program->setUniformsForBuiltins();
    GLStateCache::bindTexture2D(texture);
    GLStateCache::blendFunc(blend);
    GLStateCache::enableVertexAttribs(kVertexAttribFlagPosColorTex);

    // The attribute pointers below are offsets into whichever buffer is bound when they are set,
    // so this bind comes first.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pending.size() * sizeof(V3F_C4B_T2F_Quad)), pending.data(),
                 GL_STREAM_DRAW);
    const GLsizei stride = sizeof(V3F_C4B_T2F);
    glVertexAttribPointer(kVertexAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, x)));
    // Normalised: a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, r)));
    glVertexAttribPointer(kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, u)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(pending.size() * 6), GL_UNSIGNED_SHORT, nullptr);
    // Other code draws from client arrays: leave no buffer bound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    GLStateCache::incrementDrawCalls();
    pending.clear();
}

void Renderer::contextLost()
{
    // The GL names died with the context, so they are forgotten, not deleted; a zero vertexBuffer
    // makes the next flush call createBuffers.
    pending.clear();
    program = nullptr;
    texture = 0;
    vertexBuffer = 0;
    indexBuffer = 0;
}

} // namespace engine

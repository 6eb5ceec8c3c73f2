// platform/engine/ShaderCache.h
#pragma once

// Programs by name: the engine's built-in programs, and any a caller adds (a drawing surface
// adds its own and may replace one). After a context loss `reloadDefaultShaders` builds the
// built-ins again; added programs are their owners' to rebuild.

#include "platform/engine/GLProgram.h"
#include "platform/engine/RefPtr.h"

#include <map>
#include <string>

namespace engine {

// Vertex colour times texture: sprites.
extern const char* const kShaderPositionTextureColor;
// Vertex colour times the texture's alpha: labels on A8 textures.
extern const char* const kShaderPositionTextureA8Color;
// Vertex colour only: colour layers.
extern const char* const kShaderPositionColor;
// The colour uniform only.
extern const char* const kShaderPositionUColor;
// The texture only.
extern const char* const kShaderPositionTexture;
// The texture times the colour uniform.
extern const char* const kShaderPositionTextureUColor;
// The vertex shader the textured built-ins share, for programs of one's own.
extern const char* const kPositionTextureColorVertexShader;

class ShaderCache {
public:
    static ShaderCache& shared();
    // Drops every program (shutdown).
    static void purge();

    void loadDefaultShaders();
    // The built-ins, compiled afresh in the current context.
    void reloadDefaultShaders();
    // Null when no program has that name.
    GLProgram* programForKey(const std::string& key) const;
    // Adds or replaces.
    void addProgram(GLProgram* program, const std::string& key);

private:
    std::map<std::string, RefPtr<GLProgram>> programs;
};

} // namespace engine

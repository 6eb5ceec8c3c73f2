/*
 * Holds the built-in shader sources and a map from names to programs made from them or added by
 * callers. Loading and reloading both walk one table of built-ins: loading fills the names that
 * are missing, while reloading also tells the programs already there to rebuild themselves.
 * Sprites look their program up by name at each draw unless they were given one, so a replacement
 * under a built-in name takes effect at the next draw.
 */
#include "platform/engine/ShaderCache.h"

namespace engine {

// A namespace-scope const is private to its source file by default; the extern declarations in the
// header are what make these names visible elsewhere, so the include above has to stay.
const char* const kShaderPositionTextureColor = "ShaderPositionTextureColor";
const char* const kShaderPositionTextureA8Color = "ShaderPositionTextureA8Color";
const char* const kShaderPositionColor = "ShaderPositionColor";
const char* const kShaderPositionUColor = "ShaderPosition_uColor";
const char* const kShaderPositionTexture = "ShaderPositionTexture";
const char* const kShaderPositionTextureUColor = "ShaderPositionTexture_uColor";

// Writes v_color even for fragment shaders that do not declare it, which GLSL ES allows; that lets
// one vertex shader serve the four textured built-ins.
const char* const kPositionTextureColorVertexShader = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

namespace {

const char* const kPositionColorVertexShader = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
}
)";

const char* const kPositionVertexShader = R"(
attribute vec4 a_position;
uniform mat4 u_MVPMatrix;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
}
)";

struct BuiltIn {
    const char* key;
    const char* vertex;
    const char* fragment;
};

// A varying declared here must match the vertex shader in the same row by name and type, or the
// program does not link. To add a built-in, add a row: both loading loops pick it up.
const BuiltIn kBuiltIns[] = {
    {kShaderPositionTextureColor, kPositionTextureColorVertexShader, R"(
precision mediump float;
varying lowp vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() { gl_FragColor = v_color * texture2D(u_texture, v_texCoord); }
)"},
    {kShaderPositionTextureA8Color, kPositionTextureColorVertexShader, R"(
precision mediump float;
varying lowp vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() { gl_FragColor = v_color * texture2D(u_texture, v_texCoord).a; }
)"},
    {kShaderPositionColor, kPositionColorVertexShader, R"(
precision mediump float;
varying lowp vec4 v_color;
void main() { gl_FragColor = v_color; }
)"},
    {kShaderPositionUColor, kPositionVertexShader, R"(
precision mediump float;
uniform vec4 u_color;
void main() { gl_FragColor = u_color; }
)"},
    {kShaderPositionTexture, kPositionTextureColorVertexShader, R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }
)"},
    {kShaderPositionTextureUColor, kPositionTextureColorVertexShader, R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 u_color;
void main() { gl_FragColor = u_color * texture2D(u_texture, v_texCoord); }
)"},
};

} // namespace

ShaderCache& ShaderCache::shared()
{
    static ShaderCache instance;
    return instance;
}

void ShaderCache::purge()
{
    shared().programs.clear();
}

void ShaderCache::loadDefaultShaders()
{
    for (const BuiltIn& builtIn : kBuiltIns) {
        // A name already taken is left alone, so calling this twice compiles nothing again and a
        // caller's replacement stays.
        if (!programForKey(builtIn.key)) {
            addProgram(GLProgram::create(builtIn.vertex, builtIn.fragment), builtIn.key);
        }
    }
}

void ShaderCache::reloadDefaultShaders()
{
    for (const BuiltIn& builtIn : kBuiltIns) {
        GLProgram* program = programForKey(builtIn.key);
        if (program) {
            // The program object is kept and rebuilt in place, so pointers to it held elsewhere
            // still lead to the cached program. The table's sources are used just for names with
            // no program.
            program->reload();
        } else {
            addProgram(GLProgram::create(builtIn.vertex, builtIn.fragment), builtIn.key);
        }
    }
}

GLProgram* ShaderCache::programForKey(const std::string& key) const
{
    auto found = programs.find(key);
    return found == programs.end() ? nullptr : found->second.get();
}

void ShaderCache::addProgram(GLProgram* program, const std::string& key)
{
    if (program) {
        programs[key] = program;
    } else {
        // Adding null removes the name, so a failed create leaves no entry: lookups return null
        // and a later load tries again.
        programs.erase(key);
    }
}

} // namespace engine

/*
 * Assembles GLSL sources from shared pieces, builds one program per name and records where its
 * uniforms are. The constructor creates an entry for each name and then compiles; reloadShaders
 * compiles again into the same entries. Stamps are combined with the existing picture either by a
 * plain product left to blending, or by a per-channel maximum. The maximum reads the picture from
 * a second texture or, where framebuffer fetch is available, straight from the target.
 */
#include "drawing/PXShaderManager.h"

namespace {

// Positions in the render target (v_screenCoord, v_patternCoord) are mediump: lowp guarantees
// only steps of 1/256, coarser than one pixel of a canvas-sized layer, so the double buffer would
// be read several pixels off the fragment and patterns would jump. The texture coordinates of
// stamps and discs stay lowp.

const char* const kVaryingTexCoord = R"(
#ifdef GL_ES
varying lowp vec2 v_texCoord;
#else
varying vec2 v_texCoord;
#endif
)";

const char* const kStandardVertex = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

const char* const kPositionVertex = R"(
attribute vec4 a_position;
uniform mat4 u_MVPMatrix;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
}
)";

const char* const kScreenVertex = R"(
#ifdef GL_ES
varying mediump vec2 v_screenCoord;
#else
varying vec2 v_screenCoord;
#endif
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
    v_screenCoord = vec2(gl_Position.x / gl_Position.w * 0.5 + 0.5, gl_Position.y / gl_Position.w * 0.5 + 0.5);
}
)";

// The pattern is anchored to the canvas: the viewport's origin shifts it and the scales set how
// often it repeats across the target.
const char* const kPatternVertex = R"(
#ifdef GL_ES
varying mediump vec2 v_screenCoord;
#else
varying vec2 v_screenCoord;
#endif
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
uniform float u_textureUScale;
uniform float u_textureVScale;
uniform float u_textureOffsetX;
uniform float u_textureOffsetY;
void main()
{
    vec4 o = a_position;
    o.x -= u_textureOffsetX;
    o.y -= u_textureOffsetY;
    o = u_MVPMatrix * o;
    gl_Position = u_MVPMatrix * a_position;
    v_screenCoord = vec2(u_textureUScale * (o.x / o.w * 0.5 + 0.5), u_textureVScale * (o.y / o.w * 0.5 + 0.5));
    v_texCoord = a_texCoord;
}
)";

// Carries two positions because they differ: with a U scale of 4 and no offset, the middle of the
// target has pattern coordinate 2.0 but screen coordinate 0.5. The offset is subtracted before the
// matrix, so it is in the units of a_position.
const char* const kPatternScreenVertex = R"(
#ifdef GL_ES
varying mediump vec2 v_screenCoord;
varying mediump vec2 v_patternCoord;
#else
varying vec2 v_screenCoord;
varying vec2 v_patternCoord;
#endif
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
uniform float u_textureUScale;
uniform float u_textureVScale;
uniform float u_textureOffsetX;
uniform float u_textureOffsetY;
void main()
{
    vec4 o = a_position;
    o.x -= u_textureOffsetX;
    o.y -= u_textureOffsetY;
    o = u_MVPMatrix * o;
    gl_Position = u_MVPMatrix * a_position;
    v_patternCoord = vec2(u_textureUScale * (o.x / o.w * 0.5 + 0.5), u_textureVScale * (o.y / o.w * 0.5 + 0.5));
    v_screenCoord = vec2(gl_Position.x / gl_Position.w * 0.5 + 0.5, gl_Position.y / gl_Position.w * 0.5 + 0.5);
    v_texCoord = a_texCoord;
}
)";

// GLSL ES has no default float precision in fragment shaders, so each one must start with this or
// its float variables do not compile. Desktop GLSL skips it through the GL_ES guard.
std::string precision(const char* which)
{
    return std::string("#ifdef GL_ES\nprecision ") + which + " float;\n#endif\n";
}

// The two extensions name the current framebuffer colour differently; the PX_LAST_FRAG macro lets
// one shader body serve both. The text must come first in the source, as #extension has to precede
// any ordinary code.
std::string fetchHeader(PXFetchDialect dialect)
{
    switch (dialect) {
    case PXFetchDialect::NV:
        return "#extension GL_NV_shader_framebuffer_fetch : require\n#define PX_LAST_FRAG gl_LastFragColor\n";
    case PXFetchDialect::EXT:
        return "#extension GL_EXT_shader_framebuffer_fetch : require\n#define PX_LAST_FRAG gl_LastFragData[0]\n";
    case PXFetchDialect::None:
        break;
    }
    return "";
}

// Gives getLocations something lasting to return by reference for an unknown name.
const ShaderUniformLocations kNoLocations;

} // namespace

// Yields only NV or None; the EXT dialect is used when the caller passes it to the constructor
// itself.
PXFetchDialect PXShaderManager::dialectOfExtensions(const std::string& extensions)
{
    return extensions.find("GL_NV_shader_framebuffer_fetch") != std::string::npos ? PXFetchDialect::NV
                                                                                   : PXFetchDialect::None;
}

// The dialect must be set before initShaders, because loadShaders picks its framebuffer-fetch
// header from it.
PXShaderManager::PXShaderManager(PXFetchDialect fetchDialect) : dialect(fetchDialect)
{
    initShaders();
}

void PXShaderManager::initShaders()
{
    // The two NV names get entries even without framebuffer fetch. getProgram then returns a
    // non-null program for them that loadShaders has not built.
    for (const char* name : {kTextureAlphaTest, kTextureAlphaMax, kTextureFill, kTextureFillAlphaMax, kNVTextureMax,
                             kNVTextureFillMax, kPositionColor, kPositionTexture, kPositionTextureColor}) {
        programs[name] = std::make_unique<PXShaderProgram>();
        locations[name] = ShaderUniformLocations();
    }
    loadShaders();
}

// Rebuilds into the existing program objects, so pointers from getProgram stay valid, and looks
// the uniform locations up again.
void PXShaderManager::reloadShaders()
{
    loadShaders();
}

// The entries stay in the map, so reloadShaders can fill them again. The stored locations are not
// touched and mean nothing until then.
void PXShaderManager::releasePrograms()
{
    for (auto& entry : programs) {
        entry.second->reset();
    }
}

void PXShaderManager::loadShaders()
{
    // Vertex and fragment sources share the same varying text, so their declarations match; a
    // mismatch in type would fail at link time.
    const std::string standard = std::string(kVaryingTexCoord) + kStandardVertex;
    const std::string lowp = precision("lowp") + kVaryingTexCoord;
    const std::string highp = precision("highp") + kVaryingTexCoord;
    const std::string screenVarying = "#ifdef GL_ES\nvarying mediump vec2 v_screenCoord;\n#else\nvarying vec2 v_screenCoord;\n#endif\n";
    const std::string patternVarying = "#ifdef GL_ES\nvarying mediump vec2 v_patternCoord;\n#else\nvarying vec2 v_patternCoord;\n#endif\n";

    // The texture serves only as a mask: its alpha scales all four channels, so a premultiplied
    // u_color stays premultiplied. For example, (0.5, 0, 0, 0.5) at alpha 0.5 gives (0.25, 0, 0,
    // 0.25).
    load(kTextureAlphaTest, standard,
         lowp + "uniform vec4 u_color;\nuniform sampler2D u_texture;\n"
                "void main() { gl_FragColor = u_color * texture2D(u_texture, v_texCoord).a; }\n");
    // The maximum keeps overlaps from building up: 0.5 over an existing 0.5 stays 0.5, where
    // source-over blending would give 0.75. It is taken per channel, so the result can mix
    // channels of both colours.
    load(kTextureAlphaMax, std::string(kVaryingTexCoord) + kScreenVertex,
         highp + screenVarying
             + "uniform vec4 u_color;\nuniform sampler2D u_texture;\nuniform sampler2D u_texture_test;\n"
               "void main() {\n"
               "    vec4 srcAlpha = texture2D(u_texture, v_texCoord);\n"
               "    gl_FragColor = max(u_color * srcAlpha.a, texture2D(u_texture_test, v_screenCoord));\n"
               "}\n");
    load(kPositionColor, kPositionVertex, precision("highp") + "uniform vec4 u_color;\nvoid main() { gl_FragColor = u_color; }\n");
    load(kPositionTexture, standard,
         highp + "uniform sampler2D u_texture;\nvoid main() { gl_FragColor = texture2D(u_texture, v_texCoord); }\n");
    // Unlike the mask programs, this one keeps the texture's own colours and tints them channel by
    // channel.
    load(kPositionTextureColor, standard,
         highp + "uniform vec4 u_color;\nuniform sampler2D u_texture;\n"
                 "void main() { gl_FragColor = u_color * texture2D(u_texture, v_texCoord); }\n");
    // Colour comes from the pattern, and only the alpha of u_color counts: pattern 0.8, mask 0.5
    // and alpha 0.5 give 0.2. Here v_screenCoord holds the scaled pattern position, as written by
    // kPatternVertex.
    load(kTextureFill, std::string(kVaryingTexCoord) + kPatternVertex,
         highp + screenVarying
             + "uniform vec4 u_color;\nuniform sampler2D u_texture;\nuniform sampler2D u_texture_fill;\n"
               "void main() {\n"
               "    vec4 srcAlpha = texture2D(u_texture, v_texCoord);\n"
               "    gl_FragColor = texture2D(u_texture_fill, v_screenCoord) * srcAlpha.a * u_color.a;\n"
               "}\n");
    // The pattern is read at its repeating coordinate and the existing picture at the plain screen
    // one; swapping them would repeat the picture across the target.
    load(kTextureFillAlphaMax, std::string(kVaryingTexCoord) + kPatternScreenVertex,
         highp + screenVarying + patternVarying
             + "uniform vec4 u_color;\nuniform sampler2D u_texture;\nuniform sampler2D u_texture_fill;\n"
               "uniform sampler2D u_texture_test;\n"
               "void main() {\n"
               "    vec4 srcAlpha = texture2D(u_texture, v_texCoord);\n"
               "    gl_FragColor = max(texture2D(u_texture_fill, v_patternCoord) * srcAlpha.a * u_color.a,\n"
               "                       texture2D(u_texture_test, v_screenCoord));\n"
               "}\n");
    // The remaining sources use PX_LAST_FRAG, which is undefined without a dialect, so they could
    // not compile.
    if (!getHasFramebufferFetch()) {
        return;
    }
    const std::string fetch = fetchHeader(dialect);
    // The existing colour comes from the framebuffer itself, so neither u_texture_test nor a
    // screen coordinate is needed and the standard vertex shader is enough.
    load(kNVTextureMax, standard,
         fetch + highp
             + "uniform vec4 u_color;\nuniform sampler2D u_texture;\n"
               "void main() {\n"
               "    vec4 srcAlpha = texture2D(u_texture, v_texCoord);\n"
               "    gl_FragColor = max(u_color * srcAlpha.a, PX_LAST_FRAG);\n"
               "}\n");
    load(kNVTextureFillMax, std::string(kVaryingTexCoord) + kPatternVertex,
         fetch + highp + screenVarying
             + "uniform vec4 u_color;\nuniform sampler2D u_texture;\nuniform sampler2D u_texture_fill;\n"
               "void main() {\n"
               "    vec4 srcAlpha = texture2D(u_texture, v_texCoord);\n"
               "    gl_FragColor = max(texture2D(u_texture_fill, v_screenCoord) * srcAlpha.a * u_color.a, PX_LAST_FRAG);\n"
               "}\n");
}

// The name must already have an entry from initShaders, because the program pointer is
// dereferenced unchecked. The same eight uniforms are requested for every program, although
// kPositionColor, for instance, declares only u_color among them.
void PXShaderManager::load(const char* name, const std::string& vertex, const std::string& fragment)
{
    PXShaderProgram& program = *programs[name];
    program.build(vertex, fragment);
    ShaderUniformLocations& l = locations[name];
    l.u_color = program.uniformLocation("u_color");
    l.u_texture = program.uniformLocation("u_texture");
    l.u_texture_test = program.uniformLocation("u_texture_test");
    l.u_texture_fill = program.uniformLocation("u_texture_fill");
    l.u_textureUScale = program.uniformLocation("u_textureUScale");
    l.u_textureVScale = program.uniformLocation("u_textureVScale");
    l.u_textureOffsetX = program.uniformLocation("u_textureOffsetX");
    l.u_textureOffsetY = program.uniformLocation("u_textureOffsetY");
}

// Null for an unknown name; otherwise the manager keeps ownership, and the pointer lasts as long
// as its entry.
PXShaderProgram* PXShaderManager::getProgram(const char* name) const
{
    const auto found = programs.find(name);
    return found != programs.end() ? found->second.get() : nullptr;
}

const ShaderUniformLocations& PXShaderManager::getLocations(const char* name) const
{
    const auto found = locations.find(name);
    return found != locations.end() ? found->second : kNoLocations;
}

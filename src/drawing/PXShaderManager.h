// drawing/PXShaderManager.h
#pragma once

// The drawing programs: a disc or stamp contributes only its alpha, coloured by the premultiplied
// `u_color` or by a pattern; the "max" programs keep the per-channel maximum of the new fragment
// and what lies beneath it, read either from the other texture of a double-buffered layer
// (`u_texture_test`) or, where the GPU allows it, from the framebuffer itself.
//
// Framebuffer fetch comes in two shading-language dialects: the NV form (`gl_LastFragColor`) and
// the EXT form (`gl_LastFragData[0]`). The fetch programs are compiled only when a dialect is
// given; they are registered in any case. After the GL context is created again,
// `reloadShaders` builds every program anew.

#include "drawing/PXShaderProgram.h"
#include "drawing/ShaderUniformLocations.h"

#include <map>
#include <memory>
#include <string>

enum class PXFetchDialect {
    None,
    NV,
    EXT,
};

class PXShaderManager {
public:
    static constexpr const char* kTextureAlphaTest = "px_shader_textureAlphaTest";
    static constexpr const char* kTextureAlphaMax = "px_shader_textureAlphaMax";
    static constexpr const char* kTextureFill = "px_shader_textureFill";
    static constexpr const char* kTextureFillAlphaMax = "px_shader_textureFillAlphaMax";
    static constexpr const char* kNVTextureMax = "px_shader_NVTextureMax";
    static constexpr const char* kNVTextureFillMax = "px_shader_NVTextureFillMax";
    // The three plain programs: positions with a uniform colour, textured, textured and tinted.
    static constexpr const char* kPositionColor = "px_builtin_position_color";
    static constexpr const char* kPositionTexture = "px_builtin_position_texture";
    static constexpr const char* kPositionTextureColor = "px_builtin_position_texture_color";

    // The dialect a context offers: NV when it lists "GL_NV_shader_framebuffer_fetch", else none.
    static PXFetchDialect dialectOfExtensions(const std::string& extensions);

    explicit PXShaderManager(PXFetchDialect dialect);

    bool getHasFramebufferFetch() const { return dialect != PXFetchDialect::None; }
    void reloadShaders();
    // Deletes every GL program (the context is about to go); `reloadShaders` builds them anew.
    void releasePrograms();

    // Null for a name that is not registered; a registered program may be unlinked.
    PXShaderProgram* getProgram(const char* name) const;
    const ShaderUniformLocations& getLocations(const char* name) const;

private:
    void initShaders();
    void loadShaders();
    void load(const char* name, const std::string& vertex, const std::string& fragment);

    PXFetchDialect dialect;
    std::map<std::string, std::unique_ptr<PXShaderProgram>> programs;
    std::map<std::string, ShaderUniformLocations> locations;
};

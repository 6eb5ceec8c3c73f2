// drawing/DrawingSurfaceCapabilities.h
#pragma once

// What an OpenGL ES drawing surface needs to know about its device: the context's extension
// list, the content scale factor, whether textures may have any size, whether PVRTC compression
// is reported, and the framebuffer-fetch dialect its shaders are written in. `fromContext` reads
// them from the current context and the director; tests state them.

#include "drawing/PXShaderManager.h"

#include <string>

struct DrawingSurfaceCapabilities {
    std::string extensions;
    float contentScale = 1.0f;
    bool npotSupported = true;
    bool pvrtcSupported = false;
    PXFetchDialect fetchDialect = PXFetchDialect::None;

    static DrawingSurfaceCapabilities fromContext();
    bool hasExtension(const char* name) const { return extensions.find(name) != std::string::npos; }
};

#include "drawing/DrawingSurfaceCapabilities.h"

#include "platform/engine/Director.h"

#include <GLES2/gl2.h>

#include <cmath>

DrawingSurfaceCapabilities DrawingSurfaceCapabilities::fromContext()
{
    DrawingSurfaceCapabilities capabilities;
    const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    capabilities.extensions = list != nullptr ? list : "";
    // Render textures use whole factors only.
    capabilities.contentScale = std::max(1.0f, std::floor(engine::Director::sharedDirector()->getContentScaleFactor()));
    capabilities.npotSupported = capabilities.hasExtension("GL_OES_texture_npot");
    capabilities.pvrtcSupported = capabilities.hasExtension("GL_IMG_texture_compression_pvrtc");
    capabilities.fetchDialect = PXShaderManager::dialectOfExtensions(capabilities.extensions);
    return capabilities;
}

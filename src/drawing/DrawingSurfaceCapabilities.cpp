/*
 * Gathers a surface's device facts from the engine's shared configuration and director in one go.
 * The content scale is cut to a whole factor of at least 1: 2.75 becomes 2 and 0.5 becomes 1.
 */
#include "drawing/DrawingSurfaceCapabilities.h"

#include "platform/engine/Configuration.h"
#include "platform/engine/Director.h"

#include <cmath>

DrawingSurfaceCapabilities DrawingSurfaceCapabilities::fromContext()
{
    DrawingSurfaceCapabilities capabilities;
    const engine::Configuration& configuration = engine::Configuration::shared();
    capabilities.extensions = configuration.getExtensions();
    // Render textures use whole factors only.
    capabilities.contentScale = std::max(1.0f, std::floor(engine::Director::sharedDirector()->getContentScaleFactor()));
    capabilities.npotSupported = configuration.supportsNPOT();
    capabilities.pvrtcSupported = configuration.supportsPVRTC();
    // Reads the extension list copied above, so it has to follow that assignment.
    capabilities.fetchDialect = PXShaderManager::dialectOfExtensions(capabilities.extensions);
    return capabilities;
}

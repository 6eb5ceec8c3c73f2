/*
 * Copies the GL driver's strings and texture limit into one shared object, then answers capability
 * questions from the stored extension string without asking GL again. The fields start empty and
 * zero, so gatherGPUInfo has to run with a current GL context before they describe the driver.
 */
#include "platform/engine/Configuration.h"

#include <GLES2/gl2.h>

namespace engine {

namespace {

std::string glString(GLenum which)
{
    const GLubyte* text = glGetString(which);
    // glGetString returns null on failure, and a std::string must not be built from null.
    return text ? reinterpret_cast<const char*>(text) : "";
}

} // namespace

Configuration& Configuration::shared()
{
    static Configuration instance;
    return instance;
}

void Configuration::gatherGPUInfo()
{
    vendor = glString(GL_VENDOR);
    renderer = glString(GL_RENDERER);
    version = glString(GL_VERSION);
    extensions = glString(GL_EXTENSIONS);
    // Cleared first because a failing glGetIntegerv leaves the variable alone, and an earlier
    // context's limit would remain.
    maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
}

bool Configuration::checkForGLExtension(const std::string& name) const
{
    // An empty name is refused explicitly, since find would match it at position 0.
    return !name.empty() && extensions.find(name) != std::string::npos;
}

bool Configuration::supportsNPOT() const
{
    // GL ES 2.0 itself allows NPOT textures without mipmaps and with clamped edges; this says
    // whether repeat and mipmaps work too.
    return checkForGLExtension("GL_OES_texture_npot") || checkForGLExtension("GL_ARB_texture_non_power_of_two");
}

bool Configuration::supportsPVRTC() const
{
    return checkForGLExtension("GL_IMG_texture_compression_pvrtc");
}

std::string Configuration::getOpenGLDescription() const
{
    return "Vendor:\n" + vendor + "\n\n" + "Renderer:\n" + renderer + "\n\n" + "Version:\n" + version + "\n\n" +
           "Extensions:\n" + extensions + "\n\n";
}

} // namespace engine

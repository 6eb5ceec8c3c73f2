// platform/engine/Configuration.h
#pragma once

// What the GL at hand can do, read once from the driver's strings: extension tests by
// substring, NPOT and PVRTC support, and the OpenGL description text the game logs and sends
// to the host. Tests may replace the extension string to take the branches of other devices.

#include <string>

namespace engine {

class Configuration {
public:
    static Configuration& shared();

    // Reads the strings of the current context (again, after a context loss).
    void gatherGPUInfo();
    const std::string& getVendor() const { return vendor; }
    const std::string& getRenderer() const { return renderer; }
    const std::string& getVersion() const { return version; }
    const std::string& getExtensions() const { return extensions; }
    void setExtensionsForTesting(const std::string& value) { extensions = value; }

    bool checkForGLExtension(const std::string& name) const;
    bool supportsNPOT() const;
    bool supportsPVRTC() const;
    int getMaxTextureSize() const { return maxTextureSize; }

    // "Vendor:\n<vendor>\n\nRenderer:\n<renderer>\n\nVersion:\n<version>\n\nExtensions:\n<extensions>\n\n"
    std::string getOpenGLDescription() const;

private:
    std::string vendor;
    std::string renderer;
    std::string version;
    std::string extensions;
    int maxTextureSize = 0;
};

} // namespace engine

// quill-track/RenderHost.h
#pragma once

// The host a render stands in for, while it lives: the drawing area asks its host for the tools'
// asset path and configuration, as on a device, and gets the render's; runtime settings have no
// value (ink limits take their default) and the trash sound is not played. Afterwards the
// process's default host comes back.

#include <string>

class RenderHost {
public:
    RenderHost(const std::string& assetPath, const std::string& toolConfiguration);
    ~RenderHost();
    RenderHost(const RenderHost&) = delete;
    RenderHost& operator=(const RenderHost&) = delete;
};

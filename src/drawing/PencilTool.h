// drawing/PencilTool.h
#pragma once

// The pencil (tool 1): solid smoothed lines of the surface's tool size and colour.

#include "drawing/BasicTool.h"

#include <memory>
#include <string>

class PencilTool : public BasicTool {
public:
    // Null when the tool cannot be initialised.
    static std::unique_ptr<PencilTool> create(const std::string& filePath);
};

/*
 * Creates a pencil and hands it out only if init succeeds.
 */
#include "drawing/PencilTool.h"

std::unique_ptr<PencilTool> PencilTool::create(const std::string& filePath)
{
    auto tool = std::make_unique<PencilTool>();
    if (!tool->init(filePath)) {
        return nullptr;
    }
    return tool;
}

/*
 * Joins the tool's name to version and settings texts fixed at build time.
 */
#include "ToolVersion.h"

#include "ToolBuildSettings.h"

std::string ToolVersion::text(const char* toolName)
{
    return std::string(toolName) + " " + QUILL_TOOL_VERSION + "\n" QUILL_TOOL_SETTINGS "\n";
}

#include "ToolVersion.h"

#include "ToolBuildSettings.h"

std::string ToolVersion::text(const char* toolName)
{
    return std::string(toolName) + " " + QUILL_TOOL_VERSION +
           "\nshared build settings: track integrity text " QUILL_TRACK_TEXT_FINGERPRINT
           ", word row-check text " QUILL_WORD_TEXT_FINGERPRINT "\n";
}

/*
 * Stores properties in one process-wide map, which lookups search first before falling back to an
 * environment variable.
 */
#include "platform/android/SystemProperties.h"

#include <cstdlib>
#include <map>

namespace platform {

namespace {

std::map<std::string, std::string>& properties()
{
    static std::map<std::string, std::string> values;
    return values;
}

std::string environmentName(const std::string& name)
{
    // For example, "ro.build.id" becomes QUILL_PROP_ro_build_id; letter case is kept.
    std::string key = "QUILL_PROP_";
    for (char c : name) {
        key += (c == '.') ? '_' : c;
    }
    return key;
}

} // namespace

std::string getSystemProperty(const std::string& name)
{
    auto it = properties().find(name);
    // An entry set to an empty value still counts as found and hides the environment.
    if (it != properties().end()) {
        return it->second;
    }
    const char* fromEnvironment = std::getenv(environmentName(name).c_str());
    return fromEnvironment ? fromEnvironment : "";
}

void setSystemProperty(const std::string& name, const std::string& value)
{
    properties()[name] = value;
}

} // namespace platform

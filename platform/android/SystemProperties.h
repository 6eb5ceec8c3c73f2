// platform/android/SystemProperties.h
#pragma once

// The system properties of the device ("ro.build.fingerprint" and kin). On the desktop they
// are whatever was set, or a property given in the environment as QUILL_PROP_<name with
// dots as underscores>; an unknown property reads as "".

#include <string>

namespace platform {

std::string getSystemProperty(const std::string& name);
void setSystemProperty(const std::string& name, const std::string& value);

} // namespace platform

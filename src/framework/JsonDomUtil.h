// framework/JsonDomUtil.h
#pragma once

// Typed reads of an object member that never fail: a member that is missing or of another
// kind reads as 0, the empty string or false.

#include "framework/JsonDom.h"

#include <string>

class JsonDomUtil {
public:
    static double getNumber(const jsondom::Object& object, const std::string& name);
    static std::string getString(const jsondom::Object& object, const std::string& name);
    static bool getBoolean(const jsondom::Object& object, const std::string& name);
};

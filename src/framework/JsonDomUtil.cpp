/*
 * Reads a named member by chaining the lookup and the kind conversion, and turns the JsonError
 * either may raise into a default value.
 */
#include "framework/JsonDomUtil.h"

double JsonDomUtil::getNumber(const jsondom::Object& object, const std::string& name)
{
    try {
        return object.getValue(name).toNumber().getValue();
    } catch (const jsondom::JsonError&) {
        return 0;
    }
}

// Returns a copy, so the result stays valid after the member is deleted.
std::string JsonDomUtil::getString(const jsondom::Object& object, const std::string& name)
{
    try {
        return object.getValue(name).toString().getValue();
    } catch (const jsondom::JsonError&) {
        return std::string();
    }
}

bool JsonDomUtil::getBoolean(const jsondom::Object& object, const std::string& name)
{
    try {
        return object.getValue(name).toBoolean().getValue();
    } catch (const jsondom::JsonError&) {
        return false;
    }
}

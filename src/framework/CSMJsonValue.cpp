/*
 * Brings values into the kinds the JSON containers hold and writes them back as text. `accept`
 * does the narrowing once, on the way in, so `appendText` has only five kinds to tell apart. For a
 * container it calls that container's `appendJsonText` one level deeper, so `depth` counts the
 * nesting along the current path.
 */
#include "framework/CSMJsonValue.h"

#include "framework/CSMJsonArray.h"
#include "framework/CSMJsonObject.h"
#include "framework/JsonPrinter.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <typeinfo>

namespace {

// `std::to_chars` ignores the locale, so the decimal separator is a point everywhere: 0.5 gives
// 0.500000. The longest result, sign, 309 digits, point and six decimals, is 317 characters, so
// the conversion cannot run out of room and its error code is not looked at.
void appendFixed(std::string& out, double value)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // A double has at most 309 integer digits.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    out.append(buffer, result.ptr);
}

} // namespace

bool CSMJsonValue::accept(const boost::any& value, boost::any& held)
{
    const std::type_info& type = value.type();
    if (type == typeid(std::string) || type == typeid(double) || type == typeid(bool)
        || type == typeid(std::shared_ptr<CSMJsonObject>) || type == typeid(std::shared_ptr<CSMJsonArray>)) {
        // Copying the any copies a shared_ptr, not the container behind it.
        held = value;
    } else if (type == typeid(int32_t)) {
        held = static_cast<double>(boost::any_cast<int32_t>(value));
    } else if (type == typeid(float)) {
        held = static_cast<double>(boost::any_cast<float>(value));
    } else if (type == typeid(const char*)) {
        const char* text = boost::any_cast<const char*>(value);
        // A null C string is held as an empty string, since std::string must not be built from
        // null.
        held = std::string(text ? text : "");
    } else {
        // `held` keeps its earlier content here.
        return false;
    }
    return true;
}

void CSMJsonValue::appendText(std::string& out, const boost::any& value, int depth)
{
    // The pointer form of `any_cast` gives null on another type instead of throwing. A value of
    // none of the five kinds appends nothing.
    if (const auto* text = boost::any_cast<std::string>(&value)) {
        jsondom::Printer::appendQuoted(out, *text);
    } else if (const auto* number = boost::any_cast<double>(&value)) {
        appendFixed(out, *number);
    } else if (const auto* flag = boost::any_cast<bool>(&value)) {
        out += *flag ? "true" : "false";
    } else if (const auto* object = boost::any_cast<std::shared_ptr<CSMJsonObject>>(&value)) {
        if (*object)
            (*object)->appendJsonText(out, depth + 1);
        else
            out += "null";
    } else if (const auto* array = boost::any_cast<std::shared_ptr<CSMJsonArray>>(&value)) {
        if (*array)
            (*array)->appendJsonText(out, depth + 1);
        else
            out += "null";
    }
}

// framework/CSMJsonValue.h
#pragma once

// The values that the facade containers hold: a boost::any with exactly one of std::string,
// double, bool, std::shared_ptr<CSMJsonObject> or std::shared_ptr<CSMJsonArray>.
// Containers must form a tree: text is written at most `jsondom::kMaxDepth` containers deep,
// and a deeper (or circular) structure raises `jsondom::JsonError` instead of overflowing.

#include <boost/any.hpp>

#include <string>

class CSMJsonValue {
public:
    // The value as one of the held kinds: 32-bit ints, floats and C strings are converted
    // (to double, double and std::string); false for any other kind.
    static bool accept(const boost::any& value, boost::any& held);

    // Appends `value` as JSON text: strings quoted and escaped, doubles in fixed notation with
    // six decimals (null when not finite), booleans, containers (a null one as null).
    static void appendText(std::string& out, const boost::any& value, int depth);
};

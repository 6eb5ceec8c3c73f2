// platform/engine/PropertyList.h
#pragma once

// Reads XML property lists: a <plist> holding one value, where values are <dict> (alternating
// <key> and value), <array>, <string>, <integer>, <real>, <true/> and <false/>. Atlases,
// animations and particle effects are described this way. Anything else (broken XML, an
// unknown element, a number that does not parse or overflows, a key without a value, nesting
// deeper than the limit) makes the whole read fail with a message that says what and where;
// nothing partial is returned.

#include "platform/engine/Value.h"

#include <string>

namespace engine {

class PropertyList {
public:
    // Deepest nesting of arrays and dictionaries accepted.
    static constexpr int kMaxDepth = 64;

    static PropertyList fromString(const std::string& xml);
    // The file is looked up with FileUtils first when the path is relative.
    static PropertyList fromFile(const std::string& path);

    bool isValid() const { return valid; }
    const std::string& getError() const { return error; }
    // The top value; a null value when invalid.
    const Value& getRoot() const { return root; }

private:
    bool valid = false;
    std::string error;
    Value root;
};

} // namespace engine

// framework/JsonError.h
#pragma once

// The errors of the JSON document model. `JsonError` reports text that cannot be read or a
// tree operation that is refused; `JsonNull` is the kind of `JsonError` that means a value is
// missing or of another kind than asked for.

#include <stdexcept>
#include <string>

namespace jsondom {

class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& message) : std::runtime_error(message) {}
};

class JsonNull : public JsonError {
public:
    explicit JsonNull(const std::string& message) : JsonError(message) {}
};

} // namespace jsondom

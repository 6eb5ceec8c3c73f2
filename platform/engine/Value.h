// platform/engine/Value.h
#pragma once

// A value read from a property list: nothing, a boolean, an integer, a real, a string, an
// array or a dictionary (keys in file order). Reading never fails: a getter asked for another
// kind, or a missing key or index, gives the default it was passed, so code reading an atlas
// or an effect file checks only what it needs.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Value {
public:
    enum class Type { Null, Boolean, Integer, Real, String, Array, Dictionary };
    using Array = std::vector<Value>;
    using Dictionary = std::vector<std::pair<std::string, Value>>;

    Value() = default;
    static Value boolean(bool value);
    static Value integer(std::int64_t value);
    static Value real(double value);
    static Value string(std::string value);
    static Value array(Array items);
    static Value dictionary(Dictionary entries);

    Type getType() const { return type; }
    bool isNull() const { return type == Type::Null; }

    bool asBool(bool fallback = false) const;
    // Integers and reals both read as numbers.
    std::int64_t asInt(std::int64_t fallback = 0) const;
    double asDouble(double fallback = 0) const;
    const std::string& asString() const;
    std::string asString(const std::string& fallback) const;

    const Array& asArray() const;
    const Dictionary& asDictionary() const;
    // The entry under `key` (the first, if repeated) or a null value.
    const Value& operator[](const std::string& key) const;
    const Value& operator[](std::size_t index) const;
    bool hasKey(const std::string& key) const;

private:
    Type type = Type::Null;
    bool booleanValue = false;
    std::int64_t integerValue = 0;
    double realValue = 0;
    std::string stringValue;
    Array arrayValue;
    Dictionary dictionaryValue;
};

} // namespace engine

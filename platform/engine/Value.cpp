/*
 * Builds tagged values and reads them back. Each factory sets the type and the one field that
 * belongs to it, and each getter checks the type before it reads that field. Getters that return
 * references answer a mismatch with a shared static empty object, so lookups can be chained
 * through entries that do not exist. Only integers and reals convert into each other.
 */
#include "platform/engine/Value.h"

namespace engine {

namespace {

// Static, so a reference to it stays valid after the lookup that returned it.
const Value& nullValue()
{
    static const Value value;
    return value;
}

} // namespace

Value Value::boolean(bool v)
{
    Value value;
    value.type = Type::Boolean;
    value.booleanValue = v;
    return value;
}

Value Value::integer(std::int64_t v)
{
    Value value;
    value.type = Type::Integer;
    value.integerValue = v;
    return value;
}

Value Value::real(double v)
{
    Value value;
    value.type = Type::Real;
    value.realValue = v;
    return value;
}

Value Value::string(std::string v)
{
    Value value;
    value.type = Type::String;
    value.stringValue = std::move(v);
    return value;
}

Value Value::array(Array items)
{
    Value value;
    value.type = Type::Array;
    value.arrayValue = std::move(items);
    return value;
}

Value Value::dictionary(Dictionary entries)
{
    Value value;
    value.type = Type::Dictionary;
    value.dictionaryValue = std::move(entries);
    return value;
}

bool Value::asBool(bool fallback) const
{
    return type == Type::Boolean ? booleanValue : fallback;
}

std::int64_t Value::asInt(std::int64_t fallback) const
{
    if (type == Type::Integer) {
        return integerValue;
    }
    // Only reals that fit: converting anything else is undefined.
    if (type == Type::Real && realValue >= -9.2e18 && realValue <= 9.2e18) {
        // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2. NaN fails both comparisons above
        // and ends at the fallback.
        return static_cast<std::int64_t>(realValue);
    }
    return fallback;
}

double Value::asDouble(double fallback) const
{
    if (type == Type::Real) {
        return realValue;
    }
    if (type == Type::Integer) {
        // Above 2^53 a double cannot hold every integer: 9007199254740993 reads as
        // 9007199254740992.
        return static_cast<double>(integerValue);
    }
    return fallback;
}

const std::string& Value::asString() const
{
    static const std::string empty;
    return type == Type::String ? stringValue : empty;
}

// Returns a copy, unlike the overload without a fallback, because the fallback may be a temporary.
std::string Value::asString(const std::string& fallback) const
{
    return type == Type::String ? stringValue : fallback;
}

const Value::Array& Value::asArray() const
{
    static const Array empty;
    return type == Type::Array ? arrayValue : empty;
}

const Value::Dictionary& Value::asDictionary() const
{
    static const Dictionary empty;
    return type == Type::Dictionary ? dictionaryValue : empty;
}

// A linear search from the front, so the first of repeated keys wins. On anything but a dictionary
// the loop has nothing to visit, so `v["a"]["b"]` is null when "a" is missing. The reference lasts
// only as long as this value is alive and unchanged.
const Value& Value::operator[](const std::string& key) const
{
    for (const auto& entry : asDictionary()) {
        if (entry.first == key) {
            return entry.second;
        }
    }
    return nullValue();
}

const Value& Value::operator[](std::size_t index) const
{
    const Array& items = asArray();
    // With three items, index 3 gives null; so does a negative index, which becomes a huge
    // unsigned number.
    return index < items.size() ? items[index] : nullValue();
}

// Also true for an entry whose value is null, which `operator[]` cannot tell from a missing one.
bool Value::hasKey(const std::string& key) const
{
    for (const auto& entry : asDictionary()) {
        if (entry.first == key) {
            return true;
        }
    }
    return false;
}

} // namespace engine

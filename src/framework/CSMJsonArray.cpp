/*
 * Holds array elements as `boost::any`, reads them back by exact type and writes them out as JSON
 * text. The getters share `find`, which matches only the very type that was stored, so the typed
 * adders bring their arguments to the types the getters ask for. Writing hands each element to
 * `CSMJsonValue::appendText` together with the current depth.
 */
#include "framework/CSMJsonArray.h"

#include "framework/CSMJsonValue.h"
#include "framework/JsonDom.h"

template <class T>
const T* CSMJsonArray::find(std::size_t index) const
{
    // `at` throws on a bad index, while the pointer form of `any_cast` gives null for another
    // type, which the getters turn into their default.
    return boost::any_cast<T>(&values.at(index));
}

std::string CSMJsonArray::getString(std::size_t index) const
{
    const auto* value = find<std::string>(index);
    return value ? *value : std::string();
}

double CSMJsonArray::getNumber(std::size_t index) const
{
    const auto* value = find<double>(index);
    return value ? *value : 0;
}

bool CSMJsonArray::getBool(std::size_t index) const
{
    const auto* value = find<bool>(index);
    return value && *value;
}

std::shared_ptr<CSMJsonObject> CSMJsonArray::getObject(std::size_t index) const
{
    const auto* value = find<std::shared_ptr<CSMJsonObject>>(index);
    return value ? *value : nullptr;
}

std::shared_ptr<CSMJsonArray> CSMJsonArray::getArray(std::size_t index) const
{
    const auto* value = find<std::shared_ptr<CSMJsonArray>>(index);
    return value ? *value : nullptr;
}

void CSMJsonArray::addValue(const std::string& value) { values.emplace_back(value); }
// Stored as a `std::string`, because `getString` would not find a bare `const char*`; a null
// pointer becomes an empty string.
void CSMJsonArray::addValue(const char* value) { values.emplace_back(std::string(value ? value : "")); }
void CSMJsonArray::addValue(double value) { values.emplace_back(value); }
void CSMJsonArray::addValue(int value) { values.emplace_back(static_cast<double>(value)); }
void CSMJsonArray::addValue(bool value) { values.emplace_back(value); }
void CSMJsonArray::addValue(std::shared_ptr<CSMJsonObject> value) { values.emplace_back(std::move(value)); }
void CSMJsonArray::addValue(std::shared_ptr<CSMJsonArray> value) { values.emplace_back(std::move(value)); }

void CSMJsonArray::addAnyValue(const boost::any& value)
{
    boost::any held;
    if (CSMJsonValue::accept(value, held))
        values.push_back(std::move(held));
}

std::string CSMJsonArray::getJsonString() const
{
    std::string out;
    appendJsonText(out, 1);
    return out;
}

void CSMJsonArray::appendJsonText(std::string& out, int depth) const
{
    // A depth equal to `kMaxDepth` is still written; one more throws, and `getJsonString` lets the
    // exception through.
    if (depth > jsondom::kMaxDepth)
        throw jsondom::JsonError("nesting too deep");
    out += '[';
    bool first = true;
    for (const auto& value : values) {
        if (!first)
            out += ',';
        first = false;
        CSMJsonValue::appendText(out, value, depth);
    }
    out += ']';
}

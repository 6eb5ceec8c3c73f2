#include "framework/CSMJsonObject.h"

#include "framework/CSMJsonValue.h"
#include "framework/JsonDom.h"
#include "framework/JsonPrinter.h"

template <class T>
const T* CSMJsonObject::find(const std::string& key) const
{
    const auto it = values.find(key);
    return it == values.end() ? nullptr : boost::any_cast<T>(&it->second);
}

std::string CSMJsonObject::getString(const std::string& key) const
{
    const auto* value = find<std::string>(key);
    return value ? *value : std::string();
}

double CSMJsonObject::getNumber(const std::string& key) const
{
    const auto* value = find<double>(key);
    return value ? *value : 0;
}

bool CSMJsonObject::getBool(const std::string& key) const
{
    const auto* value = find<bool>(key);
    return value && *value;
}

std::shared_ptr<CSMJsonObject> CSMJsonObject::getObject(const std::string& key) const
{
    const auto* value = find<std::shared_ptr<CSMJsonObject>>(key);
    return value ? *value : nullptr;
}

std::shared_ptr<CSMJsonArray> CSMJsonObject::getArray(const std::string& key) const
{
    const auto* value = find<std::shared_ptr<CSMJsonArray>>(key);
    return value ? *value : nullptr;
}

bool CSMJsonObject::getIsValidKey(const std::string& key) const { return values.count(key) != 0; }

void CSMJsonObject::addValue(const std::string& key, const std::string& value) { values[key] = value; }
void CSMJsonObject::addValue(const std::string& key, const char* value) { values[key] = std::string(value ? value : ""); }
void CSMJsonObject::addValue(const std::string& key, double value) { values[key] = value; }
void CSMJsonObject::addValue(const std::string& key, int value) { values[key] = static_cast<double>(value); }
void CSMJsonObject::addValue(const std::string& key, bool value) { values[key] = value; }
void CSMJsonObject::addValue(const std::string& key, std::shared_ptr<CSMJsonObject> value) { values[key] = std::move(value); }
void CSMJsonObject::addValue(const std::string& key, std::shared_ptr<CSMJsonArray> value) { values[key] = std::move(value); }

void CSMJsonObject::addAnyValue(const std::string& key, const boost::any& value)
{
    boost::any held;
    if (CSMJsonValue::accept(value, held))
        values[key] = std::move(held);
}

std::string CSMJsonObject::getJsonString() const
{
    std::string out;
    appendJsonText(out, 1);
    return out;
}

void CSMJsonObject::appendJsonText(std::string& out, int depth) const
{
    if (depth > jsondom::kMaxDepth)
        throw jsondom::JsonError("nesting too deep");
    out += '{';
    bool first = true;
    for (const auto& [key, value] : values) {
        if (!first)
            out += ',';
        first = false;
        jsondom::Printer::appendQuoted(out, key);
        out += ':';
        CSMJsonValue::appendText(out, value, depth);
    }
    out += '}';
}

/*
 * Keeps members sorted by the bytes of their keys, finds them by binary search and writes them out
 * as JSON text. `position` gives the place where a key is or would go, and both reading through
 * `find` and writing through `set` start from it. This works only while the entries stay in
 * `keyLess` order with no key twice, which `set` preserves. The text therefore lists members in
 * key order, not in the order they were added.
 */
#include "framework/CSMJsonObject.h"

#include "framework/CSMJsonValue.h"
#include "framework/JsonDom.h"
#include "framework/JsonPrinter.h"

#include <algorithm>
#include <cstddef>

// Gives the first entry whose key is not less than `key`, which may be the end or a different key:
// with "a" and "c" stored, asking for "b" gives "c". Callers therefore check both before using the
// entry.
CSMJsonObject::Values::const_iterator CSMJsonObject::position(const std::string& key) const
{
    return std::lower_bound(values.begin(), values.end(), key,
                            [](const Entry& entry, const std::string& wanted) { return keyLess(entry.first, wanted); });
}

// Bytes compare as unsigned, so 0xC3 sorts after 'z' (0x7A) even where `char` is signed. If one
// key is the start of the other, the shorter goes first: "ab" before "abc".
bool CSMJsonObject::keyLess(const std::string& a, const std::string& b)
{
    const std::size_t common = std::min(a.size(), b.size());
    const auto* p = reinterpret_cast<const unsigned char*>(a.data());
    const auto* q = reinterpret_cast<const unsigned char*>(b.data());
    for (std::size_t i = 0; i < common; ++i) {
        if (p[i] != q[i])
            return p[i] < q[i];
    }
    return a.size() < b.size();
}

// A missing key and a value of another type both give null, so the getters cannot tell them apart;
// `getIsValidKey` looks at the key alone.
template <class T>
const T* CSMJsonObject::find(const std::string& key) const
{
    const auto it = position(key);
    return it != values.end() && it->first == key ? boost::any_cast<T>(&it->second) : nullptr;
}

void CSMJsonObject::set(const std::string& key, boost::any&& value)
{
    // Adding the offset to `begin()` turns the const iterator from `position` into one that can be
    // written through.
    const auto at = values.begin() + (position(key) - values.begin());
    if (at != values.end() && at->first == key)
        at->second = std::move(value);
    else
        values.emplace(at, key, std::move(value));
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

bool CSMJsonObject::getIsValidKey(const std::string& key) const
{
    const auto it = position(key);
    return it != values.end() && it->first == key;
}

void CSMJsonObject::addValue(const std::string& key, const std::string& value) { set(key, boost::any(value)); }
void CSMJsonObject::addValue(const std::string& key, const char* value) { set(key, boost::any(std::string(value ? value : ""))); }
void CSMJsonObject::addValue(const std::string& key, double value) { set(key, boost::any(value)); }
void CSMJsonObject::addValue(const std::string& key, int value) { set(key, boost::any(static_cast<double>(value))); }
void CSMJsonObject::addValue(const std::string& key, bool value) { set(key, boost::any(value)); }
void CSMJsonObject::addValue(const std::string& key, std::shared_ptr<CSMJsonObject> value) { set(key, boost::any(std::move(value))); }
void CSMJsonObject::addValue(const std::string& key, std::shared_ptr<CSMJsonArray> value) { set(key, boost::any(std::move(value))); }

void CSMJsonObject::addAnyValue(const std::string& key, const boost::any& value)
{
    boost::any held;
    // A refused value leaves a member already stored under `key` as it was.
    if (CSMJsonValue::accept(value, held))
        set(key, std::move(held));
}

std::string CSMJsonObject::getJsonString() const
{
    std::string out;
    appendJsonText(out, 1);
    return out;
}

void CSMJsonObject::appendJsonText(std::string& out, int depth) const
{
    // Checked before anything is appended at this level; the exception also passes out of
    // `getJsonString`.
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

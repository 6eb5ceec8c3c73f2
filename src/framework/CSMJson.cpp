#include "framework/CSMJson.h"

#include "framework/CSMJsonArray.h"
#include "framework/CSMJsonObject.h"
#include "framework/JsonReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

// The reader's builder for the facade. It fills the containers as the text is read, with the
// outcome of reading a document and converting its tree, without building the tree: the
// document's value maps onto the result container itself, scalars at the top are dropped.
// The values of a container gather on a stack and move into it once it is complete, so each
// container is allocated once at its size; an object's members are put into key order then.
class CSMJsonBuilder {
public:
    struct Slot {
        CSMJsonObject* object;
        CSMJsonArray* array;
        bool top;
        std::size_t base;
    };

    CSMJsonBuilder(CSMJsonObject* object, CSMJsonArray* array, std::size_t length) : result{object, array, true, 0}
    {
        // Room for the values of a few levels of a typical answer, so the stack rarely grows.
        pending.reserve(std::min<std::size_t>(length / 64, 1024));
    }

    Slot top() { return result; }

    Slot beginObject(Slot parent, std::string& name)
    {
        if (parent.top)
            return Slot{parent.object, parent.array, false, pending.size()};
        auto child = std::make_shared<CSMJsonObject>();
        CSMJsonObject* filled = child.get();
        store(parent, name, boost::any(std::move(child)));
        return Slot{filled, nullptr, false, pending.size()};
    }

    Slot beginArray(Slot parent, std::string& name)
    {
        if (parent.top)
            return Slot{parent.object, parent.array, false, pending.size()};
        auto child = std::make_shared<CSMJsonArray>();
        CSMJsonArray* filled = child.get();
        store(parent, name, boost::any(std::move(child)));
        return Slot{nullptr, filled, false, pending.size()};
    }

    void addString(Slot parent, std::string& name, std::string& value)
    {
        if (!parent.top)
            store(parent, name, boost::any(std::move(value)));
    }

    void addNumber(Slot parent, std::string& name, double value)
    {
        if (!parent.top)
            store(parent, name, boost::any(value));
    }

    void addBoolean(Slot parent, std::string& name, bool value)
    {
        if (!parent.top)
            store(parent, name, boost::any(value));
    }

    void addNull(Slot, std::string&) {}

    void endContainer(Slot slot)
    {
        const auto first = pending.begin() + static_cast<std::ptrdiff_t>(slot.base);
        if (slot.object) {
            fillInKeyOrder(*slot.object, first);
        } else {
            auto& values = slot.array->values;
            values.reserve(static_cast<std::size_t>(pending.end() - first));
            for (auto it = first; it != pending.end(); ++it)
                values.push_back(std::move(it->second));
        }
        pending.erase(first, pending.end());
    }

private:
    using Pending = std::vector<CSMJsonObject::Entry>;

    // Moves the members from `first` on into `object` in key order, each entry once: the order
    // is found on their positions (a stable sort), and of equal keys the last one is kept.
    void fillInKeyOrder(CSMJsonObject& object, Pending::iterator first)
    {
        const std::size_t count = static_cast<std::size_t>(pending.end() - first);
        const auto keyOf = [&](uint32_t at) -> const std::string& { return first[at].first; };
        const auto before = [&](uint32_t a, uint32_t b) {
            return CSMJsonObject::keyLess(keyOf(a), keyOf(b)) || (a < b && !CSMJsonObject::keyLess(keyOf(b), keyOf(a)));
        };
        order.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            order[i] = static_cast<uint32_t>(i);
        if (count <= 16) {
            for (std::size_t i = 1; i < count; ++i) {
                const uint32_t moving = order[i];
                std::size_t j = i;
                for (; j > 0 && CSMJsonObject::keyLess(keyOf(moving), keyOf(order[j - 1])); --j)
                    order[j] = order[j - 1];
                order[j] = moving;
            }
        } else {
            std::sort(order.begin(), order.end(), before);
        }
        auto& values = object.values;
        values.reserve(count);
        for (std::size_t k = 0; k < count; ++k) {
            if (k + 1 < count && keyOf(order[k + 1]) == keyOf(order[k]))
                continue;
            values.push_back(std::move(first[order[k]]));
        }
    }

    void store(Slot, std::string& name, boost::any&& value) { pending.emplace_back(std::move(name), std::move(value)); }

    Slot result;
    Pending pending;
    std::vector<uint32_t> order;
};

namespace {

template <class Container>
std::shared_ptr<Container> read(const char* text, std::size_t length)
{
    auto result = std::make_shared<Container>();
    if (!text)
        return result;
    CSMJsonObject* object = nullptr;
    CSMJsonArray* array = nullptr;
    if constexpr (std::is_same_v<Container, CSMJsonObject>)
        object = result.get();
    else
        array = result.get();
    CSMJsonBuilder builder(object, array, length);
    try {
        jsondom::JsonReader<CSMJsonBuilder>(text, length, builder).read();
    } catch (const jsondom::JsonError&) {
        return std::make_shared<Container>();
    }
    return result;
}

} // namespace

std::shared_ptr<CSMJsonObject> CSMJson::parseJsonStringWithRootObject(const std::string& text)
{
    return read<CSMJsonObject>(text.data(), text.size());
}

std::shared_ptr<CSMJsonObject> CSMJson::parseJsonStringWithRootObject(const char* text)
{
    return read<CSMJsonObject>(text, text ? std::strlen(text) : 0);
}

std::shared_ptr<CSMJsonObject> CSMJson::parseJsonStringWithRootObject(const char* text, std::size_t length)
{
    return read<CSMJsonObject>(text, length);
}

std::shared_ptr<CSMJsonArray> CSMJson::parseJsonStringWithRootArray(const std::string& text)
{
    return read<CSMJsonArray>(text.data(), text.size());
}

std::shared_ptr<CSMJsonArray> CSMJson::parseJsonStringWithRootArray(const char* text)
{
    return read<CSMJsonArray>(text, text ? std::strlen(text) : 0);
}

std::shared_ptr<CSMJsonArray> CSMJson::parseJsonStringWithRootArray(const char* text, std::size_t length)
{
    return read<CSMJsonArray>(text, length);
}

std::shared_ptr<CSMJsonObject> CSMJson::createJsonObject() { return std::make_shared<CSMJsonObject>(); }
std::shared_ptr<CSMJsonArray> CSMJson::createJsonArray() { return std::make_shared<CSMJsonArray>(); }

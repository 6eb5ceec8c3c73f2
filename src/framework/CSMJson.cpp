#include "framework/CSMJson.h"

#include "framework/CSMJsonArray.h"
#include "framework/CSMJsonObject.h"
#include "framework/JsonReader.h"

#include <cstring>
#include <utility>

// The reader's builder for the facade. It fills the containers as the text is read, with the
// outcome of reading a document and converting its tree, without building the tree: the
// document's value maps onto the result container itself, scalars at the top are dropped.
class CSMJsonBuilder {
public:
    struct Slot {
        CSMJsonObject* object;
        CSMJsonArray* array;
        bool top;
    };

    CSMJsonBuilder(CSMJsonObject* object, CSMJsonArray* array) : result{object, array, true} {}

    Slot top() { return result; }

    Slot beginObject(Slot parent, std::string& name)
    {
        if (parent.top)
            return Slot{parent.object, parent.array, false};
        auto child = std::make_shared<CSMJsonObject>();
        CSMJsonObject* filled = child.get();
        store(parent, name, boost::any(std::move(child)));
        return Slot{filled, nullptr, false};
    }

    Slot beginArray(Slot parent, std::string& name)
    {
        if (parent.top)
            return Slot{parent.object, parent.array, false};
        auto child = std::make_shared<CSMJsonArray>();
        CSMJsonArray* filled = child.get();
        store(parent, name, boost::any(std::move(child)));
        return Slot{nullptr, filled, false};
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

private:
    static void store(Slot parent, std::string& name, boost::any&& value)
    {
        if (parent.object)
            parent.object->values.insert_or_assign(std::move(name), std::move(value));
        else
            parent.array->values.push_back(std::move(value));
    }

    Slot result;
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
    CSMJsonBuilder builder(object, array);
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

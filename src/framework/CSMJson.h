// framework/CSMJson.h
#pragma once

// The entry to the JSON facade: reads JSON text into facade containers, and makes empty ones.
//
// Reading never fails and never returns null: text that cannot be read (malformed, nested more
// than `jsondom::kMaxDepth` deep) gives an empty container, so every getter gives its default.
// The text is read by the document model's rules. The children of the document's value are
// filled into the result: the members of an object (the last of several equal names wins), or
// the elements of an array (in an object, all under the empty key); null members and elements
// are dropped, and a scalar document gives an empty container.

#include <cstddef>
#include <memory>
#include <string>

class CSMJsonObject;
class CSMJsonArray;

class CSMJson {
public:
    static std::shared_ptr<CSMJsonObject> parseJsonStringWithRootObject(const std::string& text);
    // A null text reads as empty; the length form needs no terminator.
    static std::shared_ptr<CSMJsonObject> parseJsonStringWithRootObject(const char* text);
    static std::shared_ptr<CSMJsonObject> parseJsonStringWithRootObject(const char* text, std::size_t length);

    static std::shared_ptr<CSMJsonArray> parseJsonStringWithRootArray(const std::string& text);
    static std::shared_ptr<CSMJsonArray> parseJsonStringWithRootArray(const char* text);
    static std::shared_ptr<CSMJsonArray> parseJsonStringWithRootArray(const char* text, std::size_t length);

    static std::shared_ptr<CSMJsonObject> createJsonObject();
    static std::shared_ptr<CSMJsonArray> createJsonArray();
};

/*
 * Turns property list XML into a Value tree. fromFile finds and loads the text, fromString parses
 * it and checks the outer element, and a Reader then descends recursively, with read and
 * readDictionary calling each other for nested values. The first failure records its message and
 * each caller just returns false, so the innermost message reaches the PropertyList. The root and
 * the valid flag are set together, after the whole tree has been read.
 */
#include "platform/engine/PropertyList.h"

#include "platform/engine/FileUtils.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

class Reader {
public:
    // Writes to out only on success. Containers are built in a local and moved out at the end, so
    // a failing child leaves out as it was.
    bool read(const tinyxml2::XMLElement& element, int depth, Value& out)
    {
        const char* name = element.Name();
        // The top value is at depth 0, so depth 64 is still read and 65 fails. This bounds the
        // recursion and with it the stack used by a deeply nested file.
        if (depth > PropertyList::kMaxDepth) {
            return fail(element, "nesting deeper than the limit");
        }
        if (std::strcmp(name, "dict") == 0) {
            return readDictionary(element, depth, out);
        }
        if (std::strcmp(name, "array") == 0) {
            Value::Array items;
            for (const auto* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
                Value item;
                if (!read(*child, depth + 1, item)) {
                    return false;
                }
                items.push_back(std::move(item));
            }
            out = Value::array(std::move(items));
            return true;
        }
        if (std::strcmp(name, "string") == 0) {
            out = Value::string(text(element));
            return true;
        }
        if (std::strcmp(name, "integer") == 0) {
            return readInteger(element, out);
        }
        if (std::strcmp(name, "real") == 0) {
            return readReal(element, out);
        }
        if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            out = Value::boolean(name[0] == 't');
            return true;
        }
        return fail(element, std::string("unsupported element <") + name + ">");
    }

    std::string error;

private:
    static std::string text(const tinyxml2::XMLElement& element)
    {
        const char* value = element.GetText();
        // GetText returns null for an element without text, such as <string/>, and building a
        // std::string from null is undefined.
        return value ? value : "";
    }

    bool fail(const tinyxml2::XMLElement& element, const std::string& what)
    {
        error = "line " + std::to_string(element.GetLineNum()) + ": " + what;
        return false;
    }

    bool readDictionary(const tinyxml2::XMLElement& element, int depth, Value& out)
    {
        Value::Dictionary entries;
        // Each pass consumes two siblings: the body moves key on to its value, and the loop step
        // then moves to the next key.
        for (const auto* key = element.FirstChildElement(); key; key = key->NextSiblingElement()) {
            if (std::strcmp(key->Name(), "key") != 0) {
                return fail(*key, std::string("expected <key> in <dict>, found <") + key->Name() + ">");
            }
            const auto* valueElement = key->NextSiblingElement();
            if (!valueElement) {
                return fail(*key, "key \"" + text(*key) + "\" has no value");
            }
            Value value;
            // Two keys in a row fail here, because the second is read as a value and <key> is not
            // a value element.
            if (!read(*valueElement, depth + 1, value)) {
                return false;
            }
            // Repeated keys are not merged; the entries are passed on in file order.
            entries.emplace_back(text(*key), std::move(value));
            key = valueElement;
        }
        out = Value::dictionary(std::move(entries));
        return true;
    }

    bool readInteger(const tinyxml2::XMLElement& element, Value& out)
    {
        const std::string digits = text(element);
        char* end = nullptr;
        // strtoll reports overflow through errno but does not clear it on success, so an old
        // ERANGE would reject a good number.
        errno = 0;
        const long long value = std::strtoll(digits.c_str(), &end, 10);
        // The end pointer catches trailing characters: "12abc" stops at the a. Empty text needs
        // its own test, since there the end already points at the terminator.
        if (digits.empty() || *end != '\0' || errno == ERANGE) {
            return fail(element, "invalid integer \"" + digits + "\"");
        }
        out = Value::integer(value);
        return true;
    }

    bool readReal(const tinyxml2::XMLElement& element, Value& out)
    {
        const std::string digits = text(element);
        char* end = nullptr;
        errno = 0;
        const double value = std::strtod(digits.c_str(), &end);
        // Overflow shows up as infinity, so 1e999 is refused here, as are the spellings "inf" and
        // "nan" that strtod accepts.
        if (digits.empty() || *end != '\0' || !std::isfinite(value)) {
            return fail(element, "invalid real \"" + digits + "\"");
        }
        out = Value::real(value);
        return true;
    }
};

} // namespace

PropertyList PropertyList::fromString(const std::string& xml)
{
    PropertyList list;
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        list.error = std::string("malformed XML: ") + document.ErrorStr();
        return list;
    }
    const tinyxml2::XMLElement* plist = document.RootElement();
    if (!plist || std::strcmp(plist->Name(), "plist") != 0) {
        list.error = "the document is not a <plist>";
        return list;
    }
    const tinyxml2::XMLElement* top = plist->FirstChildElement();
    // Also reached when <plist> holds nothing but text, since only child elements count.
    if (!top) {
        list.error = "the <plist> is empty";
        return list;
    }
    Reader reader;
    Value root;
    if (!reader.read(*top, 0, root)) {
        list.error = reader.error;
        return list;
    }
    list.root = std::move(root);
    list.valid = true;
    return list;
}

PropertyList PropertyList::fromFile(const std::string& path)
{
    const FileUtils& files = *FileUtils::sharedFileUtils();
    const std::string fullPath = files.isAbsolutePath(path) ? path : files.fullPathForFilename(path);
    std::string xml;
    if (fullPath.empty() || !files.getStringFromFile(fullPath, xml)) {
        PropertyList list;
        // Messages carry the path as the caller gave it, not the resolved one.
        list.error = "cannot read \"" + path + "\"";
        return list;
    }
    PropertyList list = fromString(xml);
    if (!list.valid) {
        list.error = path + ": " + list.error;
    }
    return list;
}

} // namespace engine

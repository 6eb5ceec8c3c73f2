// framework/JsonPrinter.h
#pragma once

// Writes a document as JSON text while it is traversed: compact (no white space at all) or
// pretty (one element or member a line, indented three spaces a level). Members keep their
// order. Numbers are written as "%.16g" would in the C locale; a number that is not finite
// is written as null, so that the text stays readable JSON.

#include "framework/JsonDom.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace jsondom {

class Printer : public Visitor {
public:
    Printer(std::ostream& stream, bool pretty) : stream(stream), pretty(pretty) {}

    bool enter(const Value& value) override;
    bool visit(const String& value) override;
    bool visit(const Number& value) override;
    bool visit(const Boolean& value) override;
    bool visit(const Null& value) override;
    bool exit(const Value& value) override;

    // Appends `text` in double quotes, escaped: the quote, the backslash and the bytes 1 to 31.
    // Every other byte is copied, those of multi-byte UTF-8 sequences included.
    static void appendQuoted(std::string& out, const std::string& text);
    // Appends `value` as "%.16g" writes it, or null when it is not finite.
    static void appendNumber(std::string& out, double value);

private:
    // The separator, the indent and the member name that come before a value.
    void begin(const Value& value);
    void writeIndent();
    // Hands the gathered text to the stream once a top-level value is complete, or when much
    // has gathered.
    void flush();

    std::ostream& stream;
    int32_t depth = 0;
    bool pretty;
    const char* const indentUnit = "   ";
    const char* const newline = "\n";
    std::string pending;
};

} // namespace jsondom

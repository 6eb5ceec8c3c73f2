/*
 * Turns a walk over a value tree into JSON text, compact or indented. The enter, visit and exit
 * calls add to one pending buffer, with `begin` writing whatever precedes a value: comma,
 * indentation and member name. The buffer goes to the stream when the outermost value ends or when
 * it has grown large.
 */
#include "framework/JsonPrinter.h"

#include <charconv>
#include <cmath>

namespace jsondom {

namespace {

// Text is gathered and handed to the stream in pieces of about this size.
constexpr std::size_t kFlushBytes = 16384;

} // namespace

void Printer::appendQuoted(std::string& out, const std::string& text)
{
    static const char* const kHex = "0123456789abcdef";
    out += '"';
    const char* run = text.data();
    const char* const end = run + text.size();
    for (const char* p = run; p < end; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c != '"' && c != '\\' && (c >= 32 || c == 0))
            continue;
        out.append(run, static_cast<std::size_t>(p - run));
        run = p + 1;
        out += '\\';
        switch (c) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case 8: out += 'b'; break;
        case 9: out += 't'; break;
        case 10: out += 'n'; break;
        case 12: out += 'f'; break;
        case 13: out += 'r'; break;
        default:
            out += "u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
            break;
        }
    }
    out.append(run, static_cast<std::size_t>(end - run));
    out += '"';
}

void Printer::appendNumber(std::string& out, double value)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    // Gives up to 16 significant digits: 100 prints as 100 and 1e16 as 1e+16. to_chars writes no
    // terminator, so the text ends at result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 16);
    out.append(buffer, result.ptr);
}

void Printer::writeIndent()
{
    for (int32_t i = 0; i < depth; ++i)
        pending += indentUnit;
}

void Printer::flush()
{
    // Depth 0 marks a finished outermost value, so nothing stays pending after the walk.
    if (depth == 0 || pending.size() >= kFlushBytes) {
        stream.write(pending.data(), static_cast<std::streamsize>(pending.size()));
        pending.clear();
    }
}

void Printer::begin(const Value& value)
{
    if (value.getPrev()) {
        pending += ',';
        if (pretty)
            pending += newline;
    }
    if (pretty)
        writeIndent();
    const Value* parent = value.getParent();
    if (parent && parent->getType() == Value::TypeObject) {
        appendQuoted(pending, value.getName());
        pending += pretty ? " : " : ":";
    }
}

bool Printer::enter(const Value& value)
{
    if (value.getType() == Value::TypeRoot)
        return true;
    begin(value);
    pending += value.getType() == Value::TypeObject ? '{' : '[';
    if (pretty)
        pending += newline;
    // Raised after `begin`, so the opening line keeps the outer indentation; exit lowers it before
    // indenting, which lines the closing bracket up with that line.
    ++depth;
    flush();
    return true;
}

bool Printer::exit(const Value& value)
{
    if (value.getType() == Value::TypeRoot)
        return true;
    --depth;
    if (pretty) {
        pending += newline;
        writeIndent();
    }
    pending += value.getType() == Value::TypeObject ? '}' : ']';
    flush();
    return true;
}

bool Printer::visit(const String& value)
{
    begin(value);
    appendQuoted(pending, value.getValue());
    flush();
    return true;
}

bool Printer::visit(const Number& value)
{
    begin(value);
    appendNumber(pending, value.getValue());
    flush();
    return true;
}

bool Printer::visit(const Boolean& value)
{
    begin(value);
    pending += value.getValue() ? "true" : "false";
    flush();
    return true;
}

bool Printer::visit(const Null& value)
{
    begin(value);
    pending += "null";
    flush();
    return true;
}

} // namespace jsondom

/*
 * Takes a JSON tree through its whole life: text is parsed into a Root that holds one value, the
 * tree is converted, searched, linked, cloned and visited, and then printed again. Printed text
 * serves as a compact picture of a whole tree, also to prove that a refused operation changed
 * nothing. Much of it concerns ownership: a linked value belongs to its parent, while a clone or a
 * newly made value belongs to the caller until it is linked.
 */
#include "framework/JsonDom.h"
#include "framework/JsonDomUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace jsondom;

namespace {

// Parses from a heap block of exactly the text's size, so that a read past the end is a
// sanitizer report rather than a lucky look at a terminator.
void parseExact(Root& root, const std::string& text)
{
    // A zero-length array still has a non-null address, so empty text arrives as a valid pointer
    // with length 0.
    std::unique_ptr<char[]> bytes(new char[text.size()]);
    std::memcpy(bytes.get(), text.data(), text.size());
    root.parse(bytes.get(), text.size());
}

std::string print(const Root& root, bool pretty = false)
{
    std::ostringstream out;
    root.print(out, pretty);
    return out.str();
}

std::string errorOf(const std::string& text)
{
    Root root;
    try {
        parseExact(root, text);
    } catch (const JsonError& error) {
        return error.what();
    }
    // Brackets keep this marker apart from the real messages, so text that is wrongly accepted
    // shows up as a mismatch.
    return "(parsed)";
}

// Wraps the number 1 in the given brackets: depth 2 with "[" and "]" gives "[[1]]".
std::string nested(int depth, const std::string& open, const std::string& close)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += "1";
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST(JsonDomParseTest, RefusesMalformedTextWithItsMessage)
{
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"[1,]", "unexpected character"},
        {"", "unexpected character"},
        {" \t\r\n", "unexpected character"},
        {"x", "unexpected character"},
        {".5", "unexpected character"},
        {"tru", "unexpected character"},
        {"fals", "unexpected character"},
        {"nul", "unexpected character"},
        {"[", "unexpected character"},
        {"01", "leading zeros are not allowed"},
        {"-01", "leading zeros are not allowed"},
        {"1.", "expected digit after '.'"},
        {"1.e5", "expected digit after '.'"},
        {"1e", "expected digit after 'e' or 'E'"},
        {"1E+", "expected digit after 'e' or 'E'"},
        {"[1 2]", "expected ']' or ',' after array element"},
        {"[1", "expected ']' or ',' after array element"},
        {"{\"a\" 1}", "expected ':' before object value"},
        {"{", "expected ':' before object value"},
        {"{\"a\":1,", "expected ':' before object value"},
        {"{\"a\":1 \"b\":2}", "expected '}' or ',' after object element"},
        {"\"\\u12\"", "bad escaped character"},
        {"\"\\u12", "bad escaped character"},
        {"\"\\u12g4\"", "bad escaped character"},
        {"\"\\u0000\"", "bad unicode character"},
        {"\"\\udc00\"", "bad unicode character"},
        {"\"\\uDFFF\"", "bad unicode character"},
        {"\"\\ud83d\"", "expected second unicode surrogate part"},
        {"\"\\ud83d", "expected second unicode surrogate part"},
        {"\"\\ud83d\\u12\"", "expected second unicode surrogate part"},
        {"\"\\ud83d\\n\"", "expected second unicode surrogate part"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.text), c.message) << c.text;
}

TEST(JsonDomParseTest, FailedParseLeavesTheDocumentAsItWas)
{
    Root root;
    root.parse("{\"keep\":1}");
    // The old tree may be given up only after the new text has been read to the end of its value,
    // so an exception leaves the document usable.
    EXPECT_THROW(root.parse("{\"lost\":"), JsonError);
    EXPECT_EQ(print(root), "{\"keep\":1}");
    // The cast selects the C-string form. A null pointer is ignored there: nothing is thrown and
    // the document stays.
    root.parse(static_cast<const char*>(nullptr));
    EXPECT_EQ(print(root), "{\"keep\":1}");
    root.parse("[2]");
    EXPECT_EQ(print(root), "[2]");
}

TEST(JsonDomParseTest, ReadsOnlyTheFirstValue)
{
    Root root;
    // Parsing ends with the first complete value. The second bracket and the text behind it are
    // not examined and raise no error.
    parseExact(root, "[1]]garbage");
    EXPECT_EQ(print(root), "[1]");
    parseExact(root, "12 13");
    EXPECT_EQ(root.getFirstChild()->toNumber().getValue(), 12);
    // A C string ends at its terminator, the length form reads every byte.
    root.parse("\"a\0b\"");
    EXPECT_EQ(root.getFirstChild()->toString().getValue(), "a");
    // The explicit length of 5 covers both quotes, a, the zero byte and b, so the string continues
    // past the zero.
    parseExact(root, std::string("\"a\0b\"", 5));
    EXPECT_EQ(root.getFirstChild()->toString().getValue(), std::string("a\0b", 3));
}

// Expected values come from a separate model of the digit-by-digit algorithm (not from
// strtod: the algorithm is not correctly rounded, and peers read numbers the same way).
TEST(JsonDomParseTest, NumbersFollowTheMantissaAndPowerAlgorithm)
{
    // The limits show where this method departs from correct rounding. The smallest normal double,
    // 2.2250738585072014e-308, comes out four steps lower, and the largest finite one overflows to
    // infinity. An exponent too long for an integer must saturate and not wrap, or
    // 1e99999999999999999999 could turn into a small number. A minus may be followed directly by a
    // point, although ".5" alone is refused.
    const struct {
        std::string text;
        double value;
    } cases[] = {
        {"0", 0},
        {"0.5", 0.5},
        {"1.5e2", 150},
        {"25e-1", 2.5},
        {"1E+2", 100},
        {"-.5", -0.5},
        {"-123.5e-3", -0.1235},
        {"3.14159", 0x1.921f9f01b866fp+1},
        {"123.456789", 0x1.edd3c07ee0b0ap+6},
        {"2.2250738585072014e-308", 0x0.ffffffffffffcp-1022},
        {"9007199254740993", 9007199254740992.0},
        {"1.7976931348623157e308", INFINITY},
        {"1e400", INFINITY},
        {"-1e400", -INFINITY},
        {"1e-400", 0},
        {"1e99999999999999999999", INFINITY},
        {"1e-99999999999999999999", 0},
        {"123e-2147483648", 0},
        {"0e1000", 0},
        {"0.0e99999999999", 0},
        // Zero and an infinite mantissa are left unscaled, so no text reads as NaN.
        {"1" + std::string(600, '0') + "e-600", INFINITY},
        {"-1." + std::string(600, '1'), -INFINITY},
        {"9" + std::string(400, '9') + "e-2147483647", INFINITY},
    };
    for (const auto& c : cases) {
        Root root;
        parseExact(root, c.text);
        // The comparison is exact and without tolerance, since a difference in the last bit would
        // mean a different algorithm.
        EXPECT_EQ(root.getFirstChild()->toNumber().getValue(), c.value) << c.text;
    }
}

TEST(JsonDomParseTest, LoneMinusIsNegativeZero)
{
    Root root;
    parseExact(root, "-");
    const double value = root.getFirstChild()->toNumber().getValue();
    EXPECT_EQ(value, 0);
    // Negative zero compares equal to 0, so the sign has to be checked separately.
    EXPECT_TRUE(std::signbit(value));
    parseExact(root, "[-]");
    // The closing bracket ends the number, and the lone minus counts as one element.
    EXPECT_EQ(root.getArray().getChildCount(), 1);
}

TEST(JsonDomParseTest, StringEscapesAndUtf8)
{
    const struct {
        std::string text;
        std::string bytes;
    } cases[] = {
        {"\"\\u00e9\"", "\xC3\xA9"},
        {"\"\\ud83d\\ude00\"", "\xF0\x9F\x98\x80"},
        {"\"\\uD83D\\uDE00\"", "\xF0\x9F\x98\x80"},
        {"\"\\udbff\\udfff\"", "\xF4\x8F\xBF\xBF"},
        {"\"\\ud800\\u0041\"", "\xF0\x90\x81\x81"},
        {"\"\\u007f\\u0080\\u07ff\\u0800\\uffff\"", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
        {"\"\\b\\f\\n\\r\\t\"", "\b\f\n\r\t"},
        {"\"\\\"\\\\\\/\\q\"", "\"\\/q"},
        {"\"raw\ttab\xC3\xA9\"", "raw\ttab\xC3\xA9"},
        {"\"unterminated", "unterminated"},
        {"\"ends in a backslash\\", "ends in a backslash"},
        {"\"", ""},
    };
    for (const auto& c : cases) {
        Root root;
        parseExact(root, c.text);
        EXPECT_EQ(root.getFirstChild()->toString().getValue(), c.bytes) << c.text;
    }
}

TEST(JsonDomParseTest, ObjectsKeepDuplicateNamesAndOrder)
{
    Root root;
    parseExact(root, "{ \"b\" : 1 , \"a\" : 2 , \"b\" : 3 }");
    Object& object = root.getObject();
    EXPECT_EQ(object.getChildCount(), 3);
    // A lookup by name returns the first match, here 1 and not 3.
    EXPECT_EQ(object.getValue("b").toNumber().getValue(), 1);
    EXPECT_EQ(print(root), "{\"b\":1,\"a\":2,\"b\":3}");
    object.removeValue("b");
    // Removal took the first b alone, which uncovers the second.
    EXPECT_EQ(object.getValue("b").toNumber().getValue(), 3);
    // The opening quote of a name is taken on trust.
    parseExact(root, "{a\":1}");
    // The letter a is skipped in place of the opening quote. The real quote then ends the name at
    // once, leaving it empty.
    EXPECT_EQ(root.getObject().getFirstChild()->getName(), "");
}

TEST(JsonDomParseTest, NestingIsLimited)
{
    const std::pair<std::string, std::string> kinds[] = {{"[", "]"}, {"{\"k\":", "}"}, {"[{\"k\":", "}]"}};
    for (const auto& [open, close] : kinds) {
        // The third opening has 6 characters and adds an array and an object, two levels each
        // time, so half as many repetitions reach the limit. The other two have 1 and 5 characters
        // and add one level.
        const int levels = kMaxDepth / (open.size() > 5 ? 2 : 1);
        Root root;
        EXPECT_NO_THROW(parseExact(root, nested(levels, open, close))) << open;
        EXPECT_EQ(errorOf(nested(levels + 1, open, close)), "nesting too deep") << open;
    }
    // Far deeper text is refused as quickly, without exhausting the stack.
    EXPECT_EQ(errorOf(std::string(100000, '[')), "nesting too deep");
}

// Trees built by hand have no depth limit; every walk must still stay off the stack.
TEST(JsonDomTreeTest, DeepTreesAreClonedPrintedAndDeletedWithoutRecursion)
{
    constexpr int kLevels = 200000;
    auto root = std::make_unique<Root>();
    // The root object plus 200000 nested ones make 200001 objects, and the innermost holds the
    // number.
    Object* node = root->createRootObject();
    for (int i = 0; i < kLevels; ++i)
        node = node->createObject("k");
    node->setNumber("n", 1);

    std::unique_ptr<Root> copy(root->clone());
    const std::string text = print(*copy);
    // Each outer object prints as {"k": and a closing brace, 6 characters, and the innermost
    // {"n":1} takes 7.
    EXPECT_EQ(text.size(), kLevels * 6 + 7u);
    EXPECT_EQ(text.substr(0, 12), "{\"k\":{\"k\":{\"");
    // The match itself has 6 characters and is followed by the 200000 braces of the outer objects.
    EXPECT_EQ(text.find("\"n\":1}"), text.size() - kLevels - 6);
    EXPECT_EQ(print(*root), text);
    // The original goes first, so the copy used below must not share any node with it.
    root.reset();

    // Deleting the innermost object from the middle of the tree unlinks it first.
    Value* inner = copy->getFirstChild();
    // Stops at the object whose first child is the number, which is the innermost one.
    while (inner->getFirstChild() && inner->getFirstChild()->isContainer())
        inner = inner->getFirstChild();
    Value* parent = inner->getParent();
    // A linked value may be deleted directly. It has to leave its parent's list, or the parent
    // would later delete it a second time.
    delete inner;
    EXPECT_EQ(parent->getChildCount(), 0);
    EXPECT_EQ(parent->getFirstChild(), nullptr);
}

TEST(JsonDomTreeTest, CloneCopiesNamesAndLeavesTheOriginal)
{
    Root root;
    parseExact(root, "{\"a\":{\"b\":[1,\"x\",true,null]},\"c\":false}");
    std::unique_ptr<Value> member(root.getObject().getValue("a").clone());
    EXPECT_EQ(member->getName(), "a");
    // The clone has no parent, so nobody else will delete it and the unique_ptr must own it. It
    // keeps the name a although it is no longer a member.
    EXPECT_EQ(member->getParent(), nullptr);
    EXPECT_EQ(member->toObject().getValue("b").getChildCount(), 4);

    std::unique_ptr<Root> copy(root.clone());
    EXPECT_EQ(print(*copy), print(root));
    copy->getObject().setNumber("c", 2);
    // Replacing c in the copy must not reach the original, whose c is still false.
    EXPECT_EQ(print(root), "{\"a\":{\"b\":[1,\"x\",true,null]},\"c\":false}");

    std::unique_ptr<Value> leaf(root.getObject().getValue("c").clone());
    EXPECT_EQ(leaf->getName(), "c");
    EXPECT_FALSE(leaf->toBoolean().getValue());
}

TEST(JsonDomTreeTest, ConversionsRefuseOtherKinds)
{
    Root root;
    parseExact(root, "[true,1,\"s\",[],{},null]");
    const Array& array = root.getArray();
    const char* const messages[] = {"value is not a boolean", "value is not a number", "value is not a string",
                                    "value is not an array", "value is not an object"};
    // Every element meets all five conversions. The one that fits its type must pass and the
    // others must throw, so null, which fits none, is refused five times.
    for (int index = 0; index < 6; ++index) {
        const Value& value = array.getValue(index);
        using Conversion = void (*)(const Value&);
        // Messages, conversions and kinds are matched by the index k, so the three lists must keep
        // the same order.
        const Conversion conversions[] = {
            [](const Value& v) { v.toBoolean(); }, [](const Value& v) { v.toNumber(); },
            [](const Value& v) { v.toString(); }, [](const Value& v) { v.toArray(); },
            [](const Value& v) { v.toObject(); },
        };
        const int kinds[] = {Value::TypeBoolean, Value::TypeNumber, Value::TypeString, Value::TypeArray, Value::TypeObject};
        for (int k = 0; k < 5; ++k) {
            if (value.getType() == kinds[k]) {
                EXPECT_NO_THROW(conversions[k](value));
                continue;
            }
            try {
                conversions[k](value);
                ADD_FAILURE() << "element " << index << " converted to kind " << kinds[k];
            } catch (const JsonNull& error) {
                EXPECT_STREQ(error.what(), messages[k]);
            }
        }
    }
    EXPECT_TRUE(array.getValue(5).isNull());
    EXPECT_THROW(root.getObject(), JsonError);
    Root empty;
    // An empty root has no value to convert and raises an exception instead of returning a
    // reference to nothing.
    EXPECT_THROW(empty.getArray(), JsonError);
}

TEST(JsonDomTreeTest, LookupsRaiseJsonNull)
{
    Root root;
    parseExact(root, "{\"list\":[10,20,30]}");
    const Object& object = root.getObject();
    try {
        object.getValue("missing");
        ADD_FAILURE();
    } catch (const JsonNull& error) {
        EXPECT_STREQ(error.what(), "value not found: missing");
    }
    const Array& list = object.getValue("list").toArray();
    // A negative index means the first element; it does not count from the end. An index past the
    // last one throws.
    EXPECT_EQ(list.getValue(-7).toNumber().getValue(), 10);
    EXPECT_EQ(list.getValue(2).toNumber().getValue(), 30);
    EXPECT_THROW(list.getValue(3), JsonNull);
    // With no elements, even the first is missing, so a negative index throws here.
    EXPECT_THROW(Array().getValue(-1), JsonNull);
}

TEST(JsonDomTreeTest, ObjectLinkReplacesInPlace)
{
    Root root;
    parseExact(root, "{\"a\":1,\"b\":2,\"c\":3}");
    Object& object = root.getObject();
    // Setting an existing name puts the new value in the old one's place, and a new name goes to
    // the end. The new value may be of another type, as when a changes from a number to an array.
    object.setString("b", "two");
    object.setBoolean("d", true);
    object.createArray("a");
    EXPECT_EQ(print(root), "{\"a\":[],\"b\":\"two\",\"c\":3,\"d\":true}");
    EXPECT_EQ(object.getChildCount(), 4);
    // Linking null adds no member and returns null, so the count of 4 still holds afterwards.
    EXPECT_EQ(object.linkValue("x", nullptr), nullptr);
    object.removeValue("nothing");
    object.removeValue("c");
    EXPECT_EQ(print(root), "{\"a\":[],\"b\":\"two\",\"d\":true}");
    object.setString("e", static_cast<const char*>(nullptr));
    // A null text is stored as an empty string and not as a JSON null.
    EXPECT_EQ(object.getValue("e").toString().getValue(), "");
}

TEST(JsonDomTreeTest, LinkingALinkedValueIsRefusedAndChangesNothing)
{
    Root first;
    Root second;
    parseExact(first, "{\"m\":{\"x\":1}}");
    parseExact(second, "{\"n\":[2]}");
    Value* member = &first.getObject().getValue("m");
    Value* element = &second.getObject().getValue("n").toArray().getValue(0);

    // Each attempt uses a value that already has a parent, with target and method varying.
    // linkValueSafe must not delete such a value, because its tree still owns it; the print that
    // follows would otherwise read freed memory.
    const std::function<void()> links[] = {
        [&] { second.getObject().linkValue("m", member); },
        [&] { second.getObject().linkValueSafe("m", member); },
        [&] { first.getObject().getValue("m").toObject().linkValue("e", element); },
        [&] { second.getObject().getValue("n").toArray().linkValueInt(member, 0, Array::LinkAppend); },
        [&] { second.getObject().getValue("n").toArray().linkValueSafe(member, 0, Array::LinkReplace); },
        [&] { second.linkValue(member); },
        [&] { second.setValue(nullptr); first.linkValue(element); },
    };
    for (const auto& link : links) {
        try {
            link();
            ADD_FAILURE() << "a linked value was linked again";
        } catch (const JsonError& error) {
            EXPECT_STREQ(error.what(), "value is already linked to JSON object");
        }
        // Both trees are compared after every attempt, so each one starts from the same state as
        // the first.
        EXPECT_EQ(print(first), "{\"m\":{\"x\":1}}");
        EXPECT_EQ(print(second), "{\"n\":[2]}");
    }
}

TEST(JsonDomTreeTest, AValueCannotBeLinkedIntoItself)
{
    auto top = std::make_unique<Object>();
    Object* inner = top->createObject("inner");
    // The object top has no parent, so the check for linked values does not catch it. The refusal
    // must come from finding it among the ancestors of inner; otherwise the tree would become a
    // ring without an end.
    EXPECT_THROW(inner->linkValue("loop", top.get()), JsonError);
    // The safe form must not delete a value that the tree it would join depends on.
    EXPECT_THROW(inner->linkValueSafe("loop", top.get()), JsonError);
    // The unique_ptr still owns top. If the refused call deleted it, it would be freed twice.
    EXPECT_THROW(top->linkValueSafe("self", top.get()), JsonError);
    EXPECT_EQ(top->getChildCount(), 1);
    EXPECT_EQ(inner->getChildCount(), 0);

    Root root;
    auto other = std::make_unique<Root>();
    // A Root may stand only at the top of a tree, so it cannot become the value of another one.
    EXPECT_THROW(root.linkValue(other.get()), JsonError);
}

TEST(JsonDomTreeTest, SafeLinksDeleteWhatTheyRefuse)
{
    // Run under LeakSanitizer: a refused value left alive would be reported.
    Root root;
    parseExact(root, "[0]");
    Array& array = root.getArray();
    // Three different refusals follow: an index outside an array of one element, a mode that is
    // none of the three, and a Root as an element. Each value is created in the call, so nobody
    // here could delete it afterwards.
    EXPECT_THROW(array.linkValueSafe(new Number(1), 1, Array::LinkInsert), JsonError);
    EXPECT_THROW(array.linkValueSafe(new Number(1), 0, 7), JsonError);
    EXPECT_THROW(array.linkValueSafe(new Root, 0, Array::LinkAppend), JsonError);
    EXPECT_EQ(print(root), "[0]");
}

TEST(JsonDomTreeTest, ArrayLinkModes)
{
    // A negative index is taken as 0, and append ignores its index altogether. Index 3 equals the
    // number of elements and is refused for insert as well, so adding at the end takes append.
    const struct {
        int index;
        int mode;
        std::string result;
    } cases[] = {
        {99, Array::LinkAppend, "[0,1,2,9]"},
        {0, Array::LinkInsert, "[9,0,1,2]"},
        {-3, Array::LinkInsert, "[9,0,1,2]"},
        {2, Array::LinkInsert, "[0,1,9,2]"},
        {1, Array::LinkReplace, "[0,9,2]"},
        {2, Array::LinkReplace, "[0,1,9]"},
        {3, Array::LinkInsert, "index out of range"},
        {3, Array::LinkReplace, "index out of range"},
    };
    for (const auto& c : cases) {
        Root root;
        parseExact(root, "[0,1,2]");
        auto nine = std::make_unique<Number>(9);
        std::string result;
        try {
            root.getArray().linkValueInt(nine.get(), c.index, c.mode);
            // Ownership moves only after the link has succeeded. If linkValueInt throws, release
            // is skipped and the unique_ptr frees the number; released earlier, it would leak.
            nine.release();
            result = print(root);
        } catch (const JsonError& error) {
            result = error.what();
            EXPECT_EQ(print(root), "[0,1,2]");
        }
        EXPECT_EQ(result, c.result) << c.index << " mode " << c.mode;
    }
}

TEST(JsonDomTreeTest, ArrayRemoveAndNamesOfElements)
{
    Root root;
    parseExact(root, "{\"m\":5,\"list\":[0,1,2]}");
    Array& list = root.getObject().getValue("list").toArray();
    list.removeValue(1);
    // The list is now [0,2], and a negative index removes the first element, leaving [2]. Index 1
    // is then out of range.
    list.removeValue(-1);
    EXPECT_THROW(list.removeValue(1), JsonError);
    // A clone of a member loses its name once it is an element.
    Value* element = list.linkValueInt(root.getObject().getValue("m").clone(), 0, Array::LinkAppend);
    EXPECT_EQ(element->getName(), "");
    EXPECT_EQ(print(root), "{\"m\":5,\"list\":[2,5]}");
}

TEST(JsonDomTreeTest, SetValueLinksACopy)
{
    Root root;
    Object* object = root.createRootObject();
    Number five(5);
    object->setValue("five", &five);
    // The object holds its own copy, so this change to the caller's number is not seen in the
    // printed 5.
    five.setValue(6);
    EXPECT_EQ(object->setValue("none", nullptr), nullptr);
    // The argument is part of the tree that is being replaced, so it must be copied before the old
    // content is deleted.
    root.setValue(&root.getObject());
    EXPECT_EQ(print(root), "{\"five\":5}");
}

TEST(JsonDomPrintTest, CompactAndPretty)
{
    Root root;
    parseExact(root, " { \"a\" : [ 1 , true , null , \"x\" ] , \"b\" : { } , \"c\" : [ ] } ");
    EXPECT_EQ(print(root), "{\"a\":[1,true,null,\"x\"],\"b\":{},\"c\":[]}");
    // Each level is indented by three spaces, and names and colons have spaces around the colon.
    // An empty container still spans several lines, with a blank one between its brackets.
    EXPECT_EQ(print(root, true),
              "{\n"
              "   \"a\" : [\n"
              "      1,\n"
              "      true,\n"
              "      null,\n"
              "      \"x\"\n"
              "   ],\n"
              "   \"b\" : {\n"
              "\n"
              "   },\n"
              "   \"c\" : [\n"
              "\n"
              "   ]\n"
              "}");
    Root scalar;
    parseExact(scalar, "\"s\"");
    EXPECT_EQ(print(scalar, true), "\"s\"");
    // A root without a value prints nothing at all, not even null.
    EXPECT_EQ(print(Root()), "");
}

TEST(JsonDomPrintTest, EscapesQuotesBackslashesAndControlBytes)
{
    std::string raw;
    for (int c = 1; c < 32; ++c)
        raw += static_cast<char>(c);
    raw += "\"\\/\x7F\xC3\xA9";
    std::string expected = "[\"";
    for (int c = 1; c < 32; ++c) {
        const char* named = c == 8 ? "\\b" : c == 9 ? "\\t" : c == 10 ? "\\n" : c == 12 ? "\\f" : c == 13 ? "\\r" : nullptr;
        // Such an escape has 6 characters and a terminator, so 8 bytes are enough.
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
        expected += named ? named : buffer;
    }
    // Quote and backslash are escaped. The slash, the byte 7F and the UTF-8 bytes go out
    // unchanged.
    expected += "\\\"\\\\/\x7F\xC3\xA9\"]";

    Root root;
    parseExact(root, "[]");
    root.getArray().linkValueInt(new String(raw), 0, Array::LinkAppend);
    const std::string text = print(root);
    EXPECT_EQ(text, expected);
    Root again;
    parseExact(again, text);
    // Reading the printed text back must restore the raw bytes, which ties the escapes written by
    // the printer to those the parser knows.
    EXPECT_EQ(again.getArray().getValue(0).toString().getValue(), raw);
}

TEST(JsonDomPrintTest, NumbersAsPrintfWouldWithSixteenDigits)
{
    // The list mixes both zeros, values that need an exponent and the extremes of the double
    // range; negative zero must keep its sign and print as -0.
    const double values[] = {0, -0.0, 0.1, 1.0 / 3, 12, -1.5, 1e21, 1e-7, 123456789012345678.0, 5e-324, 1.7976931348623157e308};
    for (double value : values) {
        Root root;
        root.linkValue(new Number(value));
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.16g", value);
        EXPECT_EQ(print(root), expected);
    }
    // Text with inf or nan could not be read back; such numbers are written as null.
    Root root;
    parseExact(root, "[1e400,-1e400]");
    root.getArray().linkValueInt(new Number(NAN), 0, Array::LinkAppend);
    EXPECT_EQ(print(root), "[null,null,null]");
}

TEST(JsonDomTraverseTest, VisitsInOrderAndStopsOnFalse)
{
    // Numbers arrive at their own visit overload and are noted by value, while the other leaves
    // end up in the general one and are noted by name.
    struct Recorder : Visitor {
        std::string trail;
        std::string stopAt = "never";
        bool enter(const Value& value) override { return note("<" + value.getName()); }
        bool visit(const Value& value) override { return note(value.getName()); }
        bool visit(const Number& value) override { return note("#" + std::to_string(int(value.getValue()))); }
        bool exit(const Value& value) override { return note(">" + value.getName()); }
        bool note(const std::string& step)
        {
            trail += step + " ";
            // Returning false from a callback asks the traversal to end, so the recorder stops
            // right after the step that matches stopAt.
            return step != stopAt;
        }
    };
    Root root;
    parseExact(root, "{\"a\":[1,\"s\"],\"b\":{\"c\":null},\"d\":true}");
    Recorder all;
    EXPECT_TRUE(root.traverse(all));
    // The first two entries without a name are the root and its top object. The double blank after
    // #1 comes from the string: as an array element it has an empty name, and just the separator
    // is added.
    EXPECT_EQ(all.trail, "< < <a #1  >a <b c >b d > > ");
    Recorder stopped;
    stopped.stopAt = "c";
    EXPECT_FALSE(root.traverse(stopped));
    // Once c returns false, neither the exit of b nor those of the enclosing containers are
    // called. A visitor that pairs enter with exit must allow for that.
    EXPECT_EQ(stopped.trail, "< < <a #1  >a <b c ");
}

TEST(JsonDomUtilTest, TypedReadsWithDefaults)
{
    Root root;
    parseExact(root, "{\"n\":2.5,\"s\":\"text\",\"b\":true,\"z\":null}");
    const Object& object = root.getObject();
    EXPECT_EQ(JsonDomUtil::getNumber(object, "n"), 2.5);
    EXPECT_EQ(JsonDomUtil::getString(object, "s"), "text");
    EXPECT_TRUE(JsonDomUtil::getBoolean(object, "b"));
    // A member of another kind, a null and a missing name all give the default, and the exceptions
    // of the direct lookups and conversions do not reach the caller. A result of 0 therefore does
    // not prove that a number was there.
    for (const char* other : {"s", "b", "z", "missing"})
        EXPECT_EQ(JsonDomUtil::getNumber(object, other), 0) << other;
    for (const char* other : {"n", "b", "z", "missing"})
        EXPECT_EQ(JsonDomUtil::getString(object, other), "") << other;
    for (const char* other : {"n", "s", "z", "missing"})
        EXPECT_FALSE(JsonDomUtil::getBoolean(object, other)) << other;
}

} // namespace

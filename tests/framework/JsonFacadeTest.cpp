/*
 * Checks how JSON text becomes objects and arrays behind the CSMJson calls, and how they print
 * back. The tests parse text or build containers by hand, then read them through typed getters or
 * compare the printed string. A recurring rule is leniency: bad text gives an empty container and
 * a getter of the wrong kind gives a default, while array indexes past the end and circular
 * containers raise exceptions. The tests share no state, so they can run in any order.
 */
#include "framework/CSMJson.h"
#include "framework/CSMJsonArray.h"
#include "framework/CSMJsonObject.h"
#include "framework/JsonError.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Passes the length along with the pointer because the block has no terminating zero. Empty text
// still yields a non-null pointer with length 0, so that case differs from the null pointer case
// tested separately.
std::shared_ptr<CSMJsonObject> parseObject(const std::string& text)
{
    // An exact-size heap block: a read past the end is a sanitizer report.
    std::unique_ptr<char[]> bytes(new char[text.size()]);
    std::copy(text.begin(), text.end(), bytes.get());
    return CSMJson::parseJsonStringWithRootObject(bytes.get(), text.size());
}

TEST(JsonFacadeTest, UnreadableTextGivesAnEmptyObject)
{
    // The last text nests 600 arrays, too deep to be read; ReadsByTheDocumentModelsRules shows
    // that 512 levels still are.
    const std::string texts[] = {"test", "", "{\"a\":", "{\"a\":1,}", "[1,]", "01", "\"\\u0000\"",
                                 std::string(600, '[') + std::string(600, ']')};
    for (const auto& text : texts) {
        const auto object = parseObject(text);
        ASSERT_NE(object, nullptr) << text;
        EXPECT_TRUE(object->getValues().empty()) << text;
        EXPECT_EQ(object->getString("a"), "");
        EXPECT_EQ(CSMJson::parseJsonStringWithRootArray(text)->size(), 0u) << text;
    }
    EXPECT_TRUE(CSMJson::parseJsonStringWithRootObject(static_cast<const char*>(nullptr))->getValues().empty());
    EXPECT_EQ(CSMJson::parseJsonStringWithRootArray(static_cast<const char*>(nullptr))->size(), 0u);
}

// Every getter on every kind of member: only the matching kind gives anything but the default.
TEST(JsonFacadeTest, GettersGiveDefaultsForOtherKinds)
{
    const auto object = parseObject(
        "{\"s\":\"12\",\"n\":12,\"t\":true,\"o\":{\"k\":1},\"a\":[1],\"z\":null,\"e\":\"\",\"f\":false,\"0\":0}");
    // One row per key, with the result expected from each getter. Text is not converted: "s" holds
    // "12", yet its number is 0, and "n" holds 12, yet its string is empty.
    const struct {
        const char* key;
        std::string text;
        double number;
        bool flag;
        bool object;
        bool array;
        bool present;
    } cases[] = {
        {"s", "12", 0, false, false, false, true},
        {"n", "", 12, false, false, false, true},
        {"t", "", 0, true, false, false, true},
        {"o", "", 0, false, true, false, true},
        {"a", "", 0, false, false, true, true},
        {"z", "", 0, false, false, false, false},
        {"missing", "", 0, false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(object->getString(c.key), c.text) << c.key;
        EXPECT_EQ(object->getNumber(c.key), c.number) << c.key;
        EXPECT_EQ(object->getBool(c.key), c.flag) << c.key;
        EXPECT_EQ(object->getObject(c.key) != nullptr, c.object) << c.key;
        EXPECT_EQ(object->getArray(c.key) != nullptr, c.array) << c.key;
        // A null member is dropped while parsing, so "z" is as absent as "missing".
        EXPECT_EQ(object->getIsValidKey(c.key), c.present) << c.key;
    }
    EXPECT_EQ(object->getObject("o")->getNumber("k"), 1);
    EXPECT_EQ(object->getArray("a")->getNumber(0), 1);
}

TEST(JsonFacadeTest, ArrayGettersDefaultOnKindAndRaiseOutOfRange)
{
    const auto array = CSMJson::parseJsonStringWithRootArray("[\"x\",2,true,{},[],null,3]");
    // Dropping the null moves the 3 from index 6 to index 5. The size is asserted first, since the
    // reads below would raise on a shorter array.
    ASSERT_EQ(array->size(), 6u);
    EXPECT_EQ(array->getString(0), "x");
    EXPECT_EQ(array->getNumber(0), 0);
    EXPECT_EQ(array->getNumber(1), 2);
    EXPECT_EQ(array->getString(1), "");
    EXPECT_TRUE(array->getBool(2));
    EXPECT_FALSE(array->getBool(1));
    EXPECT_NE(array->getObject(3), nullptr);
    EXPECT_EQ(array->getArray(3), nullptr);
    EXPECT_NE(array->getArray(4), nullptr);
    EXPECT_EQ(array->getObject(4), nullptr);
    EXPECT_EQ(array->getNumber(5), 3) << "the null element is dropped";
    EXPECT_THROW(array->getString(6), std::out_of_range);
    // The cast gives the largest std::size_t, so a bounds check that adds to the index would wrap
    // round and let it through.
    EXPECT_THROW(array->getObject(static_cast<std::size_t>(-1)), std::out_of_range);
}

TEST(JsonFacadeTest, ConversionOfTheDocumentsValue)
{
    // Repeated names keep the last value; null members are dropped, also after a value.
    const auto object = parseObject("{\"a\":1,\"a\":{\"x\":true},\"b\":2,\"b\":null,\"c\":[null,[]]}");
    // The second "a" replaces the number 1 with an object, so the number getter falls back to 0.
    EXPECT_EQ(object->getNumber("a"), 0);
    EXPECT_TRUE(object->getObject("a")->getBool("x"));
    // Dropping a null does not erase what came before it: "b" keeps its 2.
    EXPECT_EQ(object->getNumber("b"), 2);
    EXPECT_EQ(object->getArray("c")->size(), 1u);

    // An array document lands under the empty key in an object: the last element stays.
    const auto fromArray = parseObject("[1,\"two\",{\"k\":3},null]");
    // 1, "two" and the object are stored in turn under the same empty key, each replacing the one
    // before; the final null is dropped, so the object remains.
    EXPECT_EQ(fromArray->getValues().size(), 1u);
    EXPECT_EQ(fromArray->getObject("")->getNumber("k"), 3);

    // An object document fills an array with its values, in order.
    const auto fromObject = CSMJson::parseJsonStringWithRootArray("{\"b\":\"x\",\"a\":2,\"n\":null}");
    // Document order, not key order: "x" from "b" comes before 2 from "a".
    ASSERT_EQ(fromObject->size(), 2u);
    EXPECT_EQ(fromObject->getString(0), "x");
    EXPECT_EQ(fromObject->getNumber(1), 2);

    for (const char* scalar : {"12", "\"text\"", "true", "null"}) {
        EXPECT_TRUE(CSMJson::parseJsonStringWithRootObject(scalar)->getValues().empty()) << scalar;
        EXPECT_EQ(CSMJson::parseJsonStringWithRootArray(scalar)->size(), 0u) << scalar;
    }
}

// Members arrive in document order and must come out in byte order of their keys, the last of
// equal keys winning; a std::map filled in document order is the reference.
TEST(JsonFacadeTest, ParsedMembersComeOutInByteOrderLastWins)
{
    const std::vector<std::string> keys = {"z", "a", "ab", "", "\xC3\xA9", "B", "a", "aa", "~", "0", "z", "b"};
    for (std::size_t count : {3u, 12u, 16u, 17u, 40u, 200u}) {
        // std::string compares chars as unsigned bytes, so a key starting with \xC3 sorts after
        // "~".
        std::map<std::string, double> expected;
        std::string text = "{";
        for (std::size_t i = 0; i < count; ++i) {
            // 7 and 12 share no factor, so twelve steps visit the whole list. The suffix still
            // lets names repeat: i = 0 and i = 10 both give "z0", so from count 12 on the value 10
            // must win over 0.
            const std::string key = keys[(i * 7) % keys.size()] + std::to_string(i % 5);
            expected[key] = static_cast<double>(i);
            text += (i ? "," : "") + std::string("\"") + key + "\":" + std::to_string(i);
        }
        const auto object = parseObject(text + "}");
        // Equal sizes keep the want iterator from running past the end of the map in the loop
        // below.
        ASSERT_EQ(object->getValues().size(), expected.size()) << count;
        auto want = expected.begin();
        for (const auto& [key, value] : object->getValues()) {
            EXPECT_EQ(key, want->first) << count;
            // any_cast needs the exact type and throws otherwise, so this also proves that parsed
            // numbers are held as double.
            EXPECT_EQ(boost::any_cast<double>(value), want->second) << count << " " << key;
            EXPECT_EQ(object->getNumber(key), want->second);
            ++want;
        }
    }
}

TEST(JsonFacadeTest, ReadsByTheDocumentModelsRules)
{
    const auto object = parseObject("{\"deep\":" + std::string(511, '[') + "7" + std::string(511, ']')
                                    + ",\"u\":\"\\u00e9\\ud83d\\ude00\",\"n\":-.5e1,\"q\":\"\\q\"}");
    auto level = object->getArray("deep");
    // getArray("deep") is already the outermost array, so 510 further steps reach the innermost
    // one, which holds the 7.
    for (int i = 1; i < 511; ++i)
        level = level->getArray(0);
    EXPECT_EQ(level->getNumber(0), 7);
    EXPECT_EQ(object->getString("u"), "\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(object->getNumber("n"), -5);
    EXPECT_EQ(object->getString("q"), "q");
}

TEST(JsonFacadeTest, PrintsSortedKeysAndFixedNumbers)
{
    auto object = CSMJson::createJsonObject();
    object->addValue("b", 1);
    object->addValue("a", 12.0);
    object->addValue("B", "x\"\\\n\x01\xC3\xA9");
    object->addValue("c", true);
    auto list = CSMJson::createJsonArray();
    list->addValue(0.5);
    list->addValue(std::string("s"));
    list->addValue(false);
    list->addValue(CSMJson::createJsonObject());
    // Six decimals round this to zero but keep the minus sign.
    list->addValue(-1e-9);
    object->addValue("l", list);
    object->addValue("o", CSMJson::createJsonArray());
    EXPECT_EQ(object->getJsonString(),
              "{\"B\":\"x\\\"\\\\\\n\\u0001\xC3\xA9\",\"a\":12.000000,\"b\":1.000000,\"c\":true,"
              "\"l\":[0.500000,\"s\",false,{},-0.000000],\"o\":[]}");
    EXPECT_EQ(list->getJsonString(), "[0.500000,\"s\",false,{},-0.000000]");

    // What is printed reads back to the same values.
    const auto again = CSMJson::parseJsonStringWithRootObject(object->getJsonString());
    // Comparing the text also covers the sign of -0.000000, which a numeric comparison would miss
    // because -0.0 equals 0.0.
    EXPECT_EQ(again->getJsonString(), object->getJsonString());
    EXPECT_EQ(again->getString("B"), "x\"\\\n\x01\xC3\xA9");
}

TEST(JsonFacadeTest, NumbersThatJsonCannotHoldPrintAsNull)
{
    auto object = CSMJson::parseJsonStringWithRootObject("{\"big\":1e400,\"small\":-1e400,\"fine\":1e20}");
    // 1e400 overflows a double to infinity, for which JSON has no notation; 1e20 fits and is
    // written out without an exponent.
    EXPECT_EQ(object->getJsonString(), "{\"big\":null,\"fine\":100000000000000000000.000000,\"small\":null}");
}

TEST(JsonFacadeTest, AddingReplacesAndSharesContainers)
{
    auto object = CSMJson::createJsonObject();
    auto child = CSMJson::createJsonObject();
    object->addValue("k", "text");
    object->addValue("k", child);
    // The child changes after it was added, and the parent must show it: the container is shared,
    // not copied.
    child->addValue("late", 3);
    EXPECT_EQ(object->getString("k"), "");
    EXPECT_EQ(object->getObject("k")->getNumber("late"), 3);
    EXPECT_EQ(object->getObject("k"), child);
    // A null container is kept as a member and prints as null, whereas a null C string becomes an
    // empty string.
    object->addValue("null", std::shared_ptr<CSMJsonArray>());
    object->addValue("cstring", static_cast<const char*>(nullptr));
    EXPECT_EQ(object->getJsonString(), "{\"cstring\":\"\",\"k\":{\"late\":3.000000},\"null\":null}");
}

TEST(JsonFacadeTest, AnyValuesOfAcceptedKindsOnly)
{
    auto array = CSMJson::createJsonArray();
    const boost::any values[] = {std::string("s"), 1.5, true, int32_t(7), 2.5f, CSMJson::createJsonObject(),
                                 CSMJson::createJsonArray(), static_cast<const char*>("c"),
                                 int64_t(9), 'x', std::vector<int>{1}, boost::any()};
    // The type held decides. The first eight values are added; int64_t, char, the vector and the
    // empty any are skipped without an exception.
    for (const auto& value : values)
        array->addAnyValue(value);
    EXPECT_EQ(array->getJsonString(), "[\"s\",1.500000,true,7.000000,2.500000,{},[],\"c\"]");
    EXPECT_EQ(array->getNumber(3), 7);

    auto object = CSMJson::createJsonObject();
    object->addAnyValue("i", int32_t(4));
    // A refused value leaves the member alone, so "i" stays 4, and "l" below is not created.
    object->addAnyValue("i", int64_t(5));
    object->addAnyValue("l", 'l');
    EXPECT_EQ(object->getJsonString(), "{\"i\":4.000000}");
}

TEST(JsonFacadeTest, CircularContainersRaiseInsteadOfOverflowing)
{
    auto object = CSMJson::createJsonObject();
    auto array = CSMJson::createJsonArray();
    object->addValue("list", array);
    array->addValue(object);
    EXPECT_THROW(object->getJsonString(), jsondom::JsonError);
    EXPECT_THROW(array->getJsonString(), jsondom::JsonError);
    // Breaks the cycle. Object and array hold shared pointers to each other, so without this
    // neither count would reach zero and both would leak.
    object->addValue("list", false);
}

} // namespace

/*
 * Parses property lists from strings and from a file, then checks the typed values, the defaults
 * and the error messages. A parsed list is either valid with a root value, or invalid with a null
 * root and a message. Lookups chain through dictionaries and arrays without checks in between,
 * because a missing entry yields a null value.
 */
#include "EngineTest.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/PropertyList.h"

#include <string>

using namespace engine;

namespace {

// Wraps a fragment in the usual XML header so that each case shows only the part it is about.
std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" + body + "</plist>";
}

} // namespace

TEST(PropertyListTest, ReadsEveryKindWithItsValue)
{
    const PropertyList list = PropertyList::fromString(plist(R"(
        <dict>
            <key>frames</key>
            <dict>
                <key>Tile.png</key>
                <dict><key>frame</key><string>{{2,4},{30,40}}</string><key>rotated</key><true/></dict>
            </dict>
            <key>delay</key><real>0.05</real>
            <key>count</key><integer>-12</integer>
            <key>loop</key><false/>
            <key>empty</key><string/>
            <key>names</key><array><string>Flip1</string><string>été</string></array>
        </dict>)"));
    ASSERT_TRUE(list.isValid()) << list.getError();
    const Value& root = list.getRoot();
    EXPECT_EQ(root["frames"]["Tile.png"]["frame"].asString(), "{{2,4},{30,40}}");
    EXPECT_TRUE(root["frames"]["Tile.png"]["rotated"].asBool());
    EXPECT_DOUBLE_EQ(root["delay"].asDouble(), 0.05);
    EXPECT_EQ(root["count"].asInt(), -12);
    // An integer may also be read as a double, whereas a real read as a string, below, gives the
    // default.
    EXPECT_DOUBLE_EQ(root["count"].asDouble(), -12.0);
    // The default is true, so a result of false proves that the value was really read.
    EXPECT_FALSE(root["loop"].asBool(true));
    // An empty element is still a string, not a missing value.
    EXPECT_EQ(root["empty"].getType(), Value::Type::String);
    EXPECT_EQ(root["names"][1].asString(), "été");
    // Missing or mistyped: the default.
    EXPECT_TRUE(root["missing"].isNull());
    // The array has two entries; an index past the end gives a null value instead of failing.
    EXPECT_EQ(root["names"][7].asString("none"), "none");
    EXPECT_EQ(root["delay"].asString("text"), "text");
    EXPECT_EQ(root.asDictionary().front().first, "frames") << "file order kept";
}

TEST(PropertyListTest, MalformedInputFailsWithAClearMessage)
{
    // Well-formed XML, but two levels deeper than the limit, so the depth check has to reject it.
    std::string deep;
    for (int i = 0; i < PropertyList::kMaxDepth + 2; ++i) {
        deep += "<array>";
    }
    for (int i = 0; i < PropertyList::kMaxDepth + 2; ++i) {
        deep += "</array>";
    }
    // These elements are never closed, so the text already fails as XML and does not get as far as
    // the nesting message.
    std::string abyss;
    for (int i = 0; i < 100000; ++i) {
        abyss += "<array>";
    }
    // error is a part of the expected message, not all of it. The long integer has 20 digits and
    // exceeds 64 bits; 1e999 exceeds the range of a double.
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"", "malformed XML"},
        {"<plist><dict><key>a</key>", "malformed XML"},
        {"<notplist><dict/></notplist>", "not a <plist>"},
        {plist(""), "empty"},
        {plist("<dict><key>a</key></dict>"), "has no value"},
        {plist("<dict><string>a</string><string>b</string></dict>"), "expected <key>"},
        {plist("<integer>12x</integer>"), "invalid integer"},
        {plist("<integer>99999999999999999999</integer>"), "invalid integer"},
        {plist("<integer></integer>"), "invalid integer"},
        {plist("<real>1e999</real>"), "invalid real"},
        {plist("<real>nan</real>"), "invalid real"},
        {plist("<dict><key>d</key><date>2020-01-01T00:00:00Z</date></dict>"), "unsupported element <date>"},
        {plist(deep), "nesting"},
        {plist(abyss), "malformed XML"},
    };
    for (const auto& c : cases) {
        const PropertyList list = PropertyList::fromString(c.text);
        EXPECT_FALSE(list.isValid()) << c.text;
        EXPECT_NE(list.getError().find(c.error), std::string::npos) << c.text << " -> " << list.getError();
        EXPECT_TRUE(list.getRoot().isNull());
    }
}

TEST(PropertyListTest, FileIsFoundThroughTheResourceRoots)
{
    FileUtils& files = *FileUtils::sharedFileUtils();
    const std::vector<std::string> saved = files.getSearchPaths();
    // The first root does not exist, so the file must be found through the second.
    files.setSearchPaths({std::string(QUILL_TEST_DATA_DIR) + "/nowhere", std::string(QUILL_TEST_DATA_DIR) + "/engine"});
    const PropertyList list = PropertyList::fromFile("Animations.plist");
    EXPECT_TRUE(list.isValid()) << list.getError();
    EXPECT_DOUBLE_EQ(list.getRoot()["animations"]["Flip1"]["delay"].asDouble(), 0.04);
    EXPECT_EQ(list.getRoot()["animations"]["Flip1"]["frames"].asArray().size(), 3u);

    const PropertyList missing = PropertyList::fromFile("Missing.plist");
    EXPECT_FALSE(missing.isValid());
    EXPECT_NE(missing.getError().find("Missing.plist"), std::string::npos);
    // No fixture restores the paths here. The checks above are all EXPECT, which carry on after a
    // failure; an ASSERT would return early and leave the changed paths to later tests.
    files.setSearchPaths(saved);
}

// The desktop host's fixtures as the core reads them: its own document model takes every file,
// and the facade's typed getters find what the readers rely on.

#include "framework/CSMJson.h"
#include "framework/CSMJsonArray.h"
#include "framework/CSMJsonObject.h"
#include "framework/JsonDom.h"
#include "framework/JsonError.h"
#include "support/FileContents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Built from a source directory supplied at compile time, so the tests do not depend on the
// working directory.
const std::filesystem::path kFixtures = std::filesystem::path(QUILL_SOURCE_DIR) / "host" / "fixtures";

std::string read(const std::filesystem::path& path)
{
    std::string text = readTextFile(path.string());
    // Word-id answers carry a placeholder the host replaces with the request id.
    const std::string placeholder = "\"@PID@\"";
    // The quotes are part of the placeholder, so a JSON string turns into the number 7. Each
    // search starts from the beginning again; it ends because the replacement contains no
    // placeholder.
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder)) {
        text.replace(at, placeholder.size(), "7");
    }
    return text;
}

TEST(HostFixturesTest, TheDocumentModelReadsEveryFixture)
{
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kFixtures)) {
        // Other files in the tree are not JSON and would make the parser fail.
        if (entry.path().extension() != ".json") {
            continue;
        }
        ++files;
        // A fresh root for each file keeps one document from affecting the next.
        jsondom::Root root;
        EXPECT_NO_THROW(root.parse(read(entry.path()))) << entry.path();
    }
    // Without this count the test would pass on a folder that holds no fixtures.
    EXPECT_GT(files, 0);
}

TEST(HostFixturesTest, TheFacadeFindsWhatTheReadersUse)
{
    auto match = CSMJson::parseJsonStringWithRootObject(read(kFixtures / "matches" / "m200.json"));
    auto moves = match->getArray("moves");
    ASSERT_TRUE(moves);
    // Stops the test before index 2 is read from a shorter array.
    ASSERT_EQ(moves->size(), 3u);
    auto theirDrawing = moves->getObject(2);
    ASSERT_TRUE(theirDrawing);
    // The types matter as much as the values: wordId is stored as a number, timestamp as a string
    // of digits.
    EXPECT_EQ(theirDrawing->getObject("data")->getNumber("wordId"), 10.0);
    EXPECT_EQ(theirDrawing->getObject("data")->getString("timestamp"), "1734996000");

    auto opponent = CSMJson::parseJsonStringWithRootObject(read(kFixtures / "users" / "1002.json"));
    // The expected bytes include two-byte and four-byte UTF-8 sequences, which must come through
    // parsing unchanged.
    EXPECT_EQ(opponent->getString("displayName"), "Zo\xC3\xAB M\xC3\xBCller \xF0\x9F\x98\x80");

    auto feed = CSMJson::parseJsonStringWithRootObject(read(kFixtures / "feed" / "featured" / "f1.json"));
    // The flag is the string "0", not a JSON boolean or number.
    EXPECT_EQ(feed->getString("isLikedByMe"), "0");
    EXPECT_EQ(feed->getObject("meta")->getString("attachmentUrl"), "feed/f1");

    // This file has an array at its root, so it needs the other parse function.
    auto tools = CSMJson::parseJsonStringWithRootArray(read(kFixtures / "shop" / "products" / "5_-1.json"));
    EXPECT_EQ(tools->size(), 8u);
}

} // namespace

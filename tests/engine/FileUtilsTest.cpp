/*
 * Checks how resource names become paths, how files are read, and how the writable path is
 * normalised. The FileUtils instance is shared by the process, so the fixture saves the search
 * paths before each test and restores them afterwards. Lookups run against real files in the test
 * data directory.
 */
#include "platform/engine/FileUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { saved = files().getSearchPaths(); }
    void TearDown() override
    {
        files().setSearchPaths(saved);
        files().setWritablePath("");
    }
    static FileUtils& files() { return *FileUtils::sharedFileUtils(); }
    const std::string data = QUILL_TEST_DATA_DIR;
    std::vector<std::string> saved;
};

} // namespace

TEST_F(FileUtilsTest, ResourcesResolveThroughTheRootsInOrderAndNeverClimbOut)
{
    // The first root does not exist and has to be skipped without an error.
    files().setSearchPaths({data + "/missing-root", data + "/engine", data});
    EXPECT_EQ(files().fullPathForFilename("Animations.plist"), data + "/engine/Animations.plist");
    // Not found below data/engine, so the search goes on to data and reaches the same file.
    EXPECT_EQ(files().fullPathForFilename("engine/Animations.plist"), data + "/engine/Animations.plist");
    EXPECT_EQ(files().fullPathForFilename("Nothing.png"), "");
    EXPECT_EQ(files().fullPathForFilename(""), "");
    // A name from outside data may not step out of the roots.
    EXPECT_EQ(files().fullPathForFilename("../engine/Animations.plist"), "");
    // This would end up inside a root, yet the ".." alone is enough to refuse it.
    EXPECT_EQ(files().fullPathForFilename("engine/../engine/Animations.plist"), "");
    EXPECT_EQ(files().fullPathForFilename("/etc/hostname"), "/etc/hostname") << "absolute paths are kept";

    // Only the directory of the second path is used; neither file has to exist.
    EXPECT_EQ(files().fullPathFromRelativeFile("UI.png", "/res/atlas/UI.plist"), "/res/atlas/UI.png");
    EXPECT_EQ(files().fullPathFromRelativeFile("../x.png", "/res/atlas/UI.plist"), "");
}

TEST_F(FileUtilsTest, ReadsWholeFilesWithinALimit)
{
    const std::string path = data + "/engine/Animations.plist";
    std::string text;
    ASSERT_TRUE(files().getStringFromFile(path, text));
    EXPECT_NE(text.find("Flip1"), std::string::npos);
    std::vector<unsigned char> bytes;
    // The limit is in bytes; a larger file is refused, not cut short.
    EXPECT_FALSE(files().getFileData(path, bytes, 10)) << "larger than the limit";
    EXPECT_FALSE(files().getFileData(data + "/engine", bytes)) << "a directory";
    EXPECT_FALSE(files().getFileData(data + "/engine/none", bytes));
}

TEST_F(FileUtilsTest, WritablePathEndsWithASlash)
{
    files().setWritablePath("/data/files");
    EXPECT_EQ(files().getWritablePath(), "/data/files/");
    files().setWritablePath("/tmp/");
    EXPECT_EQ(files().getWritablePath(), "/tmp/");
}

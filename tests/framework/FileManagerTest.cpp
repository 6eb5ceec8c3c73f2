/*
 * Runs the static file functions against real files in a scratch directory: loading plain and
 * gzip-packed files into byte vectors and string streams, writing, deleting, making directories
 * and building full paths. Resource root and writable path are static state shared by those calls,
 * so teardown resets both before the next test. One test also changes the engine's shared file
 * utilities and restores them itself.
 */
#include "framework/FileManager.h"
#include "platform/engine/FileUtils.h"

#include "framework/CSMZlibUtil.h"
#include "support/ScratchDir.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The zero byte, 0xff and line break reveal text handling: code that treated the content as a C
// string would stop after "word", four of the eight bytes.
const Bytes kSample = {'w', 'o', 'r', 'd', 0, 0xff, '\n', 'x'};

class FileManagerTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        FileManager::setResourceRoot("");
        FileManager::setWritablePath("");
    }
    ScratchDir dir;
};

TEST_F(FileManagerTest, LoadsWholeFilesIntoEveryContainer)
{
    Bytes big(100000);
    for (std::size_t i = 0; i < big.size(); ++i) {
        // The product is cut to a byte, so values run 0, 7, 14 and wrap at index 37, where 259
        // becomes 3. Neighbouring bytes differ, and a shift by one shows.
        big[i] = static_cast<unsigned char>(i * 7);
    }
    for (const Bytes& content : {kSample, big}) {
        dir.write("f.bin", content);
        Bytes asUnsigned;
        ASSERT_TRUE(FileManager::loadFile(dir.path("f.bin"), asUnsigned));
        EXPECT_EQ(asUnsigned, content);
        // The old content must be replaced and not extended, even though it is shorter than the
        // file.
        std::vector<char> asChar = {'o', 'l', 'd'};
        ASSERT_TRUE(FileManager::loadFile(dir.path("f.bin"), asChar));
        EXPECT_EQ(Bytes(asChar.begin(), asChar.end()), content);
        std::istringstream stream("old");
        ASSERT_TRUE(FileManager::loadFile(dir.path("f.bin"), stream));
        EXPECT_EQ(stream.str(), std::string(content.begin(), content.end()));
    }
}

TEST_F(FileManagerTest, EmptyMissingOrUnreadableFilesFailAndLeaveTheOutput)
{
    // An empty file counts as a failed load, so a caller cannot tell it from a missing one by the
    // result. The directory covers a path that exists but has no bytes to read.
    dir.write("empty.bin", {});
    ASSERT_TRUE(FileManager::createDirectory(dir.path("sub")));
    for (const char* name : {"empty.bin", "missing.bin", "sub"}) {
        Bytes out = {1, 2};
        EXPECT_FALSE(FileManager::loadFile(dir.path(name), out)) << name;
        EXPECT_EQ(out, Bytes({1, 2})) << name;
        std::istringstream stream("kept");
        EXPECT_FALSE(FileManager::loadFile(dir.path(name), stream)) << name;
        EXPECT_EQ(stream.str(), "kept");
        EXPECT_FALSE(FileManager::loadZippedFile(dir.path(name), out)) << name;
        EXPECT_EQ(out, Bytes({1, 2})) << name;
    }
}

TEST_F(FileManagerTest, LoadsZippedFiles)
{
    Bytes packed;
    ASSERT_TRUE(CSMZlibUtil::deflateData(kSample.data(), kSample.size(), packed));
    dir.write("f.gz", packed);

    Bytes asUnsigned;
    ASSERT_TRUE(FileManager::loadZippedFile(dir.path("f.gz"), asUnsigned));
    EXPECT_EQ(asUnsigned, kSample);
    std::vector<char> asChar;
    ASSERT_TRUE(FileManager::loadZippedFile(dir.path("f.gz"), asChar));
    EXPECT_EQ(Bytes(asChar.begin(), asChar.end()), kSample);
    std::istringstream stream;
    ASSERT_TRUE(FileManager::loadZippedFile(dir.path("f.gz"), stream));
    EXPECT_EQ(stream.str(), std::string(kSample.begin(), kSample.end()));

    Bytes out = {3};
    // The cap counts unpacked bytes: 7 is one too few for the 8 of the sample, and the earlier
    // content of out stays.
    EXPECT_FALSE(FileManager::loadZippedFile(dir.path("f.gz"), out, kSample.size() - 1));
    EXPECT_EQ(out, Bytes({3}));
    dir.write("plain.bin", kSample);
    // A file that is not gzip is refused; its raw bytes are not handed out in place of unpacked
    // ones.
    EXPECT_FALSE(FileManager::loadZippedFile(dir.path("plain.bin"), out));
    EXPECT_EQ(out, Bytes({3}));
}

TEST_F(FileManagerTest, WritesTruncateAndReportFailure)
{
    const std::string path = dir.path("w.bin");
    // The old file is longer than the new content, so without truncation 42 of its bytes would
    // remain behind the 8 written.
    dir.write("w.bin", Bytes(50, 'z'));
    ASSERT_TRUE(FileManager::writeDataToFile(path, kSample.data(), kSample.size()));
    EXPECT_EQ(dir.read("w.bin"), kSample);
    ASSERT_TRUE(FileManager::writeDataToFile(path, std::vector<char>{'a', 'b'}));
    EXPECT_EQ(dir.read("w.bin"), Bytes({'a', 'b'}));
    // A null pointer is accepted with length 0 and leaves an existing but empty file.
    ASSERT_TRUE(FileManager::writeDataToFile(path, nullptr, 0));
    EXPECT_EQ(FileManager::getFileSize(path), 0);

    // Missing parent directories are not created on the way; the write fails.
    EXPECT_FALSE(FileManager::writeDataToFile(dir.path("no/such/dir/w.bin"), kSample.data(), kSample.size()));
    EXPECT_FALSE(FileManager::checkFileExist(dir.path("no/such/dir/w.bin")));
}

TEST_F(FileManagerTest, ExistenceSizeAndDeletion)
{
    dir.write("f.bin", kSample);
    EXPECT_TRUE(FileManager::checkFileExist(dir.path("f.bin")));
    EXPECT_EQ(FileManager::getFileSize(dir.path("f.bin")), static_cast<int>(kSample.size()));
    EXPECT_TRUE(FileManager::deleteFile(dir.path("f.bin")));
    EXPECT_FALSE(FileManager::checkFileExist(dir.path("f.bin")));
    // A missing file reports size 0, the same as an empty one, so existence has to be asked for
    // separately.
    EXPECT_EQ(FileManager::getFileSize(dir.path("f.bin")), 0);
    EXPECT_FALSE(FileManager::deleteFile(dir.path("f.bin")));
}

TEST_F(FileManagerTest, DirectoriesArePrivateAndTheUmaskIsKept)
{
    // The umask belongs to the whole process and can be read only by setting it. A known value
    // goes in before the call; the second umask call returns what createDirectory left behind and
    // at the same time restores the original.
    const mode_t before = umask(0022);
    const std::string path = dir.path("private");
    ASSERT_TRUE(FileManager::createDirectory(path));
    const mode_t after = umask(before);
    EXPECT_EQ(after, 0022u);

    struct stat info = {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // With umask 0022 an ordinary mode of 0777 would end as 0755, so 0700 shows that
    // createDirectory itself withholds access from group and others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // An existing directory gives false, so that result alone does not mean the directory is
    // absent.
    EXPECT_FALSE(FileManager::createDirectory(path));

    dir.write("private/f.bin", kSample);
    // Removal is not recursive: the directory must be emptied first.
    EXPECT_FALSE(FileManager::removeDirectory(path));
    ASSERT_TRUE(FileManager::deleteFile(dir.path("private/f.bin")));
    EXPECT_TRUE(FileManager::removeDirectory(path));
    EXPECT_FALSE(FileManager::removeDirectory(path));
}

TEST_F(FileManagerTest, FullPathsOfResourcesAndWritableFiles)
{
    // The resource root has no slash at its end and one is put in when joining; the writable path
    // already carries its own.
    FileManager::setResourceRoot("/app/res");
    FileManager::setWritablePath("/data/files/");
    struct Case {
        const char* name;
        int kind;
        const char* expected;
    };
    // The root is joined first and ".gz" is removed afterwards from the result. An absolute
    // resource name keeps its own path and gets no root.
    const Case cases[] = {
        {"words.db.gz", FileManager::RESOURCE, "/app/res/words.db"},
        {"atlas/hd.png", FileManager::RESOURCE, "/app/res/atlas/hd.png"},
        {"/abs/x.gz", FileManager::RESOURCE, "/abs/x"},
        {"sub/.gz", FileManager::RESOURCE, "/app/res/sub/.gz"}, // ".gz" right after "/" stays
        {"x.gz.png", FileManager::RESOURCE, "/app/res/x.png"},  // the last ".gz" anywhere in the name
        {"x.gzip", FileManager::RESOURCE, "/app/res/xip"},
        {"ar-7-1.bin", FileManager::DOCUMENTS, "/data/files/ar-7-1.bin"},
        {"a.gz", FileManager::CACHE, "/data/files/a"},
        {"b", FileManager::TEMPORARY, "/data/files/b"},
        {"c.gz", 9, "previous"}, // an unknown kind keeps the previous path
    };
    for (const Case& c : cases) {
        std::string out = "previous";
        // The result is true even for kind 9, so it does not tell the caller that the kind was
        // unknown.
        EXPECT_TRUE(FileManager::getFileFullPath(c.name, static_cast<FileManager::FilePath>(c.kind), out));
        EXPECT_EQ(out, c.expected) << c.name;
    }

    FileManager::setWritablePath("/w/");
    const std::pair<const char*, const char*> bare[] = {{".gz", "/w/.gz"}, {"x.gz", "/w/x"}, {"gz", "/w/gz"}};
    for (const auto& [name, expected] : bare) {
        std::string out;
        FileManager::getFileFullPath(name, FileManager::DOCUMENTS, out);
        EXPECT_EQ(out, expected) << name;
    }
    std::string previous = "old.gz";
    FileManager::getFileFullPath("n", static_cast<FileManager::FilePath>(-1), previous);
    // With an unknown kind nothing is assigned, yet the removal of ".gz" still runs on what the
    // caller's string held, turning "old.gz" into "old".
    EXPECT_EQ(previous, "old");
}

TEST_F(FileManagerTest, WithoutRootsOfItsOwnFilesAreWhereTheEngineKeepsThem)
{
    engine::FileUtils& engineFiles = *engine::FileUtils::sharedFileUtils();
    // The engine's object is shared by the whole program and not covered by teardown, so both
    // settings are saved here and put back at the end.
    const std::vector<std::string> searchPaths = engineFiles.getSearchPaths();
    const std::string engineWritable = engineFiles.getWritablePath();
    dir.write("atlas.plist", kSample);
    // The file lies in the second search path, so the lookup must go on after the first one fails.
    engineFiles.setSearchPaths({"/nowhere/", dir.prefix()});
    engineFiles.setWritablePath("/data/engine/");

    std::string path;
    FileManager::getFileFullPath("atlas.plist", FileManager::RESOURCE, path);
    EXPECT_EQ(path, dir.path("atlas.plist"));
    FileManager::getFileFullPath("missing.png", FileManager::RESOURCE, path);
    // A resource found in no search path comes back as the bare name, which replaces the earlier
    // content of path.
    EXPECT_EQ(path, "missing.png");
    FileManager::getFileFullPath("ar-7-1.bin", FileManager::DOCUMENTS, path);
    EXPECT_EQ(path, "/data/engine/ar-7-1.bin");
    EXPECT_EQ(FileManager::getWritablePath(), "/data/engine/");

    engineFiles.setSearchPaths(searchPaths);
    engineFiles.setWritablePath(engineWritable);
}

TEST_F(FileManagerTest, WritablePathPlacesFilesWhereTheyCanBeWritten)
{
    FileManager::setWritablePath(dir.prefix());
    EXPECT_EQ(FileManager::getWritablePath(), dir.prefix());
    std::string path;
    FileManager::getFileFullPath("save.bin", FileManager::DOCUMENTS, path);
    ASSERT_TRUE(FileManager::writeDataToFile(path, kSample.data(), kSample.size()));
    EXPECT_EQ(dir.read("save.bin"), kSample);
}

} // namespace

/*
 * Runs the reader of process mappings over fixed text: parseLine takes one line, forEachLine
 * streams a whole descriptor, and locate turns program counters into a path and an address
 * relative to the load address. The text is handed over through a temporary file's descriptor, so
 * the expected numbers do not depend on the running process. Each pass over the text gets a
 * MapsFile of its own, which keeps a test independent of where an earlier pass left the file
 * offset.
 */
#include "app/CrashProcessMaps.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Maps text as a file descriptor, the way the handler reads /proc/self/maps.
class MapsFile {
public:
    explicit MapsFile(const std::string& text) : file(std::tmpfile())
    {
        std::fwrite(text.data(), 1, text.size(), file);
        // The reader uses the bare descriptor and cannot see stdio's buffer, so the text has to be
        // flushed. Rewinding then moves the offset back from the end of the text to its start.
        std::fflush(file);
        std::rewind(file);
    }
    ~MapsFile() { std::fclose(file); }
    // The descriptor belongs to the stream and is valid only while this object lives.
    int fd() const { return fileno(file); }

private:
    std::FILE* file;
};

const char* const kMaps =
    "5603a0000000-5603a0001000 r--p 00000000 08:01 100 /usr/bin/crash_helper\n"
    "5603a0001000-5603a0003000 r-xp 00001000 08:01 100 /usr/bin/crash_helper\n"
    "7f0000000000-7f0000010000 rw-p 00000000 00:00 0 \n"
    "7f1000000000-7f1000004000 r--p 00000000 08:01 200                        /data/app/lib/libgame.so\n"
    "7f1000004000-7f1000009000 r-xp 00003000 08:01 200                        /data/app/lib/libgame.so\n"
    "7f1000009000-7f100000a000 rw-p 00008000 08:01 200                        /data/app/lib/libgame.so\n"
    "7ffc00000000-7ffc00021000 rw-p 00000000 00:00 0                          [stack]";

} // namespace

TEST(CrashProcessMapsTest, ParsesALine)
{
    const std::string text = "7f1000004000-7f1000009000 r-xp 00003000 fd:01 1234    /lib/lib game.so";
    CrashProcessMaps::Line line;
    ASSERT_TRUE(CrashProcessMaps::parseLine(text.data(), text.size(), line));
    EXPECT_EQ(0x7f1000004000u, line.start);
    EXPECT_EQ(0x7f1000009000u, line.end);
    EXPECT_EQ(0x3000u, line.offset);
    // The path is a pointer with a length, not a terminated string. The blank inside it shows that
    // the path runs on to the end of the line.
    EXPECT_EQ("/lib/lib game.so", std::string(line.path, line.pathLength));
}

TEST(CrashProcessMapsTest, RejectsLinesThatAreNotMaps)
{
    const char* const broken[] = {
        "",
        "garbage",
        "7f10-7f00 r-xp 00000000 fd:01 1 /lib/a.so",    // ends before it starts
        "7f00-7f10",                                   // no permissions
        "7f00-7f10 r-xp zz fd:01 1 /lib/a.so",          // offset is not hexadecimal
        "11112222333344445-7f10 r-xp 0 fd:01 1 /a.so",  // wider than a pointer
    };
    for (const char* text : broken) {
        CrashProcessMaps::Line line;
        EXPECT_FALSE(CrashProcessMaps::parseLine(text, std::string(text).size(), line)) << text;
    }
}

TEST(CrashProcessMapsTest, LocatesCountersRelativeToTheLibraryLoadAddress)
{
    MapsFile maps(kMaps);
    const std::uintptr_t pcs[] = {
        0x7f1000005678,  // code segment of libgame.so, mapped from file offset 0x3000
        0x5603a0001234,  // the executable
        0x7f0000000100,  // anonymous memory
        0x10,            // nowhere
        0x7ffc00000010,  // the stack, whose mapping line ends without a newline
    };
    CrashProcessMaps::Location locations[5];
    CrashProcessMaps::locate(maps.fd(), pcs, 5, locations);

    EXPECT_TRUE(locations[0].found);
    EXPECT_STREQ("/data/app/lib/libgame.so", locations[0].path);
    // The load address is the start of the library's first mapping: 0x7f1000005678 -
    // 0x7f1000000000 = 0x5678. Taking the code segment's start less its file offset would give
    // 0x4678 instead.
    EXPECT_EQ(0x5678u, locations[0].relativePc);
    EXPECT_STREQ("/usr/bin/crash_helper", locations[1].path);
    EXPECT_EQ(0x1234u, locations[1].relativePc);
    EXPECT_TRUE(locations[2].found);
    EXPECT_STREQ("", locations[2].path);
    // Without a file there is no load address to subtract, so the counter comes back unchanged.
    // The same holds for an unmapped counter below; only `found` tells the two apart.
    EXPECT_EQ(pcs[2], locations[2].relativePc);
    EXPECT_FALSE(locations[3].found);
    EXPECT_EQ(pcs[3], locations[3].relativePc);
    EXPECT_STREQ("[stack]", locations[4].path);
}

TEST(CrashProcessMapsTest, StreamsPastTheBufferAndSkipsOverlongLines)
{
    std::string text;
    std::vector<std::uintptr_t> starts;
    for (int i = 0; i < 400; ++i) {
        char line[128];
        // Ranges lie side by side, one page each: i = 399 starts at 0x100000 + 0x18f000 =
        // 0x28f000.
        const unsigned long start = 0x100000ul + 0x1000ul * static_cast<unsigned long>(i);
        std::snprintf(line, sizeof line, "%lx-%lx r--p 00000000 08:01 %d /lib/lib%d.so\n", start, start + 0x1000, i, i);
        text += line;
        starts.push_back(start);
        if (i == 200) {
            // 199 ordinary lines follow this one, so a count of 400 shows that reading picks up
            // again at the next line start. No other line starts at 0x1000, which is how the
            // callback would recognise it.
            text += "1000-2000 r--p 00000000 08:01 1 /" + std::string(10000, 'x') + "\n";
        }
    }
    MapsFile maps(text);
    struct Count {
        int lines = 0;
        bool sawOverlong = false;
    } count;
    // The lambda captures nothing; its state travels through the context pointer. Returning true
    // keeps the walk going.
    CrashProcessMaps::forEachLine(maps.fd(), [](const CrashProcessMaps::Line& line, void* context) {
        Count& c = *static_cast<Count*>(context);
        ++c.lines;
        c.sawOverlong = c.sawOverlong || line.start == 0x1000;
        return true;
    }, &count);
    EXPECT_EQ(400, count.lines);
    EXPECT_FALSE(count.sawOverlong);

    MapsFile again(text);
    const std::uintptr_t pc = starts[399] + 0x10;
    CrashProcessMaps::Location location;
    CrashProcessMaps::locate(again.fd(), &pc, 1, &location);
    EXPECT_STREQ("/lib/lib399.so", location.path);
    EXPECT_EQ(0x10u, location.relativePc);
}

// The track tool on tracks it did not write: hand-made from the byte layout.

#include "framework/CSMJson.h"
#include "framework/CSMJsonObject.h"

#include "support/ScratchDir.h"
#include "support/TrackBytes.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// What one run of the tool left behind. A status of -1 means there is no exit code: the command
// could not be started, or it did not end by exiting normally.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

class QuillTrackTest : public ::testing::Test {
protected:
    // Runs the tool through the shell and waits for it to end. The arguments go into the command
    // line unchanged, so a path among them must already be quoted, as file() returns it.
    Result run(const std::string& arguments)
    {
        // popen hands back only standard output, so standard error goes to a file that is read
        // after the process has ended. Each run overwrites that file.
        const std::string errPath = dir.path("stderr.txt");
        const std::string command = QUILL_BINARY_DIR "/bin/quill-track " + arguments + " 2>'" + errPath + "'";
        Result result;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            ADD_FAILURE() << "cannot run " << command;
            return result;
        }
        char chunk[4096];
        std::size_t count = 0;
        // Output is drained to its end before pclose waits for the process; a tool blocked on a
        // full pipe would otherwise never finish.
        while ((count = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) {
            result.out.append(chunk, count);
        }
        const int status = pclose(pipe);
        // pclose returns a wait status, not the exit code, so the code has to be extracted. A
        // process ended by a signal has none and gives -1.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        const Bytes err = dir.read("stderr.txt");
        result.err.assign(err.begin(), err.end());
        return result;
    }
    // Writes the bytes into the test's scratch directory and returns the path in single quotes,
    // ready to be placed in a command line.
    std::string file(const std::string& name, const Bytes& bytes)
    {
        dir.write(name, bytes);
        return "'" + dir.path(name) + "'";
    }

    // A drawing stream of 35 bytes whose eight commands end at 144 ms; the dump test spells them
    // out. Each call builds a new one, so a test can damage its copy freely.
    static TrackBytes exampleStream()
    {
        TrackBytes track;
        track.raw({0x01, 0x63, 0x01, 0x00, 0x23, 0x00, 0x00, 0x00, 0x80, 0x00, 0x43, 0x00, 0x00, 0x00, 0x00, 0x01, 0x23, 0x00,
                   0x63, 0x00, 0x0A, 0x00, 0x14, 0x00, 0xA0, 0x02, 0x25, 0x00, 0xE3, 0x00, 0xBC, 0x00, 0x00, 0x00, 0x83});
        return track;
    }

    ScratchDir dir;
};

TEST_F(QuillTrackTest, InfoDescribesAHandMadeDrawing)
{
    // The raw string holds only the header fields, without braces around them.
    const std::string track = file("drawing.gz", TrackBytes::gzip(exampleStream().plainDrawing(
                                                     R"("version":4,"word":"boat","wordId":12,"locale":"de","width":320,"height":480)")));
    const Result result = run("info --json " + track);
    ASSERT_EQ(result.status, 0) << result.err;
    const auto info = CSMJson::parseJsonStringWithRootObject(result.out);
    EXPECT_EQ(info->getString("kind"), "drawing");
    EXPECT_TRUE(info->getBool("gzip"));
    EXPECT_EQ(info->getString("word"), "boat");
    EXPECT_EQ(info->getNumber("wordId"), 12.0);
    EXPECT_EQ(info->getString("locale"), "de");
    EXPECT_EQ(info->getNumber("width"), 320.0);
    // The duration is the moment of the last command, the Pen Up that dump prints at 144 ms.
    EXPECT_EQ(info->getNumber("durationMs"), 144.0);
    EXPECT_EQ(info->getNumber("streamBytes"), 35.0);
    EXPECT_EQ(info->getString("checksum"), "holds");
    const auto commands = info->getObject("commands");
    ASSERT_TRUE(commands);
    // Counts are keyed by command name; the two agree with the two Move Pen lines of the dump.
    EXPECT_EQ(commands->getNumber("Move Pen"), 2.0);
    EXPECT_EQ(commands->getNumber("Set Size"), 1.0);

    const Result text = run("info " + track);
    EXPECT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("checksum:     holds"), std::string::npos) << text.out;
}

TEST_F(QuillTrackTest, DumpListsEveryCommandAtItsMoment)
{
    // This track is not compressed, while the info test passes a gzip file: the tool takes both.
    const Result result = run("dump " + file("drawing", exampleStream().plainDrawing(R"("version":4)")));
    ASSERT_EQ(result.status, 0) << result.err;
    // Times run on from the start and are not gaps: Pen Down at 80 ms plus a gap of 32 ms puts the
    // first Move Pen at 112 ms.
    EXPECT_EQ(result.out,
              "t=16ms Drawing Tool 1\n"
              "t=32ms Pen Size 128\n"
              "t=48ms Pen Color 0x000000\n"
              "t=64ms Activate Pen\n"
              "t=80ms Pen Down 10 20\n"
              "t=112ms Move Pen 12 25\n"
              "t=128ms Move Pen 200 25\n"
              "t=144ms Pen Up\n");
}

TEST_F(QuillTrackTest, GuessingTracksAreToldApartByVersion)
{
    TrackBytes stream;
    // The second header argument selects how the delay is stored, in units of 16 ms. Code 0 takes
    // one byte, 20 * 16 = 320 ms; code 3 adds no delay, so the next command is also at 320 ms;
    // code 1 takes two bytes, 300 * 16 = 4800 ms, which puts Win at 5120 ms.
    stream.header(0, 0).u8(20).u8(7).u8(2).header(5, 3).header(9, 1).u16(300);
    const std::string track = file("guess", stream.plainGuessing(R"("version":1,"word":"CAT","tiles":"CATQWERTYUIOP")"));
    const Result verify = run("verify " + track);
    EXPECT_EQ(verify.status, 0) << verify.err;
    EXPECT_NE(verify.out.find("ok (guessing)"), std::string::npos);
    const Result dump = run("dump " + track);
    EXPECT_EQ(dump.out, "t=320ms Move Tiles 7 -> 2\nt=320ms Drawing Finished\nt=5120ms Win\n");
}

TEST_F(QuillTrackTest, VerifyGivesEveryBrokenTrackAReason)
{
    const TrackBytes stream = exampleStream();
    Bytes truncated = stream.plainDrawing(R"("version":4)", false);
    truncated.pop_back();
    TrackBytes badDelay = stream;
    // A command with delay code 9 is appended before the track is packed, so the expected
    // complaint is about the code and not the checksum.
    badDelay.header(4, 9);
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    // The name doubles as the file name and must be unique, because all these files are verified
    // together again at the end. The last row begins like gzip, so it is reported as damaged gzip
    // and not as an unknown kind of file.
    const std::vector<Case> cases = {
        {"version3", stream.plainDrawing(R"("version":3)"), "unsupported or missing version (3)"},
        {"crc", stream.plainDrawing(R"("version":4,"crc":99)", false), "checksum mismatch"},
        {"cut", truncated, "cut short"},
        {"delay", badDelay.plainDrawing(R"("version":4)"), "invalid delay code"},
        {"noise", Bytes(500, 0xA5), "not a drawing or guessing track"},
        {"empty", Bytes(), "not a drawing or guessing track"},
        {"gzip", Bytes({0x1f, 0x8b, 0x08, 0x00, 0x01}), "damaged gzip"},
    };
    std::string all;
    for (const Case& c : cases) {
        const std::string path = file(c.name, c.bytes);
        const Result result = run("verify " + path);
        EXPECT_EQ(result.status, 1) << c.name;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << c.name << ": " << result.err;
        all += " " + path;
    }
    const std::string good = file("good", TrackBytes::gzip(stream.plainDrawing(R"("version":4)")));
    EXPECT_EQ(run("verify " + good).status, 0);
    // One broken track among good ones is enough for status 1. A file that does not exist gives 2,
    // even beside a good one.
    EXPECT_EQ(run("verify " + good + all).status, 1);
    EXPECT_EQ(run("verify " + good + " '" + dir.path("missing") + "'").status, 2);
}

TEST_F(QuillTrackTest, EncodeWritesATrackFromAScript)
{
    const std::string script = "meta word kite\nmeta wordId 5\nset size 320 480\ncolor 0xFF0000\n"
                               "down 10 10\nwait 160\nmove 20 10\nup\n";
    const std::string scriptFile = file("kite.txt", Bytes(script.begin(), script.end()));
    const std::string out = "'" + dir.path("kite.gz") + "'";
    ASSERT_EQ(run("encode " + scriptFile + " -o " + out).status, 0);
    const Bytes track = dir.read("kite.gz");
    ASSERT_GE(track.size(), 2u);
    EXPECT_EQ(track[0], 0x1f);
    const Result dump = run("dump " + out);
    EXPECT_EQ(dump.status, 0);
    // The wait line accounts for 160 of the 256 ms.
    EXPECT_NE(dump.out.find("t=256ms Move Pen 20 10\n"), std::string::npos) << dump.out;

    const std::string bad = file("bad.txt", Bytes({'m', 'o', 'v', 'e', ' ', 'x', '\n'}));
    const Result error = run("encode " + bad + " -o " + out);
    // A script that cannot be read as commands gives 2, like a usage error, and not the 1 of a
    // broken track.
    EXPECT_EQ(error.status, 2);
    EXPECT_NE(error.err.find("line 1"), std::string::npos);
}

TEST_F(QuillTrackTest, UsageErrorsAndHelp)
{
    // In turn: no command, an unknown command, a command without its file, and encode without an
    // output file.
    EXPECT_EQ(run("").status, 2);
    EXPECT_EQ(run("frobnicate x").status, 2);
    EXPECT_EQ(run("info").status, 2);
    EXPECT_EQ(run("encode only-a-script").status, 2);
    for (const char* command : {"--help", "info --help", "verify --help", "dump --help", "encode --help"}) {
        const Result help = run(command);
        EXPECT_EQ(help.status, 0) << command;
        // Help is looked for on standard output, since asking for it is not an error.
        EXPECT_NE(help.out.find("usage: quill-track"), std::string::npos) << command;
        EXPECT_NE(help.out.find("exit status"), std::string::npos) << command;
    }
}

} // namespace

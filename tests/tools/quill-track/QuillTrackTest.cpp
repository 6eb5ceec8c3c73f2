// The track tool on tracks it did not write (hand-made from the byte layout), and its command
// line as users type it: every row one invocation, its exit status and the first line it prints.

#include "framework/CSMJson.h"
#include "framework/CSMJsonArray.h"
#include "framework/CSMJsonObject.h"
#include "records/TrackIntegrityText.h"
#include "words/WordCheckText.h"

#include "support/ScratchDir.h"
#include "support/ToolRun.h"
#include "support/TrackBytes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Each test gets its own fixture object and so its own scratch folder. Tests put files there, run
// the built tool on them and check its exit status, its output and the files it wrote, so nothing
// passes from one test to the next.
class QuillTrackTest : public ::testing::Test {
protected:
    // The run is given the scratch folder, so arguments can use bare file names. The tool's
    // messages repeat those names, which keeps the expected texts the same wherever the folder
    // lies.
    ToolRun run(const std::string& arguments, const std::string& input = "")
    {
        return ToolRun::run(kTool, arguments, dir.path(""), input);
    }
    std::string file(const std::string& name, const Bytes& bytes)
    {
        dir.write(name, bytes);
        return name;
    }

    // Gives only the 35 bytes of the command stream, with no meta, so each test can wrap it with a
    // version, members and checksum of its own. The dump test spells out what the tool reads from
    // it: eight commands, the last at 144 ms. A change here calls for new lengths and times in the
    // tests below.
    static TrackBytes exampleStream()
    {
        TrackBytes track;
        track.raw({0x01, 0x63, 0x01, 0x00, 0x23, 0x00, 0x00, 0x00, 0x80, 0x00, 0x43, 0x00, 0x00, 0x00, 0x00, 0x01, 0x23, 0x00,
                   0x63, 0x00, 0x0A, 0x00, 0x14, 0x00, 0xA0, 0x02, 0x25, 0x00, 0xE3, 0x00, 0xBC, 0x00, 0x00, 0x00, 0x83});
        return track;
    }
    // A guessing track whose times can be worked out by hand, in ticks of 16 ms. Delay code 0 is
    // followed by one byte, here 20, so the tile moves at 320 ms. Code 3 has no delay bytes, so
    // the next command falls at 320 ms too. Code 1 is followed by two bytes, here 300, so the last
    // command comes 4800 ms later, at 5120 ms.
    static Bytes guessingTrack()
    {
        TrackBytes stream;
        stream.header(0, 0).u8(20).u8(7).u8(2).header(5, 3).header(9, 1).u16(300);
        return stream.plainGuessing(R"("version":1,"word":"CAT","tiles":"CATQWERTYUIOP")");
    }

    const std::string kTool = QUILL_BINARY_DIR "/bin/quill-track";
    ScratchDir dir;
};

TEST_F(QuillTrackTest, InfoDescribesAHandMadeDrawing)
{
    const std::string track = file("drawing.gz", TrackBytes::gzip(exampleStream().plainDrawing(
                                                     R"("version":4,"word":"boat","wordId":12,"locale":"de","width":320,"height":480)")));
    const ToolRun result = run("info --json " + track);
    ASSERT_EQ(result.status, 0) << result.err;
    const auto info = CSMJson::parseJsonStringWithRootObject(result.out);
    EXPECT_EQ(info->getString("file"), "drawing.gz");
    EXPECT_EQ(info->getString("kind"), "drawing");
    EXPECT_TRUE(info->getBool("gzip"));
    EXPECT_EQ(info->getString("word"), "boat");
    EXPECT_EQ(info->getString("locale"), "de");
    EXPECT_EQ(info->getNumber("width"), 320.0);
    // 144 ms is nine ticks of 16 ms, the moment of the closing Pen Up. The stream bytes are
    // counted after inflating and without the meta, so neither the gzip size nor the header
    // members change the 35.
    EXPECT_EQ(info->getNumber("durationMs"), 144.0);
    EXPECT_EQ(info->getNumber("streamBytes"), 35.0);
    EXPECT_EQ(info->getString("checksum"), "holds");
    const auto commands = info->getObject("commands");
    ASSERT_TRUE(commands);
    EXPECT_EQ(commands->getNumber("Move Pen"), 2.0);
    EXPECT_EQ(commands->getNumber("Set Size"), 1.0);
    // Ids are integers, and what the header lacks is null rather than 0 or "".
    EXPECT_NE(result.out.find(R"("wordId":12,)"), std::string::npos) << result.out;
    // The raw text is searched because it shows that the key is written with null and not left
    // out. A track that holds still has its reason key.
    EXPECT_NE(result.out.find(R"("reason":null,)"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(R"("category":null,"categoryId":null,)"), std::string::npos) << result.out;

    const ToolRun text = run("info " + track);
    EXPECT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("checksum:     holds"), std::string::npos) << text.out;
}

// The checksum covers the stream after the meta wherever the reader finds the meta: behind a
// delay of its own or behind another command.
TEST_F(QuillTrackTest, InfoChecksTheStreamAfterAMetaThatIsNotFirstOrHasADelay)
{
    // The checksum depends on the stream and the integrity text only, so one meta text serves all
    // three rows, whatever stands before the stream.
    const TrackBytes stream = exampleStream();
    const std::string meta = R"({"version":4,"width":320,"height":480,"crc":)" + std::to_string(stream.crc()) + "}";
    // The last hex digit of the meta word is the delay code: 0x0200 has code 0 and one delay byte,
    // 0x0202 has code 2 and three, 0x0203 has code 3 and none. delayBytes must agree with
    // metaWord, or the reader would take the wrong bytes for the length that follows.
    const struct {
        const char* name;
        TrackBytes before;
        unsigned metaWord;
        int delayBytes;
    } rows[] = {
        {"meta with a delay byte", TrackBytes(), 0x0200, 1},
        {"meta with three delay bytes", TrackBytes(), 0x0202, 3},
        {"meta after Activate Pen", TrackBytes().header(9, 3), 0x0203, 0},
    };
    for (const auto& row : rows) {
        TrackBytes track = row.before;
        track.u16(row.metaWord);
        for (int i = 0; i < row.delayBytes; ++i) {
            track.u8(2);
        }
        // The length counts the zero byte that ends the meta text, hence the + 1 and the u8(0)
        // after it. Left out of the count, that zero would be read as the start of the stream.
        track.u16(meta.size() + 1).text(meta).u8(0).raw(stream.stream());
        const ToolRun result = run("info --json " + file("track", track.stream()));
        ASSERT_EQ(result.status, 0) << row.name << ": " << result.err;
        const auto info = CSMJson::parseJsonStringWithRootObject(result.out);
        ASSERT_TRUE(info) << result.out;
        EXPECT_TRUE(info->getBool("valid")) << row.name;
        EXPECT_EQ(info->getString("checksum"), "holds") << row.name;
        EXPECT_EQ(info->getNumber("streamBytes"), double(stream.stream().size())) << row.name;
        EXPECT_EQ(info->getNumber("width"), 320.0) << row.name;
    }
}

TEST_F(QuillTrackTest, SeveralFilesGiveOneJsonObjectALine)
{
    // One argument list mixes a good drawing, a guessing track, a drawing with a refused version
    // and a name with no file behind it. A bad entry must not stop the run: each gets its line, in
    // the order asked for.
    const std::string good = file("good", exampleStream().plainDrawing(R"("version":4)"));
    const std::string guess = file("guess", guessingTrack());
    const std::string old = file("old", exampleStream().plainDrawing(R"("version":3)"));
    for (const char* command : {"info", "verify"}) {
        const ToolRun result = run(std::string(command) + " --json " + good + " " + guess + " " + old + " missing");
        // One status covers the whole run. The version 3 track alone gives 1 and a missing file
        // alone gives 2, as the verify rows further down show, and here the 2 wins.
        EXPECT_EQ(result.status, 2) << command;
        std::vector<std::shared_ptr<CSMJsonObject>> lines;
        for (const std::string& line : ToolRun::lines(result.out)) {
            lines.push_back(CSMJson::parseJsonStringWithRootObject(line));
            ASSERT_TRUE(lines.back()) << result.out;
        }
        ASSERT_EQ(lines.size(), 4u) << result.out;
        EXPECT_EQ(lines[0]->getString("file"), "good");
        EXPECT_TRUE(lines[0]->getBool("valid"));
        EXPECT_EQ(lines[1]->getString("kind"), "guessing");
        EXPECT_FALSE(lines[2]->getBool("valid"));
        EXPECT_EQ(lines[2]->getString("reason"), "unsupported or missing version (3)");
        // A file that cannot be opened has an error on its line, where a track that was read and
        // refused has valid and reason.
        EXPECT_EQ(lines[3]->getString("error"), "missing: cannot open: No such file or directory");
    }
}

TEST_F(QuillTrackTest, DumpListsEveryCommandAtItsMoment)
{
    const std::string track = file("drawing", exampleStream().plainDrawing(R"("version":4)"));
    const ToolRun result = run("dump " + track);
    ASSERT_EQ(result.status, 0) << result.err;
    // Each time is the total since the start, not the delay before the command: the first Move Pen
    // comes two ticks after the Pen Down at 80 ms, so it reads 112. Move Pen likewise prints the
    // position reached and not the step, which from 10 20 to 12 25 is 2 5.
    EXPECT_EQ(result.out,
              "t=16ms Drawing Tool 1\n"
              "t=32ms Pen Size 128\n"
              "t=48ms Pen Color 0x000000\n"
              "t=64ms Activate Pen\n"
              "t=80ms Pen Down 10 20\n"
              "t=112ms Move Pen 12 25\n"
              "t=128ms Move Pen 200 25\n"
              "t=144ms Pen Up\n");

    const ToolRun json = run("dump --json " + track);
    ASSERT_EQ(json.status, 0) << json.err;
    const auto dump = CSMJson::parseJsonStringWithRootObject(json.out);
    ASSERT_TRUE(dump);
    const auto commands = dump->getArray("commands");
    ASSERT_TRUE(commands);
    ASSERT_EQ(commands->size(), 8u);
    const auto down = commands->getObject(4);
    EXPECT_EQ(down->getString("command"), "Pen Down");
    EXPECT_EQ(down->getNumber("timeMs"), 80.0);
    EXPECT_EQ(down->getNumber("x"), 10.0);
    EXPECT_EQ(down->getNumber("y"), 20.0);
    EXPECT_EQ(commands->getObject(0)->getNumber("toolId"), 1.0);
}

TEST_F(QuillTrackTest, GuessingTracksAreToldApartByVersion)
{
    const std::string track = file("guess", guessingTrack());
    const ToolRun dump = run("dump " + track);
    // The two kinds share opcode numbers: 9 is Activate Pen in a drawing but prints as Win here,
    // so a dump that mistook the kind would print other names.
    EXPECT_EQ(dump.out, "t=320ms Move Tiles 7 -> 2\nt=320ms Drawing Finished\nt=5120ms Win\n");
    const ToolRun json = run("dump --json " + track);
    EXPECT_NE(json.out.find(R"({"timeMs":320,"command":"Move Tiles","from":7,"to":2})"), std::string::npos) << json.out;
}

TEST_F(QuillTrackTest, EncodeWritesATrackFromAScript)
{
    const std::string script = "meta word kite\nmeta wordId 5\nset size 320 480\ncolor 0xFF0000\n"
                               "down 10 10\nwait 160\nmove 20 10\nup\n";
    file("kite.txt", Bytes(script.begin(), script.end()));
    ASSERT_EQ(run("encode kite.txt -o kite.gz").status, 0);
    const Bytes track = dir.read("kite.gz");
    // The size is asserted first because the next check indexes the bytes. 0x1f is the first of
    // the two bytes that open a gzip file, so without --plain the output is compressed.
    ASSERT_GE(track.size(), 2u);
    EXPECT_EQ(track[0], 0x1f);
    const ToolRun dump = run("dump kite.gz");
    EXPECT_EQ(dump.status, 0);
    EXPECT_NE(dump.out.find("t=256ms Move Pen 20 10\n"), std::string::npos) << dump.out;

    // Standard input and output, never files named "-".
    const ToolRun piped = run("encode - -o -", script);
    ASSERT_EQ(piped.status, 0) << piped.err;
    // The compressed bytes are compared whole, so one script must give the same output each time.
    // A time stamp or file name in the gzip header would break this.
    EXPECT_EQ(Bytes(piped.out.begin(), piped.out.end()), track);
    struct stat info {};
    EXPECT_NE(::stat(dir.path("-").c_str(), &info), 0);
}

// A picture becomes the free drawing's dabs: its commonest colour clears the reference canvas,
// every other pixel is one dab, and one seed always makes the same bytes.
TEST_F(QuillTrackTest, EncodeFromImageMakesDabsOfAPicture)
{
    const std::string picture = QUILL_SOURCE_DIR "/host/fixtures/images/picked.png";
    // No seed is given here, yet the result must equal the one made with seed 1, so 1 acts as the
    // default. Seed 2 has to give other bytes, which shows that the option reaches the result.
    ASSERT_EQ(run("encode --from-image " + picture + " -o a.gz").status, 0);
    ASSERT_EQ(run("encode --from-image " + picture + " --seed 1 -o b.gz").status, 0);
    ASSERT_EQ(run("encode --from-image " + picture + " --seed 2 -o c.gz").status, 0);
    EXPECT_EQ(dir.read("a.gz"), dir.read("b.gz"));
    EXPECT_NE(dir.read("a.gz"), dir.read("c.gz"));
    EXPECT_EQ(run("verify a.gz").status, 0);
    const ToolRun dump = run("dump a.gz");
    EXPECT_EQ(dump.firstLine(), "t=0ms Set Size 320 346");
    EXPECT_NE(dump.out.find("Clear 0xFFFFFF\n"), std::string::npos) << dump.out;
    std::size_t downs = 0;
    for (std::size_t at = dump.out.find("Pen Down"); at != std::string::npos; at = dump.out.find("Pen Down", at + 1)) {
        ++downs;
    }
    EXPECT_EQ(downs, 96u) << "one dab for each of the 96 pixels that are not white";
}

// A line slides the pen at a device's pace: a point every tick, no two more than five pixels
// apart, closing in on the end point in shorter steps and ending exactly on it.
TEST_F(QuillTrackTest, LineEmitsPointsAtADevicesPace)
{
    // From 10 10 to 110 60 is the square root of 100 x 100 + 50 x 50, about 111.8 pixels. At five
    // pixels a step that is 22.4 steps, so at least 23 points, the lowest count accepted at the
    // end.
    const ToolRun encoded = run("encode - -o line.gz", "set size 200 100\ndown 10 10\nline 110 60\nup\n");
    ASSERT_EQ(encoded.status, 0) << encoded.err;
    const ToolRun json = run("dump --json line.gz");
    const auto commands = CSMJson::parseJsonStringWithRootObject(json.out)->getArray("commands");
    ASSERT_TRUE(commands);
    double x = 10.0, y = 10.0, time = 0.0, lastStep = 0.0;
    int moves = 0;
    for (std::size_t i = 0; i < commands->size(); ++i) {
        const auto command = commands->getObject(i);
        if (command->getString("command") != "Move Pen") {
            continue;
        }
        const double step = std::hypot(command->getNumber("x") - x, command->getNumber("y") - y);
        // The half pixel over five leaves room for points rounded to whole pixels. A step of zero
        // would be a tick spent on a point already reached.
        EXPECT_LE(step, 5.5) << i;
        EXPECT_GT(step, 0.0) << i;
        // The first move has no earlier move to be timed against: time is still its starting 0,
        // and the check would prove nothing about the pace.
        if (moves > 0) {
            EXPECT_GE(command->getNumber("timeMs") - time, 16.0) << i;
        }
        x = command->getNumber("x");
        y = command->getNumber("y");
        time = command->getNumber("timeMs");
        lastStep = step;
        ++moves;
    }
    EXPECT_EQ(x, 110.0);
    EXPECT_EQ(y, 60.0);
    EXPECT_LT(lastStep, 2.0);
    EXPECT_GE(moves, 23);
}

// Prepares good and broken tracks, then runs a table of command lines against them. A row holds
// the arguments, the standard input, the exit status and the first line printed. In these rows
// status 1 means that the track was read but is not fit for the command, and 2 that the tool
// cannot work with the command line, file, picture or script.
TEST_F(QuillTrackTest, CommandLinesAnswerWithTheirStatusAndFirstLine)
{
    const TrackBytes stream = exampleStream();
    const Bytes plain = stream.plainDrawing(R"("version":4)");
    file("good.gz", TrackBytes::gzip(plain));
    file("plain", plain);
    const Bytes gz = TrackBytes::gzip(plain);
    file("cut.gz", Bytes(gz.begin(), gz.begin() + static_cast<long>(gz.size() / 2)));
    // One byte less leaves the last command incomplete. The crc in the meta no longer matches
    // either, yet the expected reason is the truncation, so a cut has to be reported ahead of a
    // checksum mismatch.
    file("cutplain", Bytes(plain.begin(), plain.end() - 1));
    // With no crc there is no checksum to fail, so only the incomplete last command can give this
    // track away. It is cut before it is compressed: the gzip data is whole, and the offset in the
    // message counts bytes of the inflated track.
    const Bytes unchecked = stream.plainDrawing(R"("version":4)", false);
    file("cutunchecked.gz", TrackBytes::gzip(Bytes(unchecked.begin(), unchecked.end() - 1)));
    const std::string uncheckedCutAt = std::to_string(unchecked.size() - 1);
    Bytes changed = plain;
    // Flips one bit of a byte inside the stream. The commands still read to their end, so the
    // checksum is all that shows the change. Another byte might break a command and bring a
    // different reason.
    changed[changed.size() - 5] ^= 0x01;
    file("changed", changed);
    TrackBytes badDelay = stream;
    // The delay code 9 is one the reader refuses. The command is added before plainDrawing works
    // out the crc, so the checksum matches and the delay code is the one thing wrong.
    badDelay.header(4, 9);
    file("delay", badDelay.plainDrawing(R"("version":4)"));
    file("old", stream.plainDrawing(R"("version":3)"));
    file("noise", Bytes(500, 0xA5));
    file("empty", Bytes());
    file("guess", guessingTrack());
    // A real file named "-" with ten zero bytes. The row that verifies "-" gets the good gzip
    // track on standard input and must report that one, which it could not do by opening this
    // file.
    file("-", Bytes(10, 0x00));
    ::mkdir(dir.path("folder").c_str(), 0755);
    const std::string cutAt = std::to_string(plain.size() - 1);

    ToolRun::expectRows(kTool, dir.path(""), {
        // Usage.
        {"", "", 2, "quill-track: no command given"},
        {"frobnicate x", "", 2, "quill-track: unknown command frobnicate"},
        {"--help", "", 0, "usage: quill-track COMMAND [OPTIONS] FILE..."},
        {"info --help", "", 0, "usage: quill-track info [--json] FILE..."},
        {"verify -h", "", 0, "usage: quill-track verify [--json] FILE..."},
        {"dump --help", "", 0, "usage: quill-track dump [--json] FILE"},
        {"encode --help", "", 0, "usage: quill-track encode [--plain] [--unchecked] SCRIPT -o FILE"},
        {"render --help", "", 0, "usage: quill-track render TRACK -o PICTURE.png [OPTIONS]"},
        {"info", "", 2, "quill-track info: no track named"},
        {"info --frob good.gz", "", 2, "quill-track info: unknown option --frob"},
        {"info --json=yes good.gz", "", 2, "quill-track info: option --json takes no value"},
        {"dump good.gz plain", "", 2, "quill-track dump: dump reads one track"},
        {"encode x.txt", "", 2, "quill-track encode: no output named (-o FILE)"},
        {"encode x.txt -o", "", 2, "quill-track encode: option -o needs a value"},
        {"encode --from-image good.gz -o x.gz", "", 2, "good.gz: not a PNG picture that can be read"},
        {"encode --from-image missing.png -o x.gz", "", 2, "missing.png: not a PNG picture that can be read"},
        {"encode --from-image folder -o x.gz", "", 2, "folder: is a folder, not a file"},
        {"encode --from-image - -o x.gz", "", 2, "--from-image reads a picture file, not standard input"},
        {"encode --from-image p.png kite.txt -o x.gz", "", 2, "quill-track encode: --from-image takes no script"},
        {"encode --from-image p.png --seed ten -o x.gz", "", 2,
         "quill-track encode: --seed takes a whole number from 0 to 2147483647"},
        {"encode --from-image p.png --seed 2147483648 -o x.gz", "", 2,
         "quill-track encode: --seed takes a whole number from 0 to 2147483647"},
        {"encode kite.txt --seed 3 -o x.gz", "", 2, "quill-track encode: --seed goes with --from-image"},
        {"encode --unchecked --from-image p.png -o x.gz", "", 2, "quill-track encode: --unchecked goes with a script"},
        {"encode --from-image p.png", "", 2, "quill-track encode: no output named (-o FILE)"},
        {"render good.gz", "", 2, "quill-track render: no output named (-o, --frames or --gif)"},
        {"render good.gz --fps=500 -o x.png", "", 2, "quill-track render: --fps takes a number from 1 to 240"},
        {"render good.gz -o x.bmp", "", 2, "quill-track render: x.bmp: pictures are written as .png, .jpg or .jpeg"},
        {"render good.gz --frames -", "", 2, "quill-track render: --frames names a folder, not standard output"},
        {"render good.gz --assets nowhere -o x.png", "", 2, "quill-track render: --assets nowhere: no such folder"},
        // Files that are not there or not files; "-" is standard input, whatever lies in the folder.
        {"verify missing.gz", "", 2, "missing.gz: cannot open: No such file or directory"},
        {"verify folder", "", 2, "folder: is a folder, not a file"},
        {"verify -", std::string(gz.begin(), gz.end()), 0, "standard input: ok (drawing)"},
        {"render guess -o x.png", "", 1, "guess: a guessing track: render draws drawing tracks"},
        // Tracks, each broken one with its own reason.
        {"verify good.gz plain guess", "", 0, "good.gz: ok (drawing)"},
        {"verify empty", "", 1, "empty: empty file"},
        {"verify cutplain", "", 1, "cutplain: truncated at byte " + cutAt + ": the last command is cut short"},
        {"verify cutunchecked.gz", "", 1,
         "cutunchecked.gz: truncated at byte " + uncheckedCutAt + " of the inflated track: the last command is cut short"},
        {"verify changed", "", 1, "changed: checksum mismatch"},
        {"verify old", "", 1, "old: unsupported or missing version (3)"},
        {"verify delay", "", 1, "delay: invalid delay code in the command stream"},
        {"verify noise", "", 1, "noise: no meta command at the start: not a drawing or guessing track"},
        {"dump cutplain", "", 1, "cutplain: truncated at byte " + cutAt + ": the last command is cut short"},
        {"render old -o x.png", "", 1, "old: unsupported or missing version (3)"},
        // Scripts: what a device never writes is refused with the line and the reason.
        {"encode - -o x.gz", "", 2, "standard input: empty input"},
        {"encode folder -o x.gz", "", 2, "folder: is a folder, not a file"},
        {"encode - -o x.gz", "# only a comment\nmeta word kite\n", 2, "standard input: the script has no drawing commands"},
        {"encode - -o x.gz", "down 1 1\nmove 40000 1\n", 2,
         "standard input: line 2: coordinate 40000 is outside the 16-bit range (-32768 to 32767): \"move 40000 1\""},
        {"encode - -o x.gz", "down -30000 0\nmove 30000 0\n", 2,
         "standard input: line 2: the step from -30000 0 is longer than a 16-bit step can carry (32767 pixels): "
         "\"move 30000 0\""},
        {"encode - -o x.gz", "down nan 1\n", 2, "standard input: line 1: \"nan\" is not a finite number: \"down nan 1\""},
        {"encode - -o x.gz", "wait 10\ndown 1 inf\n", 2,
         "standard input: line 2: \"inf\" is not a finite number: \"down 1 inf\""},
        {"encode - -o x.gz", "tool 5\n", 2,
         "standard input: line 1: tool 5 is not in the catalogue (1, 2, 3, 4, 10, 11, 12): \"tool 5\""},
        {"encode - -o x.gz", "size 15\n", 2, "standard input: line 1: size 15 is not a whole number from 16 to 960: \"size 15\""},
        {"encode - -o x.gz", "size 961\n", 2, "standard input: line 1: size 961 is not a whole number from 16 to 960: \"size 961\""},
        {"encode - -o x.gz", "color 0x1000000\n", 2,
         "standard input: line 1: colour 0x1000000 has more than 24 bits (0xRRGGBB): \"color 0x1000000\""},
        {"encode - -o x.gz", "set size 0 10\n", 2, "standard input: line 1: a canvas side is outside 1 to 65535: \"set size 0 10\""},
        {"encode - -o x.gz", "meta version 3\n", 2, "standard input: line 1: the recorder writes \"version\" itself: \"meta version 3\""},
        {"encode - -o x.gz", "meta crc 0\n", 2, "standard input: line 1: the recorder writes \"crc\" itself: \"meta crc 0\""},
        {"encode - -o x.gz", "line 5 5\n", 2,
         "standard input: line 1: line draws within a stroke: put the pen down first: \"line 5 5\""},
        {"encode - -o x.gz", "down 1 1 1\n", 2, "standard input: line 1: unexpected \"1\" after the command: \"down 1 1 1\""},
        {"encode - -o x.gz", "jump 1 1\n", 2, "standard input: line 1: unknown command \"jump\": \"jump 1 1\""},
        {"encode --unchecked - -o x.gz", "tool 5\nsize 4000\ndown 1 1\nup\n", 0, ""},
        {"encode - -o folder", "down 1 1\nup\n", 2, "folder: cannot write: Is a directory"},
    });
    // A gzip track cut short says how far it inflates, which differs with zlib's block sizes.
    const ToolRun cut = run("verify cut.gz");
    EXPECT_EQ(cut.status, 1);
    // rfind with position 0 can match only at the very start, so a result of 0 means "starts
    // with". The byte count that follows is not compared; the next check looks only for the words
    // after it.
    EXPECT_EQ(cut.firstLine().rfind("cut.gz: truncated gzip stream: the data ends after ", 0), 0u) << cut.err;
    EXPECT_NE(cut.firstLine().find(" bytes inflate"), std::string::npos) << cut.err;
}

TEST_F(QuillTrackTest, VersionShowsTheBuildAndFingerprintsOfItsSharedSettings)
{
    const ToolRun track = run("--version");
    ASSERT_EQ(track.status, 0);
    EXPECT_EQ(track.firstLine(), std::string("quill-track ") + QUILL_PROJECT_VERSION);
    // Keeps what follows the first line. With no newline at all, npos + 1 wraps to 0 and the whole
    // output is kept, which then fails the check of how the settings begin.
    const std::string settings = track.out.substr(track.out.find('\n') + 1);
    EXPECT_EQ(settings.rfind("shared build settings: track integrity text ", 0), 0u) << settings;
    EXPECT_EQ(settings.find(QUILL_TRACK_INTEGRITY_TEXT), std::string::npos);
    EXPECT_EQ(settings.find(kWordCheckText), std::string::npos);
    // Every tool of one build shows the same settings.
    for (const char* tool : {QUILL_WORDS_TOOL, QUILL_ASSETS_TOOL}) {
        const ToolRun other = ToolRun::run(tool, "--version", dir.path(""));
        EXPECT_EQ(other.status, 0) << tool;
        // Only the text after the first line is compared, since that line carries the tool's own
        // name, as quill-track's does above.
        EXPECT_EQ(other.out.substr(other.out.find('\n') + 1), settings) << tool;
    }
}

} // namespace

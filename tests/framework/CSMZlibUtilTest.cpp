/*
 * Checks gzip packing and unpacking against independent witnesses: round trips, zlib called
 * directly, Python's zlib and the gzip command. Tests build repeatable input with trackLike, pack
 * it with deflated, then inflate, cut, damage or compare the bytes. The deflater tests take that
 * one-shot result as the reference and drive begin, write and finish in pieces. Several refused
 * calls get an output that already holds bytes, so that a partial write would show.
 */
#include "framework/CSMZlibUtil.h"
#include "framework/CSMGzipDeflater.h"

#include "support/ScratchDir.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Bytes that compress about as well as a drawing track: short big-endian records of small
// moves with a few absolute positions and pauses, plus a little text.
Bytes trackLike(std::size_t size, unsigned seed)
{
    // The standard fixes the sequence of mt19937 for a given seed, and the remainders below keep
    // it so; the library's distributions could differ between platforms and change the test data.
    std::mt19937 random(seed);
    const std::string meta = "{\"version\":2,\"width\":768,\"height\":1024,\"crc\":0}";
    Bytes out(meta.begin(), meta.end());
    int x = 300;
    int y = 400;
    while (out.size() < size) {
        const unsigned kind = random() % 16;
        if (kind == 0) {
            x = static_cast<int>(random() % 768);
            y = static_cast<int>(random() % 1024);
            out.insert(out.end(), {0x01, static_cast<unsigned char>(x >> 8), static_cast<unsigned char>(x),
                                   static_cast<unsigned char>(y >> 8), static_cast<unsigned char>(y)});
        } else if (kind == 1) {
            out.insert(out.end(), {0x03, static_cast<unsigned char>(random() % 8)});
        } else {
            // Initializers in braces are evaluated from left to right, so the two random numbers
            // land in the record in a fixed order.
            out.insert(out.end(), {0x02, static_cast<unsigned char>(random() % 7), static_cast<unsigned char>(random() % 7)});
        }
    }
    // The loop may overshoot by part of a record, which is cut here. Sizes below the 47 bytes of
    // text skip the loop: size 1 leaves just the opening brace and size 0 an empty vector.
    out.resize(size);
    return out;
}

Bytes deflated(const Bytes& input, int level = CSMZlibUtil::kDefaultLevel)
{
    Bytes out;
    // A fatal ASSERT needs a function returning void, so a failure is noted here and whatever was
    // produced is still returned.
    EXPECT_TRUE(CSMZlibUtil::deflateData(input.data(), input.size(), out, level));
    return out;
}

// Runs a shell command; the tools it calls (python3, gzip) are installed with the build's packages.
void run(const std::string& command)
{
    // The fatal failure ends this helper alone; the calling test goes on to its next statement.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(CSMZlibUtilTest, RoundTripsAtEveryLevel)
{
    const Bytes input = trackLike(60000, 1);
    // Level -1 asks zlib for its default and 0 stores without compressing, so both ends of the
    // accepted range are covered.
    for (int level = -1; level <= 9; ++level) {
        const Bytes packed = deflated(input, level);
        // A gzip header of 10 bytes and a trailer of 8 make 18 the least a complete stream can
        // have.
        ASSERT_GE(packed.size(), 18u);
        EXPECT_EQ(packed[0], 0x1f);
        EXPECT_EQ(packed[1], 0x8b);
        Bytes back;
        ASSERT_TRUE(CSMZlibUtil::inflateData(packed.data(), packed.size(), back)) << "level " << level;
        EXPECT_EQ(back, input) << "level " << level;
    }
}

TEST(CSMZlibUtilTest, RoundTripsEdgeSizesIntoBothContainers)
{
    // For size 0 the vector's data pointer may be null, so packing must accept a zero length with
    // any pointer. The three sizes around 16384 catch a mistake of one byte at that boundary.
    for (std::size_t size : {0u, 1u, 16383u, 16384u, 16385u, 1000000u}) {
        const Bytes input = trackLike(size, 2);
        std::vector<char> packed;
        ASSERT_TRUE(CSMZlibUtil::deflateData(input.data(), input.size(), packed));
        std::vector<char> back;
        ASSERT_TRUE(CSMZlibUtil::inflateData(packed.data(), packed.size(), back)) << size;
        EXPECT_EQ(Bytes(back.begin(), back.end()), input) << size;
    }
}

// The size in the gzip trailer is only a hint. Bytes after the stream hide it, as do lies in a
// stream whose trailer is never reached; the buffer then grows through many passes.
TEST(CSMZlibUtilTest, InflatesOutputsFarLargerThanTheInput)
{
    const Bytes input(3u * 1024 * 1024, 'a');
    Bytes packed = deflated(input, 9);
    // Confirms the premise of the test: 3145728 bytes must pack into fewer than 31458, so a buffer
    // sized from the input has to grow many times.
    ASSERT_LT(packed.size() * 100, input.size());
    Bytes back;
    ASSERT_TRUE(CSMZlibUtil::inflateData(packed.data(), packed.size(), back));
    EXPECT_EQ(back, input);

    // Taken as the little-endian length that ends a gzip stream, these bytes claim 0, 16 and
    // 4294967295 instead of 3145728. A wrong claim must neither cut the result short nor make the
    // call fail.
    for (const Bytes& trailing : {Bytes{0, 0, 0, 0}, Bytes{0x10, 0, 0, 0}, Bytes{0xff, 0xff, 0xff, 0xff}}) {
        Bytes followed = packed;
        followed.insert(followed.end(), trailing.begin(), trailing.end());
        back.clear();
        ASSERT_TRUE(CSMZlibUtil::inflateData(followed.data(), followed.size(), back));
        EXPECT_EQ(back, input);
    }
}

TEST(CSMZlibUtilTest, OutputCapIsExactAndLeavesTheOutputUntouched)
{
    const Bytes input = trackLike(40000, 3);
    const Bytes packed = deflated(input);
    struct Case {
        std::size_t cap;
        bool ok;
    };
    const Case cases[] = {
        {input.size(), true},      // ends exactly at the cap
        {input.size() + 1, true},
        {input.size() - 1, false},
        {16384, false},
        {0, false},
    };
    for (const Case& c : cases) {
        // The two old bytes tell a refused call that kept its output from one that cleared it or
        // left a partial result.
        Bytes out = {9, 9};
        EXPECT_EQ(CSMZlibUtil::inflateData(packed.data(), packed.size(), out, c.cap), c.ok) << "cap " << c.cap;
        EXPECT_EQ(out, c.ok ? input : Bytes({9, 9})) << "cap " << c.cap;
    }

    const Bytes nothing = deflated(Bytes());
    Bytes out = {9};
    // An empty stream needs no room, so a cap of 0 is enough. The call succeeds and replaces the
    // old byte with nothing.
    EXPECT_TRUE(CSMZlibUtil::inflateData(nothing.data(), nothing.size(), out, 0));
    EXPECT_TRUE(out.empty());
}

// A small bomb: 64 MiB of zeros packed into a few dozen KiB must stop at the default cap.
TEST(CSMZlibUtilTest, DefaultCapStopsABomb)
{
    const Bytes zeros(64u * 1024 * 1024, 0);
    const Bytes bomb = deflated(zeros, 9);
    // Deflate reaches at most about 1032 to 1, so 67108864 zeros need roughly 65000 bytes; the
    // bound leaves some slack.
    ASSERT_LT(bomb.size(), 100000u);
    Bytes out;
    EXPECT_FALSE(CSMZlibUtil::inflateData(bomb.data(), bomb.size(), out));
    EXPECT_TRUE(out.empty());
    // The same bytes unpack once the caller raises the cap to the true size, which shows that the
    // refusal above came from the cap and not from the stream.
    EXPECT_TRUE(CSMZlibUtil::inflateData(bomb.data(), bomb.size(), out, zeros.size()));
    EXPECT_EQ(out.size(), zeros.size());
}

TEST(CSMZlibUtilTest, EveryTruncationFails)
{
    const Bytes input = trackLike(20000, 4);
    const Bytes packed = deflated(input);
    // The last cuts fall inside the trailer, where the data has been decoded in full but the
    // checksum or length is incomplete. Those must fail too, and without handing out the decoded
    // bytes.
    for (std::size_t cut = 0; cut < packed.size(); ++cut) {
        Bytes out;
        ASSERT_FALSE(CSMZlibUtil::inflateData(packed.data(), cut, out)) << "cut at " << cut;
        ASSERT_TRUE(out.empty());
    }
}

TEST(CSMZlibUtilTest, RefusesWhatIsNotAnIntactGzipStream)
{
    const Bytes input = trackLike(5000, 5);

    // The same data with a zlib wrapper and without any wrapper.
    auto wrapped = [&](int windowBits) {
        z_stream stream = {};
        EXPECT_EQ(deflateInit2(&stream, 6, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY), Z_OK);
        // The bound depends on the wrapper and settings, so it is asked for after initialisation.
        // With that much room a single deflate call with Z_FINISH reaches the end of the stream.
        Bytes out(deflateBound(&stream, input.size()));
        stream.next_in = const_cast<unsigned char*>(input.data());
        stream.avail_in = static_cast<uInt>(input.size());
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
        out.resize(stream.total_out);
        deflateEnd(&stream);
        return out;
    };
    Bytes badCrc = deflated(input);
    // The trailer holds the CRC and then the length, four bytes each with the lowest first. Eight
    // bytes from the end is therefore the lowest byte of the CRC.
    badCrc[badCrc.size() - 8] ^= 0x01;
    Bytes badSize = deflated(input);
    // The last byte is the highest of the length, so the stored 5000 becomes 5000 + 16777216 =
    // 16782216 while data and CRC stay correct.
    badSize[badSize.size() - 1] ^= 0x01;
    Bytes badBody = deflated(input);
    // A damaged body may still decode to something; then the checksum has to give it away.
    badBody[badBody.size() / 2] ^= 0xff;

    const std::pair<const char*, Bytes> cases[] = {
        {"zlib stream", wrapped(15)},
        {"raw deflate", wrapped(-15)},
        {"plain text", Bytes(input.begin(), input.begin() + 100)},
        {"damaged CRC", badCrc},
        {"damaged length", badSize},
        {"damaged body", badBody},
    };
    for (const auto& [name, bytes] : cases) {
        Bytes out = {7};
        EXPECT_FALSE(CSMZlibUtil::inflateData(bytes.data(), bytes.size(), out)) << name;
        EXPECT_EQ(out, Bytes({7})) << name;
    }
    Bytes out;
    // No input is a failure and not an empty result, since even empty data packs into a stream
    // with header and trailer.
    EXPECT_FALSE(CSMZlibUtil::inflateData(nullptr, 0, out));
}

TEST(CSMZlibUtilTest, ReadsOnlyTheFirstMember)
{
    const Bytes first = trackLike(3000, 6);
    Bytes twoMembers = deflated(first);
    const Bytes second = deflated(trackLike(3000, 7));
    // The gzip format allows members to follow one another, and the gzip command would unpack
    // both. Here reading ends after the first, and the bytes behind it cause no failure.
    twoMembers.insert(twoMembers.end(), second.begin(), second.end());
    Bytes out;
    ASSERT_TRUE(CSMZlibUtil::inflateData(twoMembers.data(), twoMembers.size(), out));
    EXPECT_EQ(out, first);
}

TEST(CSMZlibUtilTest, RefusesLevelsOutsideZlibsRange)
{
    const Bytes input = trackLike(100, 8);
    // These are the direct neighbours of the accepted range -1 to 9.
    for (int level : {-2, 10}) {
        Bytes out = {1};
        EXPECT_FALSE(CSMZlibUtil::deflateData(input.data(), input.size(), out, level)) << level;
        EXPECT_EQ(out, Bytes({1}));
    }
}

// Python's zlib with window bits 31 and memory level 9 is the reference for the exact bytes.
TEST(CSMZlibUtilTest, DeflateMatchesPythonZlibByteForByte)
{
    ScratchDir dir;
    for (int level : {-1, 1, 9}) {
        // The seed varies with the level. For -1 the cast wraps around, and 9 + 4294967295 gives
        // 8; levels 1 and 9 give 10 and 18.
        const Bytes input = trackLike(150000, 9 + static_cast<unsigned>(level));
        dir.write("input.bin", input);
        // Window bits 31 are the largest window, 15, plus 16 to ask for a gzip wrapper. Equal
        // bytes also require that Python uses a zlib making the same matching choices as the one
        // linked here.
        run("python3 -c \"import sys, zlib; d = open(sys.argv[1], 'rb').read(); "
            "c = zlib.compressobj(int(sys.argv[3]), zlib.DEFLATED, 31, 9); "
            "open(sys.argv[2], 'wb').write(c.compress(d) + c.flush())\" '"
            + dir.path("input.bin") + "' '" + dir.path("expected.gz") + "' " + std::to_string(level));
        EXPECT_EQ(deflated(input, level), dir.read("expected.gz")) << "level " << level;
    }
}

// gzip's own files carry a file name and a time stamp in the header; both are skipped.
TEST(CSMZlibUtilTest, InflatesFilesOfTheGzipCommand)
{
    ScratchDir dir;
    const Bytes input = trackLike(70000, 10);
    dir.write("track.bin", input);
    // The -k option keeps track.bin, which the next command reads again. That command uses -n to
    // leave name and time out, so both forms of header are tried.
    run("gzip -k -9 '" + dir.path("track.bin") + "'");
    run("gzip -c -n '" + dir.path("track.bin") + "' > '" + dir.path("plain.gz") + "'");
    for (const char* name : {"track.bin.gz", "plain.gz"}) {
        const Bytes packed = dir.read(name);
        Bytes out;
        ASSERT_TRUE(CSMZlibUtil::inflateData(packed.data(), packed.size(), out)) << name;
        EXPECT_EQ(out, input) << name;
    }
    const Bytes ours = deflated(input);
    dir.write("ours.gz", ours);
    // The opposite direction: gzip unpacks our stream and checks its CRC and length without
    // writing a file.
    run("gzip -t '" + dir.path("ours.gz") + "'");
}


// Fed in pieces without flushing, zlib emits the same stream as for the whole input: the sliced
// save of a drawing relies on it to write exactly the submitted track.
TEST(CSMGzipDeflaterTest, AnySlicingGivesTheOneShotBytes)
{
    struct Input {
        const char* what;
        Bytes bytes;
    };
    const std::vector<Input> inputs = {
        {"empty", {}},
        {"short", trackLike(100, 3)},
        {"a track at the ink limit", trackLike(300 * 1024, 4)},
        {"random bytes", [] {
             std::mt19937 random(5);
             Bytes out(70000);
             for (unsigned char& byte : out) {
                 byte = static_cast<unsigned char>(random());
             }
             return out;
         }()},
    };
    // The last size, 1048576, exceeds the largest input of 307200 bytes, so it covers the case of
    // a single write.
    const std::vector<std::size_t> slices = {1, 7, 258, 262, 4096, 8192, 16384, 32768, 65537, 1 << 20};
    for (const Input& input : inputs) {
        for (int level : {CSMZlibUtil::kDefaultLevel, 1, 9}) {
            const Bytes whole = deflated(input.bytes, level);
            for (std::size_t slice : slices) {
                // Single bytes are tried on the small inputs alone; the largest would take 307200
                // writes for each of six combinations of level and expected size.
                if (slice == 1 && input.bytes.size() > 10000) {
                    continue;
                }
                // The expected size must not influence the bytes, so the true size and 0 have to
                // give the same stream.
                for (std::size_t expected : {input.bytes.size(), std::size_t(0)}) {
                    CSMGzipDeflater deflater;
                    ASSERT_TRUE(deflater.begin(expected, level));
                    // The final piece may be short: 100 bytes in slices of 7 are 14 full pieces
                    // and one of 2. Empty input makes no write at all, so finish directly after
                    // begin must still give a complete gzip stream.
                    for (std::size_t at = 0; at < input.bytes.size(); at += slice) {
                        ASSERT_TRUE(deflater.write(input.bytes.data() + at, std::min(slice, input.bytes.size() - at)));
                        ASSERT_TRUE(deflater.isOpen());
                    }
                    ASSERT_TRUE(deflater.finish());
                    EXPECT_FALSE(deflater.isOpen());
                    EXPECT_EQ(deflater.getOutput(), whole)
                        << input.what << ", level " << level << ", slices of " << slice << ", expected " << expected;
                }
            }
        }
    }
}

TEST(CSMGzipDeflaterTest, RefusesStepsWithoutAStreamAndStartsAfreshOnBegin)
{
    CSMGzipDeflater deflater;
    EXPECT_FALSE(deflater.write("ab", 2));
    EXPECT_FALSE(deflater.finish());
    // A refused level leaves no stream open, just as if begin had not been called.
    EXPECT_FALSE(deflater.begin(10, 10));
    EXPECT_FALSE(deflater.begin(10, -2));
    EXPECT_FALSE(deflater.isOpen());

    const Bytes input = trackLike(20000, 6);
    ASSERT_TRUE(deflater.begin(input.size()));
    ASSERT_TRUE(deflater.write(input.data(), 5000));
    EXPECT_FALSE(deflater.write(nullptr, 3)) << "a missing piece drops the stream";
    EXPECT_FALSE(deflater.isOpen());
    EXPECT_TRUE(deflater.getOutput().empty());

    ASSERT_TRUE(deflater.begin(input.size()));
    ASSERT_TRUE(deflater.write(input.data(), 5000));
    ASSERT_TRUE(deflater.begin(input.size())) << "begin drops the stream in progress";
    ASSERT_TRUE(deflater.write(input.data(), input.size()));
    ASSERT_TRUE(deflater.finish());
    // Equality with the one-shot bytes proves that the 5000 bytes written before the second begin
    // left no trace.
    EXPECT_EQ(deflater.getOutput(), deflated(input));
    EXPECT_FALSE(deflater.write(input.data(), 1)) << "a finished stream takes no more input";

    ASSERT_TRUE(deflater.begin(input.size()));
    ASSERT_TRUE(deflater.write(input.data(), 5000));
    // After reset the deflater behaves as before any begin: it is not open, and finish is refused
    // instead of closing the half-written stream.
    deflater.reset();
    EXPECT_FALSE(deflater.isOpen());
    EXPECT_FALSE(deflater.finish());
}

} // namespace

// Real tracks cut short and mutated in thousands of ways: every one must load, play and end
// without crashing, with work bounded by its size and memory bounded by the reader's cap.
// Run under AddressSanitizer in CI (make test-sanitize).

#include "records/DrawingParser.h"
#include "records/DrawingRecorder.h"
#include "records/GuessingParser.h"
#include "records/GuessingRecorder.h"

#include "support/DrawingScript.h"
#include "support/RecordingBridge.h"
#include "support/TrackBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Records a short drawing with a wide mix of commands, to be cut and mutated by the tests. It has
// twelve strokes with changing tools, sizes and ids, and two of them erase.
Bytes recordedDrawingStream()
{
    DrawingRecorder recorder;
    DrawingScript draw(recorder);
    recorder.startRecording();
    draw.size(320, 480);
    for (int stroke = 0; stroke < 12; ++stroke) {
        draw.tool(1 + stroke % 4).color(0x102030u * stroke).penSize(16 << (stroke % 5)).visualId(stroke % 2 ? "ink" : "");
        draw.type(stroke % 5 == 2 ? DrawingCommandType::ERASER : DrawingCommandType::ACTIVATE_PEN);
        draw.down(10.0f * stroke, 20);
        for (int i = 0; i < 8; ++i) {
            // Waits cycle through 0, 1 and 2 ticks. The first move repeats the Pen Down position
            // and later ones reach further each time, x growing by 3, 9, 15 and so on, so the step
            // sizes vary.
            draw.wait(i % 3).move(10.0f * stroke + i * i * 3, 20.0f + i * 40);
        }
        draw.up();
        // One Trash after the seventh stroke, with five strokes behind it, gives readToLastTrash
        // something to find and something to replay.
        if (stroke == 6) {
            draw.type(DrawingCommandType::TRASH).clear(0xFFFFFF);
        }
    }
    // The stream belongs to the local recorder, so its bytes are copied before that goes out of
    // scope.
    const ByteArray& stream = recorder.getStream();
    return Bytes(stream.getBuffer(), stream.getBuffer() + stream.getSize());
}

// Plays a track every way a screen can; the number of commands is bounded by the bytes.
void playDrawing(const Bytes& track)
{
    DrawingParser parser;
    parser.setData(track);
    // A command takes at least its two-byte header, so half the bytes limits their number; the 2
    // leaves room for the meta's size and the end marker. 100 bytes give 52. The parser's own
    // buffer is measured, since a compressed track unpacks to more than was passed in.
    const std::size_t bound = static_cast<std::size_t>(parser.getBuffer().getSize()) / 2 + 2;
    ASSERT_LE(static_cast<std::size_t>(parser.getBuffer().getSize()), DrawingParser::kMaxPlainTrackSize);
    const double duration = parser.getDrawingTimeInMS();
    // Mutated delays can add up to any total, which must still not come out negative.
    ASSERT_GE(duration, 0.0);
    std::vector<std::shared_ptr<DrawingCommand>> out;
    std::size_t steps = 0;
    // Timed and forced steps alternate, beginning with a timed one. The counter keeps a stuck
    // reader from hanging the test; that playback really ends is asserted in the second pass.
    while (parser.getIsPlaying() && parser.getIsValid() && steps++ <= bound) {
        parser.step(0.5f, out, steps % 2 == 0);
    }
    ASSERT_LE(out.size(), bound + 1);
    // The second pass reads the same track one command per call, where time plays no part, so the
    // bound on calls is strict.
    parser.reset();
    for (std::size_t i = 0; i <= bound && parser.getIsPlaying() && parser.getIsValid(); ++i) {
        parser.readNextCommand(out);
    }
    ASSERT_FALSE(parser.getIsPlaying() && parser.getIsValid()) << "one command per call must reach the end";
    // Called with the reader already at its end or stopped by an error, a state that seeking has
    // to cope with as well.
    parser.readToLastTrash();
    out.clear();
    parser.step(0.0f, out, true);
    ASSERT_LE(out.size(), bound + 1);
}

void playGuess(const Bytes& track)
{
    GuessingParser parser;
    parser.setData(track);
    // As for drawings, two header bytes per command limit the count, here measured on the track as
    // passed in.
    const std::size_t bound = track.size() / 2 + 2;
    std::vector<std::shared_ptr<GuessingCommand>> out;
    for (std::size_t steps = 0; steps <= bound && parser.getIsPlaying() && parser.getIsValid(); ++steps) {
        parser.step(0.5f, out, steps % 2 == 0);
    }
    ASSERT_LE(out.size(), bound);
    // The text is not looked at; building it walks the damaged track once more and must not crash.
    parser.description();
}

// Everything a track delivers, END_OF_DRAWING left out.
std::vector<DrawingCommand> deliveries(const Bytes& track)
{
    DrawingParser parser;
    parser.setData(track);
    std::vector<std::shared_ptr<DrawingCommand>> out;
    // A forced step of a drawing has no limit on commands, so one call takes the whole track. A
    // track that was refused gives an empty list, which the truncation test relies on.
    parser.step(0.0f, out, true);
    std::vector<DrawingCommand> commands;
    for (const auto& command : out) {
        if (command->type != DrawingCommandType::END_OF_DRAWING) {
            commands.push_back(*command);
        }
    }
    return commands;
}

// Works on its own copy and makes one to four edits, each overwriting, flipping a bit of,
// inserting or removing one byte. The generator is passed by reference, so successive calls give
// different damage while a fixed seed repeats the whole series.
Bytes mutate(Bytes bytes, std::mt19937& random)
{
    const int edits = std::uniform_int_distribution<int>(1, 4)(random);
    // The size changes between edits, so the position is drawn anew each time. An emptied track
    // ends the loop, as size() - 1 would wrap around to a huge index.
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random);
        switch (random() % 4) {
        case 0: bytes[at] = static_cast<unsigned char>(random()); break;
        case 1: bytes[at] ^= static_cast<unsigned char>(1u << (random() % 8)); break;
        case 2: bytes.insert(bytes.begin() + static_cast<long>(at), static_cast<unsigned char>(random())); break;
        default: bytes.erase(bytes.begin() + static_cast<long>(at)); break;
        }
    }
    return bytes;
}

TEST(HostileTrackTest, TruncatedDrawingTracksNeverDeliverACutCommand)
{
    RecordingBridge host;
    TrackBytes stream;
    stream.raw(recordedDrawingStream());
    const Bytes plain = stream.plainDrawing(R"("version":4,"width":320,"height":480)", false);
    const Bytes gzip = TrackBytes::gzip(plain);
    const std::vector<DrawingCommand> whole = deliveries(plain);
    ASSERT_GT(whole.size(), 100u);
    // The stream is the last part of the track, so taking its length off the total gives the
    // offset where the meta ends. A shorter cut has an incomplete meta and must deliver nothing.
    const std::size_t streamStart = plain.size() - stream.stream().size();
    // Both ends are included: the empty track and the uncut one.
    for (std::size_t length = 0; length <= plain.size(); ++length) {
        const Bytes cut(plain.begin(), plain.begin() + static_cast<long>(length));
        playDrawing(cut);
        const std::vector<DrawingCommand> part = deliveries(cut);
        if (length < streamStart) {
            EXPECT_TRUE(part.empty()) << length;
            continue;
        }
        // What a cut track delivers is a prefix of the whole, and the cut command is not in it.
        ASSERT_LE(part.size(), whole.size()) << length;
        for (std::size_t i = 0; i < part.size(); ++i) {
            ASSERT_EQ(part[i].type, whole[i].type) << length << " at " << i;
            ASSERT_EQ(part[i].x, whole[i].x) << length << " at " << i;
            ASSERT_EQ(part[i].y, whole[i].y) << length << " at " << i;
            ASSERT_EQ(part[i].visualId, whole[i].visualId) << length << " at " << i;
        }
        // Without this, a reader that delivered nothing at all would pass the prefix check at
        // every length.
        if (length == plain.size()) {
            EXPECT_EQ(part.size(), whole.size());
        }
    }
    // Cuts in the compressed form are only played, not compared.
    for (std::size_t length = 0; length <= gzip.size(); ++length) {
        playDrawing(Bytes(gzip.begin(), gzip.begin() + static_cast<long>(length)));
    }
}

TEST(HostileTrackTest, MutatedDrawingTracksPlayToAnEnd)
{
    RecordingBridge host;
    const Bytes stream = recordedDrawingStream();
    // A fixed seed, so a failing track comes up again at the same iteration.
    std::mt19937 random(7);
    for (int i = 0; i < 3000; ++i) {
        TrackBytes mutated;
        mutated.raw(mutate(stream, random));
        // With crc 0 the checks pass, so the mutations reach the command reader.
        const Bytes plain = mutated.plainDrawing(R"("version":4,"width":320,"height":480)", false);
        // Every third track is damaged once more as a whole, so the meta and framing are hit too.
        // The other two keep these intact, which leaves the damage to the command reader.
        playDrawing(i % 3 == 0 ? mutate(plain, random) : plain);
        if (i % 10 == 0) {
            // Here the compressed bytes are damaged, so that unpacking has to survive as well.
            playDrawing(mutate(TrackBytes::gzip(plain), random));
        }
    }
}

TEST(HostileTrackTest, TruncatedAndMutatedGuessingTracksPlayToAnEnd)
{
    GuessingRecorder recorder;
    recorder.startRecording(1.5f);
    recorder.recordMetaData("word", "HOUSE");
    for (int i = 0; i < 200; ++i) {
        // The kinds run through 0 to 9, and the operands are set for all of them whether or not
        // the kind writes them.
        GuessingCommand command(i % 10);
        command.from = i % 17;
        command.to = (i * 3) % 17;
        command.bombValue = i;
        command.shuffleSeed = 1000u + i;
        recorder.update(0.016f * (i % 5));
        recorder.recordCommand(&command);
    }
    TrackBytes stream;
    stream.raw(Bytes(recorder.getStream().getBuffer(), recorder.getStream().getBuffer() + recorder.getStream().getSize()));
    const Bytes plain = stream.plainGuessing(R"("version":1,"word":"HOUSE")", false);
    for (std::size_t length = 0; length <= plain.size(); ++length) {
        playGuess(Bytes(plain.begin(), plain.begin() + static_cast<long>(length)));
    }
    std::mt19937 random(11);
    for (int i = 0; i < 3000; ++i) {
        // The mutations fall on the whole track, so some of them hit the meta and the framing and
        // not the commands.
        playGuess(mutate(plain, random));
    }
}

// Each step's deliveries at the frame length `seconds`, until the end.
std::vector<std::size_t> perStep(const Bytes& track, float seconds)
{
    DrawingParser parser;
    parser.setData(track);
    std::vector<std::size_t> counts;
    std::vector<std::shared_ptr<DrawingCommand>> out;
    // There is no limit on the number of steps, so seconds has to be above zero for paced playback
    // to reach its end.
    while (parser.getIsPlaying() && parser.getIsValid()) {
        out.clear();
        parser.step(seconds, out, false);
        counts.push_back(out.size());
    }
    return counts;
}

TEST(HostileTrackTest, AStepReadsABoundedNumberOfCommandsHoweverTheDelaysRead)
{
    RecordingBridge host;
    constexpr int kFlood = 5000;
    // Pen moves with an explicit delay of zero ticks: all due in the first frame.
    TrackBytes moves;
    moves.header(DrawingCommandType::PEN_DOWN, 0).u8(0).s16(10).s16(10);
    for (int i = 0; i < kFlood; ++i) {
        // x swings between 7 and 10 while y grows by one a move, so a lost, doubled or swapped
        // command shows up in the positions compared below.
        moves.header(DrawingCommandType::MOVE_PEN_8, 0).u8(0).s8(i % 2 ? 3 : -3).s8(1);
    }
    const Bytes flood = moves.plainDrawing(R"("version":4,"width":320,"height":480)");
    const std::vector<std::size_t> counts = perStep(flood, 1.0f / 60.0f);
    std::size_t total = 0;
    for (std::size_t count : counts) {
        EXPECT_LE(count, DrawingParser::kMaxCommandsPerStep + 1) << "the size and at most the cap of commands";
        total += count;
    }
    // The flood has to be spread out: fewer steps than this would mean that some step went over
    // the limit.
    EXPECT_GE(counts.size(), std::size_t(kFlood) / DrawingParser::kMaxCommandsPerStep);
    const std::vector<DrawingCommand> all = deliveries(flood);
    // deliveries leaves out the end marker, which perStep counts, hence the one more.
    EXPECT_EQ(total, all.size() + 1) << "every command still arrives, and the end";

    // Capped steps hand over the same commands in the same order as one uncapped step.
    DrawingParser paced;
    paced.setData(flood);
    std::vector<std::shared_ptr<DrawingCommand>> out;
    while (paced.getIsPlaying()) {
        paced.step(1.0f / 60.0f, out, false);
    }
    ASSERT_EQ(out.size(), all.size() + 1);
    for (std::size_t i = 0; i < all.size(); ++i) {
        ASSERT_EQ(out[i]->type, all[i].type) << i;
        ASSERT_EQ(out[i]->x, all[i].x) << i;
        ASSERT_EQ(out[i]->y, all[i].y) << i;
    }

    // Commands that deliver nothing (a JSON command acts on nothing) are bounded as well: the
    // first frame does not read through all of them to the Pen Down behind.
    TrackBytes silent;
    const std::string json = R"({"id":1})";
    for (int i = 0; i < kFlood; ++i) {
        // The length of 9 covers the 8 characters of text and the closing zero byte.
        silent.header(DrawingCommandType::JSON_OBJECT, 0).u8(0).u16(json.size() + 1).text(json).u8(0);
    }
    silent.header(DrawingCommandType::PEN_DOWN, 0).u8(0).s16(10).s16(10);
    DrawingParser reader;
    reader.setData(silent.plainDrawing(R"("version":4,"width":320,"height":480)"));
    ASSERT_TRUE(reader.getIsValid());
    const int end = reader.getBuffer().getSize();
    out.clear();
    reader.step(1.0f / 60.0f, out, false);
    // Nothing is delivered here, so counting deliveries would not stop the reader. The position
    // shows that commands read count toward the limit too.
    EXPECT_LT(reader.getBuffer().getPosition(), end / 2);
    EXPECT_TRUE(reader.getIsPlaying());
}

TEST(HostileTrackTest, RecordedTracksNeverReachTheCapSoTheirPacingStays)
{
    RecordingBridge host;
    TrackBytes recorded;
    recorded.raw(recordedDrawingStream());
    std::vector<Bytes> tracks = {recorded.plainDrawing(R"("version":4,"width":320,"height":480)")};
    for (const char* name : {"house.gz", "sunrise.gz", "sunrise.plain", "example.plain"}) {
        std::ifstream in(std::string(QUILL_SOURCE_DIR) + "/fuzz/corpus/fuzz_drawing_parser/" + name, std::ios::binary);
        tracks.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that cannot be opened reads as empty, so this also catches a missing one.
        ASSERT_FALSE(tracks.back().empty()) << name;
    }
    // A frame of the screen, and the guessing screen's burst when it catches up.
    for (const Bytes& track : tracks) {
        for (float seconds : {1.0f / 60.0f, 0.16f}) {
            std::size_t most = 0;
            for (std::size_t count : perStep(track, seconds)) {
                most = std::max(most, count);
            }
            // A track that was refused would give no steps at all and pass the upper limit for
            // nothing.
            EXPECT_GT(most, 0u);
            // Strictly below, because a step that reached the limit may have left due commands for
            // the next one.
            EXPECT_LT(most, DrawingParser::kMaxCommandsPerStep) << "a step of " << seconds << " s";
        }
    }
}

} // namespace

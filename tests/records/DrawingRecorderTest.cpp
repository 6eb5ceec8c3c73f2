/*
 * Checks the bytes DrawingRecorder writes for scripted drawing commands, and the track, meta,
 * snapshots and ink limit it derives from them. A DrawingScript feeds the recorder, and streamOf
 * copies the stream out so it can be compared byte by byte. Commands count only between
 * startRecording and stopRecording. Tool settings are held back until a Pen Down, so the expected
 * bytes often begin with settings that the script never mentions.
 */
#include "records/DrawingRecorder.h"

#include "framework/CSMJson.h"
#include "framework/CSMJsonObject.h"
#include "gameboard/GameboardModel.h"
#include "model/ViewMetrics.h"
#include "records/DrawingRecorderState.h"
#include "support/DrawingScript.h"
#include "support/RecordingBridge.h"
#include "support/TrackBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Returns a copy, because the recorder's own buffer changes with later commands while tests go on
// comparing the earlier bytes.
Bytes streamOf(const DrawingRecorder& recorder)
{
    const ByteArray& stream = recorder.getStream();
    return Bytes(stream.getBuffer(), stream.getBuffer() + stream.getSize());
}

// The screen size is static and shared with other tests in the program, so TearDown puts it back
// to zero. SetUp runs after the members are built, which means the recorder is constructed before
// the size is set. The script refers to the recorder and has to be declared after it.
class DrawingRecorderTest : public ::testing::Test {
protected:
    void SetUp() override { ViewMetrics::_size = {320.0f, 480.0f}; }
    void TearDown() override { ViewMetrics::_size = {0.0f, 0.0f}; }

    RecordingBridge host;
    DrawingRecorder recorder;
    DrawingScript draw{recorder};
};

TEST_F(DrawingRecorderTest, TwoStrokeExampleIsByteExact)
{
    recorder.startRecording();
    draw.tool(1).down(10, 20).wait(2).move(12, 25).move(200, 25).up();
    // The pen size of 128 and the colour 0 are defaults, written out because the first stroke has
    // to state every setting. A low part of 3 in a header means no delay byte follows; 0 means one
    // does.
    EXPECT_EQ(streamOf(recorder), Bytes({0x01, 0x63, 0x01,                          // Drawing Tool 1
                                         0x00, 0x23, 0x00, 0x00, 0x00, 0x80,        // Pen Size 128
                                         0x00, 0x43, 0x00, 0x00, 0x00, 0x00,        // Pen Color 0
                                         0x01, 0x23,                                // Activate Pen
                                         0x00, 0x63, 0x00, 0x0A, 0x00, 0x14,        // Pen Down 10, 20
                                         0x00, 0xA0, 0x02, 0x25,                    // Move 4 (+2, +5) after 2 ticks
                                         0x00, 0xE3, 0x00, 0xBC, 0x00, 0x00,        // Move 16 (+188, 0)
                                         0x00, 0x83}));                             // Pen Up
    // Five matches the scripted commands, with the wait left out, and not the eight commands in
    // the stream.
    EXPECT_EQ(recorder.getCommandCount(), 5);
}

TEST_F(DrawingRecorderTest, SetSizeWritesUnsignedSidesAndTheMeta)
{
    recorder.startRecording();
    draw.size(768.9f, 1024.0f);
    // The fraction of 768.9 is dropped, giving 0x0300, and the meta below gets the same whole
    // number.
    EXPECT_EQ(streamOf(recorder), Bytes({0x00, 0x03, 0x03, 0x00, 0x04, 0x00}));
    EXPECT_EQ(recorder.getMeta()->getNumber("width"), 768.0);
    EXPECT_EQ(recorder.getMeta()->getNumber("height"), 1024.0);
    EXPECT_EQ(recorder.getMeta()->getNumber("version"), 4.0);
}

TEST_F(DrawingRecorderTest, MovesUseTheSmallestDeltaForm)
{
    struct Case {
        int dx, dy;
        Bytes bytes;
    };
    // The short form takes deltas from -6 to 7 and the middle form from -126 to 127, a little less
    // than 4 and 8 signed bits could hold. Both axes must fit, so -7 on one axis moves the pair to
    // the next form. For 70000, 70000 - 65536 = 4464, which is 0x1170.
    const std::vector<Case> cases = {
        {-6, 7, {0x00, 0xA3, 0xA7}},
        {-7, 0, {0x00, 0xC3, 0xF9, 0x00}},
        {7, -6, {0x00, 0xA3, 0x7A}},
        {127, 0, {0x00, 0xC3, 0x7F, 0x00}},
        {128, 0, {0x00, 0xE3, 0x00, 0x80, 0x00, 0x00}},
        {0, -126, {0x00, 0xC3, 0x00, 0x82}},
        {0, -127, {0x00, 0xE3, 0x00, 0x00, 0xFF, 0x81}},
        {70000, 0, {0x00, 0xE3, 0x11, 0x70, 0x00, 0x00}},  // beyond 16 bits: the low 16 bits
    };
    for (const Case& c : cases) {
        recorder.startRecording();
        draw.down(1000, 1000);
        // Marks the end of the settings and the Pen Down, so that only the bytes of the move are
        // compared.
        const std::size_t before = recorder.getStream().getSize();
        draw.move(1000.0f + c.dx, 1000.0f + c.dy);
        const Bytes all = streamOf(recorder);
        EXPECT_EQ(Bytes(all.begin() + static_cast<long>(before), all.end()), c.bytes) << c.dx << ", " << c.dy;
        recorder.stopRecording();
    }
}

TEST_F(DrawingRecorderTest, DelaysAreCappedAt62TicksAndWaitForTheFirstStroke)
{
    recorder.startRecording();
    // The second wait is 312 ticks, about five seconds, and is written as 62 ticks, which is 992
    // ms.
    draw.wait(100).down(0, 0).up().wait(5 * 1000 / 16).down(0, 0);
    // The first Pen Down starts at byte 17, after the tool (3 bytes), pen size (6), colour (6) and
    // Activate Pen (2).
    const Bytes stream = streamOf(recorder);
    // The first stroke is never delayed; the second one's Pen Down carries the capped pause.
    EXPECT_EQ(Bytes(stream.begin() + 17, stream.begin() + 23), Bytes({0x00, 0x63, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(Bytes(stream.end() - 7, stream.end()), Bytes({0x00, 0x60, 62, 0x00, 0x00, 0x00, 0x00}));
}

TEST_F(DrawingRecorderTest, ToolSettingsAreWrittenLazilyAtPenDown)
{
    recorder.startRecording();
    draw.down(0, 0).up();
    const std::size_t afterFirst = recorder.getStream().getSize();
    // Only the last of the three colours reaches the stream. The pen size equals the one already
    // written, so it adds nothing.
    draw.color(0xFF0000).color(0x00FF00).color(0x0000FF).penSize(128).down(0, 0);
    const Bytes stream = streamOf(recorder);
    EXPECT_EQ(Bytes(stream.begin() + static_cast<long>(afterFirst), stream.end()),
              Bytes({0x00, 0x43, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x63, 0x00, 0x00, 0x00, 0x00}));
}

TEST_F(DrawingRecorderTest, TrashRestatesSettingsWithoutMovingTheDelayBase)
{
    recorder.startRecording();
    draw.down(0, 0).up().wait(3).type(DrawingCommandType::TRASH).wait(2).down(0, 0);
    const Bytes stream = streamOf(recorder);
    // The first stroke with its settings takes 23 bytes and its Pen Up 2, so the Trash begins at
    // byte 25.
    const Bytes tail(stream.begin() + 25, stream.end());
    // The tool's delay of 5 is the 3 ticks before the Trash plus the 2 after it. Had the Trash
    // become the new base, it would be 2.
    EXPECT_EQ(tail, Bytes({0x01, 0x40, 3,                                   // Trash after 3 ticks
                           0x01, 0x60, 5, 0x01,                             // Drawing Tool, 5 ticks after Pen Up
                           0x00, 0x23, 0x00, 0x00, 0x00, 0x80,              // Pen Size
                           0x00, 0x43, 0x00, 0x00, 0x00, 0x00,              // Pen Color
                           0x01, 0x23,                                      // Activate Pen
                           0x00, 0x63, 0x00, 0x00, 0x00, 0x00}));
}

TEST_F(DrawingRecorderTest, EraserAndVisualIdAreWrittenWithTheNextStroke)
{
    recorder.startRecording();
    draw.visualId("chalk").type(DrawingCommandType::ERASER).down(0, 0);
    const Bytes stream = streamOf(recorder);
    const Bytes head(stream.begin(), stream.begin() + 11);
    // The identifier is written between the tool and the pen size, and ends with a zero byte.
    EXPECT_EQ(head, Bytes({0x01, 0x63, 0x01, 0x01, 0xA3, 'c', 'h', 'a', 'l', 'k', 0x00}));
    // The eraser header stands where Activate Pen would be: 11 bytes so far, plus 6 for the pen
    // size and 6 for the colour, make 23.
    EXPECT_EQ(Bytes(stream.begin() + 23, stream.begin() + 25), Bytes({0x01, 0x03}));  // Eraser
}

// The format ends an identifier at its zero byte and readers keep at most 255 bytes of it, so
// the writer never writes more than a reader will read back.
TEST_F(DrawingRecorderTest, VisualIdIsWrittenUpToItsZeroByteAndTheReadersCap)
{
    struct Case {
        std::string id;
        std::string written;
    };
    const std::vector<Case> cases = {
        {std::string("chalk\0dust", 10), "chalk"},
        {std::string(300, 'v'), std::string(DrawingRecorder::kMaxVisualIdLength, 'v')},
        {std::string(255, 'w'), std::string(255, 'w')},
    };
    for (const Case& c : cases) {
        recorder.startRecording();
        draw.visualId(c.id).down(0, 0);
        const Bytes stream = streamOf(recorder);
        Bytes expected = {0x01, 0x63, 0x01, 0x01, 0xA3};
        expected.insert(expected.end(), c.written.begin(), c.written.end());
        expected.push_back(0x00);
        // Finding the Pen Size header right behind the zero byte shows that no left-over
        // identifier bytes were written.
        expected.insert(expected.end(), {0x00, 0x23});  // Pen Size follows at once
        // Guards the iterator arithmetic below, which would run past the end of a shorter stream.
        ASSERT_GE(stream.size(), expected.size());
        EXPECT_EQ(Bytes(stream.begin(), stream.begin() + static_cast<long>(expected.size())), expected) << c.id.size();
        recorder.stopRecording();
    }
}

TEST_F(DrawingRecorderTest, CommandsOutsideRecordingAndEarlyClearAreDropped)
{
    draw.down(1, 1);
    recorder.startRecording();
    // Before the first stroke there is nothing to clear, so the command leaves no content; the
    // same Clear after a Pen Down is written.
    draw.clear(0xFFFFFF);
    EXPECT_FALSE(recorder.hasDrawingContent());
    draw.down(0, 0).clear(0xFFFFFF);
    const Bytes stream = streamOf(recorder);
    EXPECT_EQ(Bytes(stream.end() - 6, stream.end()), Bytes({0x01, 0x83, 0x00, 0xFF, 0xFF, 0xFF}));
    recorder.stopRecording();
    draw.up();
    EXPECT_EQ(streamOf(recorder), stream);
}

TEST_F(DrawingRecorderTest, SubmittedTrackIsGzipOfMetaAndStreamAndRepeatable)
{
    recorder.startRecording();
    const Bytes first = recorder.getDrawingForSubmit();
    // Building the track for submission must not use up or alter the recording, so a second call
    // gives equal bytes.
    EXPECT_EQ(first, recorder.getDrawingForSubmit());
    const Bytes plain = TrackBytes::gunzip(first);
    ASSERT_GE(plain.size(), 5u);
    EXPECT_EQ(plain[0], 0x02);
    EXPECT_EQ(plain[1], 0x03);
    // The length is stored high byte first and includes the zero byte that ends the JSON text,
    // which is why the parse below leaves out the last byte.
    const std::size_t length = (plain[2] << 8) | plain[3];
    ASSERT_EQ(plain.size(), 4 + length);  // an empty stream follows the meta
    EXPECT_EQ(plain.back(), 0);
    const auto meta = CSMJson::parseJsonStringWithRootObject(std::string(plain.begin() + 4, plain.end() - 1));
    EXPECT_EQ(meta->getNumber("version"), 4.0);
    // The checksum covers the command stream and not the meta, so here it equals that of an empty
    // TrackBytes.
    EXPECT_EQ(meta->getNumber("crc"), static_cast<double>(TrackBytes().crc()));

    // Recording carries on after a submission, and the next track includes the new stroke.
    draw.down(5, 5);
    const Bytes second = TrackBytes::gunzip(recorder.getDrawingForSubmit());
    EXPECT_EQ(Bytes(second.end() - 6, second.end()), Bytes({0x00, 0x63, 0x00, 0x05, 0x00, 0x05}));
}

TEST_F(DrawingRecorderTest, TrackThatCannotBeFramedIsEmpty)
{
    recorder.startRecording();
    // The meta's length field has 16 bits and reaches 65535 at most. A longer meta gives an empty
    // result, not a track with a wrong length.
    recorder.recordMetaData("word", std::string(70000, 'a'));
    EXPECT_TRUE(recorder.getDrawingForSubmit().empty());
}

TEST_F(DrawingRecorderTest, RestoredSnapshotRestatesToolSettings)
{
    recorder.startRecording();
    draw.down(3, 4).wait(1).move(5, 6).up();
    const auto snapshot = recorder.getCurrentState();
    const Bytes saved = streamOf(recorder);
    draw.wait(4).down(100, 100).move(120, 130).up();
    // Has to take the stream back to the saved bytes and also restore the pen position, which the
    // next Pen Down depends on.
    recorder.restoreRecorderState(snapshot.get());
    EXPECT_EQ(streamOf(recorder), saved);
    draw.down(5, 6);
    const Bytes stream = streamOf(recorder);
    const Bytes tail(stream.begin() + static_cast<long>(saved.size()), stream.end());
    // All settings are written again although none changed. Pen Down holds a delta from the last
    // pen position: the snapshot ended at 5, 6, so going down there gives 0, 0. Measured from the
    // undone stroke's end at 120, 130 it would be -115, -124.
    EXPECT_EQ(tail, Bytes({0x01, 0x63, 0x01, 0x00, 0x23, 0x00, 0x00, 0x00, 0x80, 0x00, 0x43, 0x00, 0x00, 0x00,
                           0x00, 0x01, 0x23, 0x00, 0x63, 0x00, 0x00, 0x00, 0x00}));
}

TEST_F(DrawingRecorderTest, InkLimitComesFromTheStateAndScreenKey)
{
    struct Case {
        int state;
        float width, height;
        int kilobytes;
        const char* key;
        int bytes;
    };
    // The limit is the host's kilobytes times 1024, so 200 gives 204800. Zero or a negative value
    // falls back to 150 KB, which is 153600 bytes. The largest int would overflow when multiplied,
    // so it is clamped first. The large screens in the table use the iPad keys in either
    // orientation.
    const std::vector<Case> cases = {
        {GameboardModel::STATE_MATCH_WORD_SELECT, 320, 480, 0, "values.inkLimit.game", 153600},
        {GameboardModel::STATE_MATCH_WORD_SELECT, 320, 480, 200, "values.inkLimit.game", 204800},
        {GameboardModel::STATE_FREE_DRAW, 320, 480, 300, "values.inkLimit.freeDraw", 307200},
        {GameboardModel::STATE_DAILY_DRAW, 320, 480, 100, "values.inkLimit.dailyDraw", 102400},
        {GameboardModel::STATE_MATCH_WORD_SELECT, 1024, 768, 250, "values.inkLimit.gameiPad", 256000},
        {GameboardModel::STATE_FREE_DRAW, 768, 1024, 250, "values.inkLimit.freeDrawiPad", 256000},
        {GameboardModel::STATE_DAILY_DRAW, 1024, 1366, 0, "values.inkLimit.dailyDrawiPad", 153600},
        // Host values that are not a size in kilobytes: none, or clamped far below overflow.
        {GameboardModel::STATE_MATCH_WORD_SELECT, 320, 480, -5, "values.inkLimit.game", 153600},
        {GameboardModel::STATE_MATCH_WORD_SELECT, 320, 480, 0x7FFFFFFF, "values.inkLimit.game",
         DrawingProcessor::kMaxInkLimitKB * 1024},
    };
    for (const Case& c : cases) {
        ViewMetrics::_size = {c.width, c.height};
        // The answer has to be in place before the state is set, so that it is there whenever the
        // recorder asks for the limit.
        host.answer("getRuntimeModelIntForKey", {c.key}, c.kilobytes);
        recorder.setGameState(c.state);
        EXPECT_EQ(recorder.getMaxBufferSize(), c.bytes) << c.key;
        // Stops the test if the host was never asked, because the next line dereferences this
        // pointer.
        ASSERT_NE(host.last("getRuntimeModelIntForKey"), nullptr);
        EXPECT_EQ(host.last("getRuntimeModelIntForKey")->arguments.at(0), c.key);
    }
}

TEST_F(DrawingRecorderTest, UsageIsMeasuredAgainstTheRaisedLimit)
{
    host.answer("getRuntimeModelIntForKey", {"values.inkLimit.game"}, 1);
    recorder.startRecording();
    for (int i = 0; i < 100; ++i) {
        draw.down(0, 0).move(200, 200).up();
    }
    const int length = recorder.getStream().getSize();
    // The result is a fraction of the limit, where 1.0 means full, despite the name. Raising the
    // capacity moves the limit from 1024 to 2048 bytes and leaves the recorded length as it is, so
    // the fraction halves.
    EXPECT_FLOAT_EQ(recorder.getUsagePercentage(), length / 1024.0f);
    recorder.increaseRecorderCapacity();
    EXPECT_FLOAT_EQ(recorder.getUsagePercentage(), length / 2048.0f);
}

} // namespace

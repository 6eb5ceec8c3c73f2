// The undo history and the auto-recovery files: how far back undo reaches, what a new stroke does
// to redo, that undo and redo return the recorder to the same bytes, what each operation posts,
// when a save is written, and which save files are offered again.

#include "records/DrawingAutoRecovery.h"
#include "records/DrawingHistoryModel.h"
#include "records/DrawingParser.h"
#include "records/DrawingRecorder.h"

#include "framework/FileManager.h"
#include "platform/engine/NotificationCenter.h"
#include "support/DrawingScript.h"
#include "support/RecordingBridge.h"
#include "support/ScratchDir.h"
#include "support/TrackBytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Copies the recorded bytes, so that they can be compared after the recorder has moved on.
Bytes streamOf(const DrawingRecorder& recorder)
{
    const ByteArray& stream = recorder.getStream();
    return Bytes(stream.getBuffer(), stream.getBuffer() + stream.getSize());
}

// Counts the history's change posts.
class ChangeCounter {
public:
    // Registers under its own address, and the callback holds that same address. The destructor
    // therefore has to unregister before the object is gone.
    ChangeCounter()
    {
        engine::NotificationCenter::sharedNotificationCenter()->addObserver(
            this, "GameboardNotification_DrawingHistoryChange", [this](void* payload) {
                EXPECT_EQ(payload, nullptr);
                ++posts;
            });
    }
    ~ChangeCounter() { engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    // Returns the posts since the last call and starts again at zero, so each check covers only
    // what happened in between.
    int take()
    {
        const int n = posts;
        posts = 0;
        return n;
    }

private:
    int posts = 0;
};

// A recorder drawing strokes, with a history step after each Pen Up as the drawing turn keeps it.
class HistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        recorder.startRecording();
        // Step 0 is the empty canvas. Without it the first stroke would have nothing to be undone
        // to. It also posts a change, which tests discard with take() before they count.
        addStep(0);
    }
    // Pairs a number with the recorder's state at this moment. The tests use the stroke number, so
    // a returned step tells which stroke it follows.
    void addStep(int bufferIndex)
    {
        history->addStep(std::make_shared<DrawingHistoryStep>(bufferIndex, recorder.getCurrentState()));
    }
    // Each number draws at its own place, so no two strokes record the same bytes: stroke 2 goes
    // from 20,10 to 25,40.
    void stroke(int n)
    {
        draw.down(10.0f * n, 10).move(10.0f * n + 5, 40).up();
        addStep(n);
    }
    // The history only hands out a step; the recorder changes when the caller restores that step's
    // state. A failed assertion leaves this helper but not the test that called it.
    void returnTo(const DrawingHistoryModel::Step& step)
    {
        ASSERT_TRUE(step);
        recorder.restoreRecorderState(step->state.get());
    }

    RecordingBridge host;
    DrawingRecorder recorder;
    // Draws into the recorder, which must be declared before it.
    DrawingScript draw{recorder};
    std::unique_ptr<DrawingHistoryModel> history = DrawingHistoryModel::create();
    ChangeCounter changes;
};

TEST_F(HistoryTest, SevenStrokesAllowFiveUndosTheSixthFindsNothing)
{
    for (int n = 1; n <= 7; ++n) {
        stroke(n);
    }
    // Steps 0 to 7 were added, but only the current one and five before it are kept, so steps 0
    // and 1 are out of reach.
    EXPECT_EQ(history->getUndoCount(), 5);
    changes.take();
    std::vector<int> indices;
    for (int i = 0; i < 5; ++i) {
        const DrawingHistoryModel::Step step = history->getUndoStep();
        ASSERT_TRUE(step);
        indices.push_back(step->bufferIndex);
    }
    // Undo returns the step to go back to, not the one being undone: from step 7 the first answer
    // is 6.
    EXPECT_EQ(indices, (std::vector<int>{6, 5, 4, 3, 2}));
    EXPECT_EQ(changes.take(), 5);
    EXPECT_FALSE(history->getUndoStep());
    EXPECT_EQ(changes.take(), 0) << "an undo that finds nothing posts nothing";
    EXPECT_EQ(history->getUndoCount(), 0);
    EXPECT_EQ(history->getRedoCount(), 5);
    EXPECT_EQ(history->getCurrentStep()->bufferIndex, 2);
}

TEST_F(HistoryTest, UndoThenANewStrokeEmptiesRedo)
{
    stroke(1);
    stroke(2);
    // Moves from step 2 to step 1 and leaves step 2 to redo.
    history->getUndoStep();
    ASSERT_EQ(history->getRedoCount(), 1);
    changes.take();
    stroke(3);
    // Adding the step and dropping the redo steps count as one change together.
    EXPECT_EQ(changes.take(), 1);
    EXPECT_EQ(history->getRedoCount(), 0);
    EXPECT_FALSE(history->getRedoStep());
    EXPECT_EQ(changes.take(), 0);
    // Step 3 took the place of step 2, so steps 1 and 0 remain to be undone to.
    EXPECT_EQ(history->getUndoCount(), 2);
}

TEST_F(HistoryTest, UndoAndRedoReturnTheRecorderToTheSameBytes)
{
    // The stream just after the recording started, which three undos must restore exactly.
    const Bytes empty = streamOf(recorder);
    stroke(1);
    const Bytes one = streamOf(recorder);
    stroke(2);
    stroke(3);
    const Bytes three = streamOf(recorder);

    returnTo(history->getUndoStep());
    returnTo(history->getUndoStep());
    EXPECT_EQ(streamOf(recorder), one);
    EXPECT_EQ(history->getCurrentStep()->bufferIndex, 1);
    returnTo(history->getRedoStep());
    returnTo(history->getRedoStep());
    EXPECT_EQ(streamOf(recorder), three);
    EXPECT_EQ(history->getCurrentStep()->bufferIndex, 3);

    // Undo right after the first stroke returns to the empty canvas and the empty track.
    returnTo(history->getUndoStep());
    returnTo(history->getUndoStep());
    returnTo(history->getUndoStep());
    EXPECT_EQ(streamOf(recorder), empty);
    EXPECT_EQ(history->getCurrentStep()->bufferIndex, 0);

    // A stroke drawn after an undo continues the restored track and replays as a whole.
    draw.down(50, 50).move(60, 60).up();
    DrawingParser parser;
    // The parser takes the track in the form in which it is submitted.
    parser.setData(recorder.getDrawingForSubmit());
    ASSERT_TRUE(parser.getIsValid());
    std::vector<std::shared_ptr<DrawingCommand>> out;
    parser.step(0, out, true);
    int downs = 0;
    for (const auto& command : out) {
        downs += command->type == DrawingCommandType::PEN_DOWN ? 1 : 0;
    }
    // Only the new stroke is left; the three undone ones must not reappear in the track.
    EXPECT_EQ(downs, 1);
}

TEST_F(HistoryTest, EveryChangePostsOnceAndClearEmptiesEverything)
{
    // Discards the post caused by step 0 in SetUp.
    changes.take();
    stroke(1);
    EXPECT_EQ(changes.take(), 1);
    history->getUndoStep();
    EXPECT_EQ(changes.take(), 1);
    history->getRedoStep();
    EXPECT_EQ(changes.take(), 1);
    history->clearHistory();
    EXPECT_EQ(changes.take(), 1);
    EXPECT_EQ(history->getUndoCount(), 0);
    EXPECT_EQ(history->getRedoCount(), 0);
    // After clearing there is no current step either, not even the empty canvas.
    EXPECT_FALSE(history->getCurrentStep());
    EXPECT_FALSE(history->getUndoStep());
    EXPECT_FALSE(history->getRedoStep());
    EXPECT_EQ(DrawingHistoryModel::getMaxSteps(), 5);
}

// --- Auto-recovery

class AutoRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Save paths are built from this prefix, so it points into the scratch directory. The
        // setting is static and outlives the fixture, which is why TearDown resets it.
        FileManager::setWritablePath(dir.prefix());
        recorder.startRecording();
        draw.size(320, 480).down(10, 20).move(40, 80).up();
        recovery.setDrawingRecorder(&recorder);
        recovery.setDrawingId("freedraw", 0);
    }
    void TearDown() override { FileManager::setWritablePath(""); }

    // Counts the writes handed to the recording host. Tests that need a save file on disk put it
    // there themselves.
    std::size_t saves() const { return host.count("writeDataToDiskAsync"); }

    ScratchDir dir;
    RecordingBridge host;
    DrawingRecorder recorder;
    DrawingScript draw{recorder};
    DrawingAutoRecovery recovery;
};

TEST_F(AutoRecoveryTest, SaveHandsTheSubmittedTrackToTheHostUnderItsPath)
{
    EXPECT_EQ(recovery.getPath(), dir.prefix() + "ar-freedraw-0.bin");
    EXPECT_EQ(DrawingAutoRecovery::getPath("m100", 7), dir.prefix() + "ar-m100-7.bin");
    ASSERT_TRUE(recovery.save());
    const RecordedCall* write = host.last("writeDataToDiskAsync");
    ASSERT_NE(write, nullptr);
    EXPECT_EQ(write->arguments, (std::vector<std::string>{dir.prefix() + "ar-freedraw-0.bin"}));
    // The host receives the same bytes that would be submitted, so packing an unchanged drawing
    // twice has to give the same result.
    EXPECT_EQ(write->bytes, recorder.getDrawingForSubmit());

    // Needs no instance, and the deletion goes through the host just as a write does.
    DrawingAutoRecovery::deleteAutosave("m100", 7);
    EXPECT_EQ(host.last("deleteFromDiskAsync")->arguments, (std::vector<std::string>{dir.prefix() + "ar-m100-7.bin"}));
}

TEST_F(AutoRecoveryTest, ATrackThatCannotBePackedIsNeverSaved)
{
    // A meta text too long for its command makes the recorder's track empty.
    recorder.recordMetaData("word", std::string(70000, 'x'));
    ASSERT_TRUE(recorder.getDrawingForSubmit().empty());
    EXPECT_FALSE(recovery.save());
    // A save is due after 8.5 s, but an empty track must not be sent and so replace an earlier
    // good file.
    recovery.update(8.5f);
    EXPECT_EQ(saves(), 0u);

    // Without a recorder there is nothing to save.
    DrawingAutoRecovery unbound;
    EXPECT_FALSE(unbound.save());
}

TEST_F(AutoRecoveryTest, SavesOncePerEightSecondsWhateverTheFrameLength)
{
    // savingFrames lists the frames, counted from 1, in which a write reaches the host; left is
    // the time carried over after the last frame.
    struct Case {
        const char* what;
        std::vector<float> frames;
        std::vector<int> savingFrames;
        float left;
    };
    // A save needs more than 8 s, and then 8 s are subtracted and the rest is kept. With frames of
    // 0.7 s, frame 12 reaches 8.4 s and saves, leaving 0.4 s; frame 23 reaches 16.1 s in total and
    // saves again. After 60 frames 42 s have passed, and five saves leave 2 s. A frame of 30 s
    // saves once and leaves 22 s.
    const std::vector<Case> cases = {
        {"8.0 s exactly does not save", {8.0f}, {}, 8.0f},
        {"8.01 s saves once and carries the rest", {8.01f}, {1}, 0.01f},
        {"a long frame saves once", {30.0f}, {1}, 22.0f},
        {"0.7 s frames", std::vector<float>(60, 0.7f), {12, 23, 35, 46, 58}, 2.0f},
        {"0.017 s frames", std::vector<float>(1000, 0.017f), {471, 942}, 1.0f},
    };
    for (const Case& c : cases) {
        // A new object for each row starts with no time elapsed.
        DrawingAutoRecovery clock;
        clock.setDrawingRecorder(&recorder);
        clock.setDrawingId("freedraw", 0);
        host.clearCalls();
        std::vector<int> saving;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            const std::size_t before = saves();
            clock.update(c.frames[i]);
            if (saves() != before) {
                // The fixture's track is short, so its save is written in the same frame in which
                // it falls due.
                EXPECT_EQ(saves(), before + 1) << c.what;
                saving.push_back(static_cast<int>(i) + 1);
            }
        }
        EXPECT_EQ(saving, c.savingFrames) << c.what;
        // Adding many floats leaves small rounding errors, hence the tolerance.
        EXPECT_NEAR(clock.getElapsed(), c.left, 1e-3) << c.what;
    }
}

// Strokes until the plain track spans several compression slices.
void drawLong(DrawingScript& draw, const DrawingRecorder& recorder, std::size_t streamBytes)
{
    // The size is checked only between strokes, so the track ends with the pen up and may be
    // somewhat longer than asked.
    for (int i = 0; static_cast<std::size_t>(recorder.getStream().getSize()) < streamBytes; ++i) {
        draw.down(static_cast<float>(i % 300), 10);
        for (int step = 0; step < 40; ++step) {
            draw.move(static_cast<float>((i * 7 + step * 13) % 320), static_cast<float>((i * 3 + step * 11) % 480));
        }
        draw.up();
    }
}

TEST_F(AutoRecoveryTest, APeriodicSaveIsCompressedOverFramesAndWrittenWhenItsStreamEnds)
{
    drawLong(draw, recorder, 100 * 1024);
    ByteArray plain(1);
    ASSERT_TRUE(recorder.packTrack(plain));
    // Rounded up, because a last partial slice takes a frame of its own.
    const std::size_t frames = (static_cast<std::size_t>(plain.getSize()) + DrawingAutoRecovery::kSliceBytes - 1)
        / DrawingAutoRecovery::kSliceBytes;
    ASSERT_GT(frames, 10u);
    // Taken before the save begins, since the strokes drawn in the loop below change the recorder.
    const Bytes dueTrack = recorder.getDrawingForSubmit();

    // Makes the save fall due and already compresses the first slice, which is why the count
    // starts at 1.
    recovery.update(8.01f);
    EXPECT_TRUE(recovery.isSaving());
    std::size_t frame = 1;
    // The upper bound keeps a save that never ends from hanging the test.
    while (saves() == 0 && frame < 10 * frames) {
        // What is drawn meanwhile belongs to the next save.
        draw.down(5, 5).move(50, 60).up();
        recovery.update(1.0f / 60);
        ++frame;
    }
    EXPECT_EQ(frame, frames) << "one slice a frame, written in the frame that ends the stream";
    ASSERT_EQ(saves(), 1u);
    EXPECT_FALSE(recovery.isSaving());
    const RecordedCall* write = host.last("writeDataToDiskAsync");
    EXPECT_EQ(write->arguments, (std::vector<std::string>{dir.prefix() + "ar-freedraw-0.bin"}));
    // Compressing in slices must give the same bytes as packing the drawing in one go, without the
    // strokes added since.
    EXPECT_EQ(write->bytes, dueTrack);

    // The recording host only noted the write, so the file is created here before it is loaded.
    dir.write("ar-freedraw-0.bin", write->bytes);
    std::unique_ptr<DrawingParser> parser = DrawingAutoRecovery::getDrawingTrack("freedraw", 0);
    ASSERT_NE(parser, nullptr);
    // The parser holds the track uncompressed, so it is compared with the plain bytes.
    EXPECT_EQ(Bytes(parser->getBuffer().getBuffer(), parser->getBuffer().getBuffer() + parser->getBuffer().getSize()),
              Bytes(plain.getBuffer(), plain.getBuffer() + plain.getSize()));
}

TEST_F(AutoRecoveryTest, WhatBecomesOfASaveInFlight)
{
    enum Written { NOTHING, THE_SAVE_IN_FLIGHT, THE_CURRENT_TRACK };
    // act is what happens while a save is half done, and written is which track the host must have
    // received in the end.
    struct Case {
        const char* what;
        std::function<void(DrawingAutoRecovery&, DrawingRecorder&)> act;
        Written written;
    };
    // Declared outside the loop so that it outlives the objects that are pointed at it.
    DrawingRecorder other;
    other.startRecording();
    const std::vector<Case> cases = {
        {"left alone, it finishes", [](DrawingAutoRecovery&, DrawingRecorder&) {}, THE_SAVE_IN_FLIGHT},
        {"an explicit save supersedes it", [](DrawingAutoRecovery& r, DrawingRecorder&) { EXPECT_TRUE(r.save()); },
         THE_CURRENT_TRACK},
        {"an explicit save of a track that fails finishes it at once",
         [](DrawingAutoRecovery& r, DrawingRecorder& rec) {
             // The oversized text makes the current track impossible to pack. save() still returns
             // true, because the save in flight is completed in its place.
             rec.recordMetaData("word", std::string(70000, 'x'));
             EXPECT_TRUE(r.save()) << "the save in flight was written instead";
         },
         THE_SAVE_IN_FLIGHT},
        {"a new drawing id drops it",
         [](DrawingAutoRecovery& r, DrawingRecorder&) {
             r.setDrawingId("freedraw", 1);
         },
         NOTHING},
        {"a new recorder drops it",
         [&other](DrawingAutoRecovery& r, DrawingRecorder&) {
             r.setDrawingRecorder(&other);
         },
         NOTHING},
        {"deleting its file drops it",
         [](DrawingAutoRecovery&, DrawingRecorder&) {
             // deleteAutosave is static and is not told which object is saving, yet it must stop
             // that save; otherwise the deleted file would be written again.
             DrawingAutoRecovery::deleteAutosave("freedraw", 0);
         },
         NOTHING},
        {"deleting another file drops it too",
         [](DrawingAutoRecovery&, DrawingRecorder&) {
             DrawingAutoRecovery::deleteAutosave("m100", 7);
         },
         NOTHING},
    };
    for (const Case& c : cases) {
        DrawingRecorder drawing;
        DrawingScript script(drawing);
        drawing.startRecording();
        // Long enough that the two updates below leave the save unfinished, which the assertion on
        // isSaving confirms.
        drawLong(script, drawing, 60 * 1024);
        const Bytes inFlight = drawing.getDrawingForSubmit();
        DrawingAutoRecovery saving;
        saving.setDrawingRecorder(&drawing);
        saving.setDrawingId("freedraw", 0);
        saving.update(8.01f);
        saving.update(1.0f / 60);
        ASSERT_TRUE(saving.isSaving()) << c.what;
        // One more stroke makes the current track differ from the one in flight, so the bytes show
        // which was written.
        script.down(5, 5).move(50, 60).up();
        // Has to be read before act runs, since one case makes the recorder's track impossible to
        // pack.
        const Bytes current = drawing.getDrawingForSubmit();
        host.clearCalls();

        c.act(saving, drawing);
        // These 120 frames last 2 s: time for a pending save to end, but too short for the next 8
        // s to pass and start another.
        for (int frame = 0; frame < 120; ++frame) {
            saving.update(1.0f / 60);
        }
        EXPECT_FALSE(saving.isSaving()) << c.what;
        const std::vector<RecordedCall> writes = host.callsOf("writeDataToDiskAsync");
        if (c.written == NOTHING) {
            EXPECT_TRUE(writes.empty()) << c.what;
            continue;
        }
        // Exactly one write: a superseded save must not arrive later and overwrite the newer file.
        ASSERT_EQ(writes.size(), 1u) << c.what;
        EXPECT_EQ(writes[0].arguments, (std::vector<std::string>{dir.prefix() + "ar-freedraw-0.bin"})) << c.what;
        EXPECT_EQ(writes[0].bytes, c.written == THE_CURRENT_TRACK ? current : inFlight) << c.what;
    }
}

TEST_F(AutoRecoveryTest, OnlyAWholeValidSaveIsOffered)
{
    const Bytes good = recorder.getDrawingForSubmit();
    TrackBytes stream;
    stream.header(3, 3).s16(10).s16(20).header(4, 3);
    const Bytes plainGood = stream.plainDrawing(R"("version":4)");

    // A file is offered only when it holds the saved drawing whole; a change that gzip cannot
    // see (the time and system bytes of its header, the padding bits after the last block)
    // leaves the same drawing, and may be offered as that.
    enum Offer { NO, YES, ONLY_AS_SAVED };
    struct Case {
        std::string what;
        bool present;
        Bytes bytes;
        Offer offer;
    };
    // The hand-made tracks are packed in sound gzip, so a refusal has to come from the checks on
    // the track itself. A checksum of 0 is refused like a missing one and does not switch the
    // check off.
    std::vector<Case> cases = {
        {"missing", false, {}, NO},
        {"empty", true, {}, NO},
        {"another version", true, TrackBytes::gzip(stream.plainDrawing(R"("version":3)")), NO},
        {"a wrong checksum", true, TrackBytes::gzip(stream.plainDrawing(R"("version":4,"crc":12345)", false)), NO},
        {"crc 0", true, TrackBytes::gzip(stream.plainDrawing(R"("version":4,"crc":0)", false)), NO},
        {"no crc", true, TrackBytes::gzip(stream.plainDrawing(R"("version":4)", false)), NO},
        {"a hand-made valid track", true, TrackBytes::gzip(plainGood), YES},
        {"the recorder's save", true, good, YES},
    };
    // Every proper prefix of the file is tried, so an interrupted write is refused wherever it
    // stopped.
    for (std::size_t length = 1; length < good.size(); ++length) {
        cases.push_back({"cut to " + std::to_string(length) + " bytes", true, Bytes(good.begin(), good.begin() + length),
                         NO});
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        // The lowest and the highest bit of each byte are flipped in turn, giving two cases per
        // byte.
        for (unsigned char bit : {0x01, 0x80}) {
            Bytes flipped = good;
            flipped[at] ^= bit;
            cases.push_back({"byte " + std::to_string(at) + " ^ " + std::to_string(bit), true, flipped, ONLY_AS_SAVED});
        }
    }
    // The stream is the last part of the plain track, so its first byte is found by counting back
    // from the end. Compression comes after the flip, so gzip's own checksum matches and only the
    // track's can reveal the change.
    for (std::size_t at = plainGood.size() - stream.stream().size(); at < plainGood.size(); ++at) {
        Bytes flipped = plainGood;
        flipped[at] ^= 0x01;
        cases.push_back({"stream byte " + std::to_string(at) + " flipped under a sound gzip", true,
                         TrackBytes::gzip(flipped), NO});
    }

    // The drawing as it was before any damage, the reference for flips that are still accepted.
    const Bytes saved = TrackBytes::gunzip(good);
    int rejectedFlips = 0;
    for (const Case& c : cases) {
        const std::string path = DrawingAutoRecovery::getPath("m100", 3);
        // All cases share one path, so the file of the case before is removed; otherwise the
        // missing case would find it. Failure is ignored, as there may be no file.
        std::remove(path.c_str());
        if (c.present) {
            dir.write("ar-m100-3.bin", c.bytes);
        }
        std::unique_ptr<DrawingParser> parser = DrawingAutoRecovery::getDrawingTrack("m100", 3);
        if (c.offer == NO) {
            EXPECT_EQ(parser, nullptr) << c.what;
            continue;
        }
        if (c.offer == YES) {
            EXPECT_NE(parser, nullptr) << c.what;
            continue;
        }
        if (!parser) {
            ++rejectedFlips;
            continue;
        }
        EXPECT_TRUE(parser->getIsValid()) << c.what;
        const ByteArray& plain = parser->getBuffer();
        EXPECT_EQ(Bytes(plain.getBuffer(), plain.getBuffer() + plain.getSize()), saved) << c.what;
    }
    // There are two flips per byte, so more rejections than bytes means that over half were
    // refused. Without this check the loop would also pass if each flip were accepted as the saved
    // drawing.
    EXPECT_GT(rejectedFlips, static_cast<int>(good.size())) << "most flips break the file and are refused";
}

} // namespace

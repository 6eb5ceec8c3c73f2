// records/DrawingRecorder.h
#pragma once

// Writes a drawing track while the player draws. Commands from the drawing area go in through
// `recordCommand`; the frame clock goes in through `update`; `getDrawingForSubmit` hands out
// the finished track: a gzip stream of the meta command (JSON header with version, canvas size,
// word and "crc") followed by the command stream. The bytes are the wire format between devices
// and are written exactly as every reader expects: positions delta-coded in the smallest move
// form, tool settings written lazily at each Pen Down, delays in 16 ms ticks capped at 62.
//
// The stream's length is the ink spent; the recorder never refuses a command because of the
// ink limit (the drawing area stops new strokes once `getUsagePercentage()` reaches 1).

#include "records/ByteArray.h"
#include "records/DrawingProcessor.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSMJsonArray;
class CSMJsonObject;
class DrawingCommand;
class DrawingRecorderState;

class DrawingRecorder : public DrawingProcessor {
public:
    // Visual ids longer than this are cut to it, as every reader does.
    static constexpr std::size_t kMaxVisualIdLength = 255;
    // The longest pause written between two commands, in ticks.
    static constexpr std::uint32_t kMaxDelayTicks = 62;
    static constexpr int kVersion = 4;

    DrawingRecorder();
    virtual ~DrawingRecorder();
    DrawingRecorder(const DrawingRecorder&) = delete;
    DrawingRecorder& operator=(const DrawingRecorder&) = delete;

    // Starts a new recording (ignored while one runs); the clock waits for the first Pen Down.
    void startRecording();
    // Stops and empties everything: stream, meta, clock, pending tool settings, submitted track.
    void reset();
    // Stops accepting commands; the stream, the meta and the submitted track stay readable.
    void stopRecording();
    bool isRecording() const { return recording; }

    // Advances the clock by a frame's length.
    void update(float seconds);
    // The single entry for commands; ignored unless recording.
    void recordCommand(const DrawingCommand* command);
    void recordMetaData(const char* key, double value);
    void recordMetaData(const char* key, const std::string& value);

    // The finished gzip track of everything recorded so far, with a fresh "crc"; valid until the
    // next call or `reset()`. Empty when the track could not be built (compression failed, or
    // a meta text too long for its command): callers must treat an empty track as a failure,
    // neither submitting nor saving it.
    const std::vector<unsigned char>& getDrawingForSubmit();
    // The same track before compression (meta command with a fresh "crc", then the stream),
    // written into `out`; false (out emptied) when the meta text is too long for its command.
    // Cheap next to compressing it: one CRC-32 and one copy of the stream.
    bool packTrack(ByteArray& out);

    // A snapshot of the stream and clock, owned by the caller.
    std::unique_ptr<DrawingRecorderState> getCurrentState() const;
    // Returns the stream and clock to a snapshot; the next stroke restates every tool setting.
    void restoreRecorderState(const DrawingRecorderState* state);

    // Stream length divided by the ink limit (1.0 means full).
    float getUsagePercentage() const;
    bool hasDrawingContent() const { return buffer->getSize() > 0; }
    int getCommandCount() const { return commandCount; }
    // Adds one more ink limit for the current state.
    void increaseRecorderCapacity();
    // Makes the next stroke restate tool, visual id, size, colour and pen state.
    void invalidateToolSettings();

    // The command stream so far (without the meta command).
    const ByteArray& getStream() const { return *buffer; }
    std::shared_ptr<CSMJsonObject> getMeta() const { return meta; }

    // Writers of single commands. The game never calls writeJsonObject or writeJsonArray.
    void writeCommandHeader(unsigned char opcode);
    void writeDrawingSize(unsigned width, unsigned height);
    void writeDrawingTool(int toolId);
    void writeColor(unsigned color);
    void writePenColor(unsigned color);
    void writePenDown(int x, int y);
    void writePenLocation(int x, int y);
    void writePenSize(int size);
    void writePenUp();
    void writeTrashDrawing();
    void writeVisualId(const std::string& visualId);
    void writeActivatePen();
    void writeActivateEraser();
    void writeToolSettings();
    void writeJsonObject(const std::shared_ptr<CSMJsonObject>& object);
    void writeJsonArray(const std::shared_ptr<CSMJsonArray>& array);
    // Writes the meta command into `out`; false (nothing written) when its text is too long.
    bool recordJsonMeta(ByteArray* out);
    void flushBuffer();

private:
    void writeJsonText(unsigned char opcode, const std::string& text);

    std::uint32_t time = 0;
    std::uint32_t msRemainder = 0;
    std::uint32_t lastTime = 0;
    int penX = 0;
    int penY = 0;
    int commandCount = 0;
    int writtenColor = -1;
    int writtenSize = -1;
    int writtenTool = -1;
    std::string writtenVisualId;
    int writtenPenState = 2;
    int pendingColor = 0;
    int pendingSize = 0;
    int pendingTool = 1;
    std::string pendingVisualId;
    int pendingPenActive = 1;
    std::unique_ptr<ByteArray> buffer;
    std::unique_ptr<ByteArray> sideBuffer;
    ByteArray* operandBuffer = nullptr;
    float inkLimit = 0.0f;
    std::vector<unsigned char> submitData;
    bool recording = false;
    bool penDownSeen = false;
    std::shared_ptr<CSMJsonObject> meta;
};

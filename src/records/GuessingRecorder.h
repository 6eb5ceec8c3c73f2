// records/GuessingRecorder.h
#pragma once

// Writes the guessing track while the player guesses: every tile action with its moment, in the
// framing of the drawing track (header word, delay codes, meta command, CRC) but uncompressed,
// with its own opcodes, version 1, delays scaled by the drawing's playback speed, and delay
// code 3 meaning no delay. The clock runs from `startRecording`.

#include "records/ByteArray.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSMJsonObject;
class GuessingCommand;

class GuessingRecorder {
public:
    static constexpr int kInitialCapacity = 65536;
    static constexpr int kVersion = 1;
    // Pauses after the drawing has finished count at most this many ticks (10 seconds).
    static constexpr std::uint32_t kMaxDelayAfterDrawing = 625;

    GuessingRecorder();
    virtual ~GuessingRecorder();
    GuessingRecorder(const GuessingRecorder&) = delete;
    GuessingRecorder& operator=(const GuessingRecorder&) = delete;

    // Starts a new recording (ignored while one runs) with the drawing's playback speed factor.
    void startRecording(float drawingSpeed);
    // Stops and empties the stream, the meta, the clock and the submitted track.
    void reset();
    void stopRecording() { recording = false; }
    bool isRecording() const { return recording; }
    void update(float seconds);
    void setDrawingSpeed(float speed) { drawingSpeed = speed; }

    // Ignored unless recording.
    void recordCommand(const GuessingCommand* command);
    void recordMetaData(const char* key, double value);
    void recordMetaData(const char* key, const std::string& value);

    // The finished track of everything recorded so far, with a fresh "crc". Empty when the meta
    // text is too long for its command: callers treat an empty track as a failure.
    const std::vector<unsigned char>& getGuessForSubmit();

    const ByteArray& getStream() const { return *buffer; }

    void writeCommandHeader(int opcode);
    void writeMoveTiles(int from, int to);
    void writeUsedBomb(int value);
    void writeShuffle(unsigned seed);
    void writeRecall();
    void writeGiveUp();
    void writeDrawingFinished();
    void writeLockLetter(int slot);
    void writeWin();
    // Writes the meta command into `out`; false (nothing written) when its text is too long.
    bool recordJsonMeta(ByteArray* out);
    void flushBuffer();

private:
    std::unique_ptr<ByteArray> buffer;
    std::unique_ptr<ByteArray> sideBuffer;
    ByteArray* operandBuffer = nullptr;
    std::vector<unsigned char> submitData;
    std::uint32_t time = 0;
    std::uint32_t msRemainder = 0;
    bool recording = false;
    std::uint32_t lastTime = 0;
    float drawingSpeed = 1.0f;
    bool drawingFinished = false;
    std::shared_ptr<CSMJsonObject> meta;
};

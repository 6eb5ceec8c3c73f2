// records/GuessingParser.h
#pragma once

// Reads a guessing track and hands its tile actions back at the pace of the guesser's clock.
// The track comes from the other player's device: it is accepted up to kMaxTrackSize bytes, a
// wrong version, a CRC mismatch or a bad delay code makes it invalid (then `step` delivers
// nothing), a command cut short stops playback undelivered, and one `step` delivers at most
// kMaxCommandsPerStep commands (the rest follow in later steps), so that a flood of commands
// without delay cannot stall a frame. Main thread only.

#include "records/ByteArray.h"
#include "records/GuessingCommand.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSMJsonObject;

class GuessingParser {
public:
    // A guesser's actions take a few kilobytes; anything far larger is not a guessing track.
    static constexpr std::size_t kMaxTrackSize = 256u * 1024u;
    static constexpr std::size_t kMaxCommandsPerStep = 256;
    static constexpr int kVersion = 1;

    GuessingParser();
    virtual ~GuessingParser();
    GuessingParser(const GuessingParser&) = delete;
    GuessingParser& operator=(const GuessingParser&) = delete;

    // Loads and checks a track (not compressed); read the result with getIsValid(). The parser
    // is then at the start of the track, ready to step.
    void setData(const std::vector<unsigned char>& track);
    // Back to the start of the track.
    void reset();
    // Appends the commands that fall due within `seconds` more of track time (with `all`,
    // every remaining one, at most kMaxCommandsPerStep per call).
    void step(float seconds, std::vector<std::shared_ptr<GuessingCommand>>& out, bool all);

    // Delivers the next command whatever its moment (for listings and tools); the pacing moves
    // on to it, so getPlaybackTimeInMS() then tells when it was made.
    void readNextCommand(std::vector<std::shared_ptr<GuessingCommand>>& out);
    // The track time playback has reached: the moment of the last command read, in milliseconds.
    double getPlaybackTimeInMS() const { return static_cast<double>(clock) * 16.0; }
    bool getIsValid() const { return isValid; }
    bool getIsPlaying() const { return isPlaying; }
    double getMetaNumber(const char* key) const;
    // The meta as read (null when the track has none), whether or not the track is valid.
    const CSMJsonObject* getMeta() const { return meta.get(); }
    // Where the command stream after the meta begins, which its "crc" covers; the end of the
    // data when the track has no whole meta.
    std::uint32_t getStreamStart() const { return metaStart; }
    std::string getMetaString(const char* key) const;
    const ByteArray& getBuffer() const { return *buffer; }
    // One line per command of the whole track with its moment ("t=320ms Move Tiles 3 -> 5");
    // playback is left where it was.
    std::string description();

private:
    bool readCommandHeader();
    std::shared_ptr<GuessingCommand> processCommand();
    void processJsonMetaData();
    void readToJsonMeta();
    bool processMoveTiles(GuessingCommand& command);
    bool processUsedBomb(GuessingCommand& command);
    bool processShuffle(GuessingCommand& command);
    bool processLockLetter(GuessingCommand& command);

    bool isPlaying = false;
    bool isValid = false;
    int pendingOpcode;
    // Ticks of 16 ms; 64-bit, so that no sum of hostile delays wraps.
    std::uint64_t clock = 0;
    std::uint16_t payloadLength = 0;
    std::uint64_t target = 0;
    std::uint32_t msRemainder = 0;
    std::unique_ptr<ByteArray> buffer;
    std::shared_ptr<CSMJsonObject> meta;
    std::uint32_t metaStart = 0;
};

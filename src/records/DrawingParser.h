// records/DrawingParser.h
#pragma once

// Reads a drawing track and hands its commands back at the pace they were drawn: each `step`
// with the elapsed time returns the commands whose moment has come, with absolute positions.
//
// A track comes from another device, so every byte is checked before it is trusted. A gzip
// track inflates to at most kMaxPlainTrackSize bytes, or it is invalid; a wrong version, a
// CRC mismatch or a missing or cut-short meta makes it invalid at load, and `step` then
// delivers nothing; a bad delay code met during playback makes it invalid from then on; a
// command cut short by the end of the data stops playback without being delivered. No input
// crashes the parser or makes it loop without end; the work of every call is bounded by the
// capped track size, and nothing is allocated per command but delivered ones. A step reads
// (and so delivers) at most kMaxCommandsPerStep commands, unless `all` is set: commands a peer wrote with a delay of
// zero ticks are all due at once, and the rest of them follow in the next steps, in order (the
// recorder's commands each count at least a tick, so its tracks keep their pacing).
//
// Commands are delivered in one of two ways, with the same commands at the same pacing. Into a
// DrawingCommandSink, one call per command with the parser's own object, valid for the call:
// nothing allocated, copied or reference-counted per command (the drawing area's replay). Or
// into a vector of shared objects, which are recycled: once a caller has let go of every
// reference to one, the parser may reuse the object for a later command (the last 128
// deliveries are kept for that), so a screen that drops each step's commands allocates none. A
// command the caller still holds is never changed. Main thread only.

#include "records/ByteArray.h"
#include "records/DrawingCommand.h"
#include "records/DrawingCommandSink.h"
#include "records/DrawingProcessor.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CSMJsonObject;

class DrawingParser : public DrawingProcessor {
public:
    // The largest plain track accepted, far above any ink limit.
    static constexpr std::size_t kMaxPlainTrackSize = 4u * 1024u * 1024u;
    // Longer visual ids are cut to this many bytes.
    static constexpr std::size_t kMaxVisualIdLength = 255;
    // The largest canvas side a Set Size can carry.
    static constexpr double kMaxCanvasSide = 65535.0;
    static constexpr int kVersion = 4;
    // The most commands one paced step reads.
    static constexpr std::size_t kMaxCommandsPerStep = 256;

    DrawingParser();
    virtual ~DrawingParser();
    DrawingParser(const DrawingParser&) = delete;
    DrawingParser& operator=(const DrawingParser&) = delete;

    // Loads a gzip or plain track and checks it; read the result with getIsValid().
    // The parser is then at the start of the drawing, ready to step.
    void setData(const std::vector<unsigned char>& track);
    // Loads an already inflated track (its bytes are copied) and checks it as setData does.
    void setBuffer(const ByteArray* plainTrack);

    // Back to the start of the drawing for another playback; validity and meta remain.
    void reset();
    // Appends the commands that fall due within `seconds` more of track time; with `all` set,
    // everything to the end. A Trash ends the step (unless `all`) so the caller can animate it.
    void step(float seconds, std::vector<std::shared_ptr<DrawingCommand>>& out, bool all);
    // The same step, each command handed to `sink` as it is read.
    void step(float seconds, DrawingCommandSink& sink, bool all);
    // Delivers the next command whatever its moment (for listings and tools); the pacing moves
    // on to it, so getPlaybackTimeInMS() then tells when it was drawn.
    void readNextCommand(std::vector<std::shared_ptr<DrawingCommand>>& out);
    // The track time playback has reached: the moment of the last command read, in milliseconds.
    double getPlaybackTimeInMS() const { return static_cast<double>(clock) * 16.0; }
    // Positions playback just after the last Trash, so only what stayed on the canvas is replayed.
    void readToLastTrash();
    // The duration of the whole drawing in milliseconds. Computed once per track without
    // allocating; it leaves a running playback where it is.
    double getDrawingTimeInMS();

    bool getIsValid() const { return isValid; }
    bool getIsPlaying() const { return isPlaying; }
    double getMetaNumber(const char* key) const;
    // The meta as read (null when the track has none), whether or not the track is valid.
    const CSMJsonObject* getMeta() const { return meta.get(); }
    // Where the command stream after the meta begins, which its "crc" covers; the end of the
    // data when the track has no whole meta.
    std::uint32_t getStreamStart() const { return metaStart; }
    std::string getMetaString(const char* key) const;
    // The plain track; its position is the read cursor.
    const ByteArray& getBuffer() const { return buffer; }

private:
    // Playback position: everything a scan saves and puts back.
    struct Cursor {
        int position = 0;
        int penX = 0;
        int penY = 0;
        std::uint64_t clock = 0;
    };
    Cursor saveCursor() const;
    void restoreCursor(const Cursor& cursor);

    // No track at all: neither the data nor the meta of the one before stays readable.
    void forgetTrack();
    // `plainCrc`: the CRC-32 of the whole plain track, when inflating it gave one.
    void load(std::optional<std::uint32_t> plainCrc);
    bool readCommandHeader();
    // Processes the pending command; delivers it to `sink` when there is one. Returns its opcode.
    int processCommand(DrawingCommandSink* sink);
    // Reads the operands of the pending opcode into `decoded`; true when it makes a command.
    bool decodeOperands(int opcode, bool parseJson);
    void readToJsonMeta(std::optional<std::uint32_t> plainCrc);
    // Runs the rest of the track without delivering anything, stopping early when `atTrash`
    // is given, and remembers in it the position just after each Trash.
    void scanToEnd(Cursor* atTrash);

    bool processDrawingSize();
    bool processPenSize();
    bool processPenColor();
    bool processPenDown();
    bool processPenUp();
    bool processPenMove4();
    bool processPenMove8();
    bool processPenMove16();
    bool processActivateEraser();
    bool processActivatePen();
    bool processTrashDrawing();
    bool processDrawingTool();
    bool processCanvasColor();
    bool processVisualId();
    void processJsonObject(bool parse);
    void processJsonArrayCommand(bool parse);
    void processJsonMetaData();
    void delegateJsonCommand(const std::shared_ptr<CSMJsonObject>& command);
    void startCommand(int type);
    void deliver(const DrawingCommand& command, DrawingCommandSink& sink);
    void movePen(int dx, int dy, int type);

    bool isValid = false;
    bool isPlaying = false;
    int pendingOpcode = DrawingCommandType::NO_COMMAND;
    std::uint16_t payloadLength = 0;
    // Ticks of 16 ms; 64-bit, so that no sum of hostile delays wraps.
    std::uint64_t clock = 0;
    bool started = false;
    std::uint64_t target = 0;
    std::uint32_t msRemainder = 0;
    ByteArray buffer;
    int penX = 0;
    int penY = 0;
    std::uint32_t metaStart = 0;
    std::shared_ptr<CSMJsonObject> meta;

    // The pending command, decoded in place: what a sink is handed.
    DrawingCommand decoded;
    // Deliveries so far, to tell whether a call delivered anything.
    std::size_t delivered = 0;
    // The vector form of delivery: each command copied into the ring's next object that only
    // the parser holds, or into a fresh one when the caller still holds it.
    class RecyclingSink : public DrawingCommandSink {
    public:
        RecyclingSink(DrawingParser& parser, std::vector<std::shared_ptr<DrawingCommand>>& out)
            : parser(parser), out(out)
        {
        }
        void onDrawingCommand(const DrawingCommand& command) override;

    private:
        DrawingParser& parser;
        std::vector<std::shared_ptr<DrawingCommand>>& out;
    };
    static constexpr std::size_t kRecycledCommands = 128;
    std::array<std::shared_ptr<DrawingCommand>, kRecycledCommands> recycled;
    std::size_t nextRecycled = 0;
    bool durationKnown = false;
    std::uint64_t durationTicks = 0;
};

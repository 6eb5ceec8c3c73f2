/*
 * Tries a file as a drawing track first, then as a guessing track, and fills one report from
 * whichever parser accepts it. The accepting parser's meta, checksum and commands are read in that
 * order, and the command pass can still turn the report invalid. When both refuse the file, the
 * version in the meta picks whose header is reported, and the reason is worked out from the raw
 * bytes and from the fields already filled in. The helpers are templates or overloads where the
 * two parsers offer the same calls.
 */
#include "TrackReport.h"

#include "GzipDiagnosis.h"
#include "TrackMetaRewrite.h"

#include "framework/CSMJsonObject.h"
#include "framework/CSMZlibUtil.h"
#include "records/DrawingParser.h"
#include "records/GuessingParser.h"
#include "records/TrackFormat.h"

#include <rapidjson/document.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

using Bytes = std::vector<unsigned char>;

// Whole numbers with every digit; others as %g.
std::string number(double value)
{
    // Room for the largest double in full: 309 digits, a sign and the closing zero. An infinity
    // equals its own floor and prints as inf, while a NaN fails the comparison and goes through
    // %g.
    char text[400];
    std::snprintf(text, sizeof text, value == std::floor(value) ? "%.0f" : "%g", value);
    return text;
}

// Six digits at least, padded with zeros: 255 gives 0x0000FF.
std::string hexColor(double color)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(color));
    return text;
}

// Fills in everything but `timeMs`, which only the parser knows, so the reading loop sets it after
// the line is stored.
TrackReport::Line describe(const DrawingCommand& command)
{
    namespace T = DrawingCommandType;
    TrackReport::Line line;
    const char* name = T::debugName(command.type);
    // A type without a name still gets a usable one, such as "Command 99", which also serves as
    // its key in `commandsByType`.
    line.name = name ? name : "Command " + std::to_string(command.type);
    switch (command.type) {
    case T::SET_SIZE: line.operands = {{"width", command.width}, {"height", command.height}}; break;
    case T::PEN_SIZE: line.operands = {{"size", command.size}}; break;
    case T::PEN_COLOR:
    case T::CLEAR: line.operands = {{"color", command.color}}; break;
    case T::PEN_DOWN:
    case T::MOVE_PEN: line.operands = {{"x", command.x}, {"y", command.y}}; break;
    case T::DRAWING_TOOL:
        line.name = "Drawing Tool";
        line.operands = {{"toolId", command.toolId}};
        break;
    case T::VISUAL_ID:
        line.name = "Visual Id";
        line.visualId = command.visualId;
        line.hasVisualId = true;
        break;
    default: break;
    }
    line.text = line.name;
    for (const auto& operand : line.operands) {
        // The operand's name decides its format, so an operand has to be called "color" to print
        // as hex. A pen at 10, 20 gives "Pen Down 10 20".
        line.text += " " + (operand.first == "color" ? hexColor(operand.second) : number(operand.second));
    }
    if (line.hasVisualId) {
        line.text += " \"" + line.visualId + "\"";
    }
    return line;
}

TrackReport::Line describe(const GuessingCommand& command)
{
    namespace G = GuessingCommandType;
    TrackReport::Line line;
    const char* name = G::name(command.kind);
    line.name = name ? name : "Command " + std::to_string(command.kind);
    switch (command.kind) {
    case G::MOVE_TILES: line.operands = {{"from", command.from}, {"to", command.to}}; break;
    case G::USED_BOMB: line.operands = {{"bombValue", command.bombValue}}; break;
    case G::SHUFFLE: line.operands = {{"shuffleSeed", command.shuffleSeed}}; break;
    case G::LOCK_LETTER: line.operands = {{"slot", command.from}}; break;
    default: break;
    }
    // Unlike a drawing line, the text comes from the command itself and not from `operands`, so a
    // change to one does not show in the other.
    line.text = command.description();
    return line;
}

// A parser that found no meta gives an empty set, and `has` is then false for each key.
std::set<std::string> keysOf(const CSMJsonObject* meta)
{
    std::set<std::string> keys;
    if (meta) {
        for (const auto& member : meta->getValues()) {
            keys.insert(member.first);
        }
    }
    return keys;
}

// The stored "crc" against the stream after the meta, wherever the reader found the meta (it
// may carry a delay or follow other commands).
template <class Parser>
TrackReport::Checksum checkStream(const Parser& parser, std::size_t& streamBytes)
{
    const std::size_t trackSize = static_cast<std::size_t>(parser.getBuffer().getSize());
    // The start is compared with the size before the subtraction below, which is unsigned and
    // would wrap to a huge count. On this path `streamBytes` keeps the value it had.
    if (parser.getMeta() == nullptr || parser.getStreamStart() > trackSize) {
        return TrackReport::Checksum::Unreadable;
    }
    streamBytes = trackSize - parser.getStreamStart();
    std::uint32_t stored = 0;
    // A "crc" that does not convert to 32 unsigned bits cannot match a checksum, so it counts as
    // failing and not as unreadable. `streamBytes` is already set by then.
    if (!TrackFormat::toUnsigned32(parser.getMetaNumber("crc"), stored)) {
        return TrackReport::Checksum::Fails;
    }
    // Zero stands for no stored checksum, so it must be tested before the comparison, which would
    // report a mismatch for nearly any stream.
    if (stored == 0) {
        return TrackReport::Checksum::NotStored;
    }
    const unsigned char* stream = parser.getBuffer().getBuffer() + parser.getStreamStart();
    return TrackFormat::checksum(stream, streamBytes) == stored ? TrackReport::Checksum::Holds
                                                                : TrackReport::Checksum::Fails;
}

// Where the data of a track ends inside its last command.
std::string truncatedAt(const Bytes& plain, bool inflated)
{
    return "truncated at byte " + std::to_string(plain.size()) + std::string(inflated ? " of the inflated track" : "") +
           ": the last command is cut short";
}

const char* const kBadDelay = "invalid delay code in the command stream";

// Reads every command; false when the data ends inside one.
bool readDrawing(TrackReport& report, DrawingParser& parser)
{
    report.durationMs = parser.getDrawingTimeInMS();
    std::vector<std::shared_ptr<DrawingCommand>> out;
    bool ended = false;
    while (parser.getIsPlaying() && parser.getIsValid()) {
        out.clear();
        parser.readNextCommand(out);
        for (const auto& command : out) {
            // The end marker is neither listed nor counted; it only proves that the data reached
            // its end.
            if (command->type == DrawingCommandType::END_OF_DRAWING) {
                ended = true;
                continue;
            }
            report.lines.push_back(describe(*command));
            // Playback time is taken after the read, so commands delivered by one read share the
            // same moment.
            report.lines.back().timeMs = parser.getPlaybackTimeInMS();
            ++report.commandsByType[report.lines.back().name];
        }
    }
    if (!parser.getIsValid()) {
        report.valid = false;
        report.reason = kBadDelay;
    }
    // A bad delay also returns true: the caller takes false to mean truncated and would overwrite
    // the reason set just above.
    return ended || !parser.getIsValid();
}

bool readGuess(TrackReport& report, GuessingParser& parser)
{
    std::vector<std::shared_ptr<GuessingCommand>> out;
    while (parser.getIsPlaying() && parser.getIsValid()) {
        out.clear();
        parser.readNextCommand(out);
        for (const auto& command : out) {
            report.lines.push_back(describe(*command));
            report.lines.back().timeMs = parser.getPlaybackTimeInMS();
            ++report.commandsByType[report.lines.back().name];
        }
    }
    // The length of a guess is the playback time once its last command is read, so it is known
    // only after the loop.
    report.durationMs = parser.getPlaybackTimeInMS();
    if (!parser.getIsValid()) {
        report.valid = false;
        report.reason = kBadDelay;
    }
    // No end marker is looked for here. A read that ran past the data shows in the position: 101
    // in a buffer of 100 means the last command was cut short. As with drawings, a bad delay
    // returns true to keep its own reason.
    return parser.getBuffer().getPosition() <= parser.getBuffer().getSize() || !parser.getIsValid();
}

// Whether a track whose checksum fails would read to its end: when the data stops inside a
// command, the track was cut short rather than changed.
bool endsInsideACommand(const Bytes& plain, bool guessing)
{
    // The copy loses its "crc" so that a parser can get past the failing checksum and read the
    // commands. Their lines go into a scratch report that is thrown away. A copy with a bad delay
    // counts as not cut short, and the caller then reports a checksum mismatch.
    Bytes unchecked;
    if (!TrackMetaRewrite::apply(plain, [](rapidjson::Document& meta) { meta.RemoveMember("crc"); }, unchecked)) {
        return false;
    }
    TrackReport scratch;
    if (guessing) {
        GuessingParser parser;
        parser.setData(unchecked);
        return parser.getIsValid() && !readGuess(scratch, parser);
    }
    DrawingParser parser;
    parser.setData(unchecked);
    return parser.getIsValid() && !readDrawing(scratch, parser);
}

template <class Parser>
void readMeta(TrackReport& report, const Parser& parser)
{
    report.version = parser.getMetaNumber("version");
    report.width = parser.getMetaNumber("width");
    report.height = parser.getMetaNumber("height");
    report.word = parser.getMetaString("word");
    report.wordId = parser.getMetaNumber("wordId");
    report.locale = parser.getMetaString("locale");
    report.category = parser.getMetaString("category");
    report.categoryId = parser.getMetaNumber("categoryId");
}

// Why a track failed its load checks.
std::string loadReason(const Bytes& original, const Bytes& plain, bool inflated, const TrackReport& report)
{
    // The order matters: each test relies on the ones before it having ruled out a simpler cause,
    // and the first that fits gives the reason. `report` must already hold its version, kind and
    // checksum.
    if (original.empty()) {
        return "empty file";
    }
    if (!inflated && GzipDiagnosis::looksLikeGzip(original)) {
        return GzipDiagnosis::of(original, DrawingParser::kMaxPlainTrackSize).reason();
    }
    // The first two bytes are one big-endian number whose bits below the shift are not part of the
    // opcode. With fewer than two bytes the opcode is -1.
    const int opcode = plain.size() >= 2 ? ((plain[0] << 8) | plain[1]) >> TrackFormat::kOpcodeShift : -1;
    if (plain.size() < 4 || (opcode != DrawingCommandType::JSON_META && opcode != GuessingCommandType::JSON_META)) {
        return "no meta command at the start: not a drawing or guessing track";
    }
    // The opening opcode is known to be a meta command here, so a stream that could not be located
    // means the data stops within that command.
    if (report.checksum == TrackReport::Checksum::Unreadable) {
        return "truncated at byte " + std::to_string(plain.size()) + ", inside the meta command";
    }
    if (report.version != DrawingParser::kVersion && report.version != GuessingParser::kVersion) {
        return "unsupported or missing version (" + number(report.version) + ")";
    }
    if (report.checksum == TrackReport::Checksum::Fails) {
        if (endsInsideACommand(plain, report.kind == TrackReport::Kind::Guessing)) {
            return truncatedAt(plain, inflated);
        }
        return "checksum mismatch";
    }
    return "invalid meta command";
}

} // namespace

TrackReport TrackReport::of(const Bytes& file)
{
    TrackReport report;
    Bytes plain;
    const bool inflated = CSMZlibUtil::inflateData(file.data(), file.size(), plain, DrawingParser::kMaxPlainTrackSize);
    report.gzip = inflated || GzipDiagnosis::looksLikeGzip(file);
    if (!inflated) {
        // From here on `plain` holds the bytes to read whether or not the file was compressed, and
        // truncation offsets count within it.
        plain = file;
    }

    // This parser gets the file as it came, while the guessing parser below gets `plain`.
    DrawingParser drawing;
    drawing.setData(file);
    if (drawing.getIsValid()) {
        report.kind = Kind::Drawing;
        report.valid = true;
        readMeta(report, drawing);
        report.metaKeys = keysOf(drawing.getMeta());
        report.checksum = checkStream(drawing, report.streamBytes);
        // Passing the load checks is not enough: `valid` is taken back when the commands stop
        // before the end marker.
        if (!readDrawing(report, drawing)) {
            report.valid = false;
            report.reason = truncatedAt(plain, inflated);
        }
        return report;
    }
    // Told apart by the meta's version: a guessing track is version 1 and never compressed.
    GuessingParser guess;
    guess.setData(plain);
    if (guess.getIsValid()) {
        report.kind = Kind::Guessing;
        report.valid = true;
        readMeta(report, guess);
        report.metaKeys = keysOf(guess.getMeta());
        report.checksum = checkStream(guess, report.streamBytes);
        if (!readGuess(report, guess)) {
            report.valid = false;
            report.reason = truncatedAt(plain, inflated);
        }
        return report;
    }

    // Both parsers have refused the track, but the meta they hold, if any, still tells which kind
    // it claims to be.
    const bool guessing = guess.getMetaNumber("version") == GuessingParser::kVersion;
    if (guessing) {
        readMeta(report, guess);
        report.kind = Kind::Guessing;
    } else {
        readMeta(report, drawing);
        report.kind = report.version == DrawingParser::kVersion ? Kind::Drawing : Kind::Unknown;
    }
    report.metaKeys = keysOf(guessing ? guess.getMeta() : drawing.getMeta());
    // This must come before the reason, because `loadReason` reads the checksum result from the
    // report.
    report.checksum = guessing ? checkStream(guess, report.streamBytes)
                               : checkStream(drawing, report.streamBytes);
    report.reason = guessing && plain.size() > GuessingParser::kMaxTrackSize ? "larger than a guessing track may be"
                                                                            : loadReason(file, plain, inflated, report);
    return report;
}

const char* TrackReport::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Drawing: return "drawing";
    case Kind::Guessing: return "guessing";
    default: return "unknown";
    }
}

const char* TrackReport::checksumName(Checksum checksum)
{
    switch (checksum) {
    case Checksum::Holds: return "holds";
    case Checksum::Fails: return "fails";
    case Checksum::NotStored: return "not stored (0)";
    default: return "unreadable";
    }
}

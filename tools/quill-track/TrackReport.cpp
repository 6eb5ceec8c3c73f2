#include "TrackReport.h"

#include "GzipDiagnosis.h"
#include "TrackMetaRewrite.h"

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
    char text[400];
    std::snprintf(text, sizeof text, value == std::floor(value) ? "%.0f" : "%g", value);
    return text;
}

std::string hexColor(double color)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(color));
    return text;
}

TrackReport::Line describe(const DrawingCommand& command)
{
    namespace T = DrawingCommandType;
    TrackReport::Line line;
    const char* name = T::debugName(command.type);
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
    line.text = command.description();
    return line;
}

// The meta command at the start of a plain track: where its JSON text lies, if it is whole.
bool metaText(const Bytes& plain, std::size_t& begin, std::size_t& end)
{
    if (plain.size() < 4) {
        return false;
    }
    const std::size_t length = (static_cast<std::size_t>(plain[2]) << 8) | plain[3];
    begin = 4;
    end = 4 + length;
    return length > 0 && end <= plain.size();
}

std::set<std::string> keysOfMeta(const Bytes& plain)
{
    std::set<std::string> keys;
    std::size_t begin = 0, end = 0;
    rapidjson::Document meta;
    if (metaText(plain, begin, end) &&
        !meta.Parse(reinterpret_cast<const char*>(plain.data() + begin), end - begin - 1).HasParseError() &&
        meta.IsObject()) {
        for (const auto& member : meta.GetObject()) {
            keys.insert(std::string(member.name.GetString(), member.name.GetStringLength()));
        }
    }
    return keys;
}

// The stored "crc" against the stream after a meta command at the start of the plain track.
TrackReport::Checksum checkStream(const Bytes& plain, double storedCrc, std::size_t& streamBytes)
{
    std::size_t begin = 0, metaEnd = 0;
    if (plain.size() < 4 || !metaText(plain, begin, metaEnd)) {
        return TrackReport::Checksum::Unreadable;
    }
    streamBytes = plain.size() - metaEnd;
    std::uint32_t stored = 0;
    if (!TrackFormat::toUnsigned32(storedCrc, stored)) {
        return TrackReport::Checksum::Fails;
    }
    if (stored == 0) {
        return TrackReport::Checksum::NotStored;
    }
    return TrackFormat::checksum(plain.data() + metaEnd, streamBytes) == stored ? TrackReport::Checksum::Holds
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
            if (command->type == DrawingCommandType::END_OF_DRAWING) {
                ended = true;
                continue;
            }
            report.lines.push_back(describe(*command));
            report.lines.back().timeMs = parser.getPlaybackTimeInMS();
            ++report.commandsByType[report.lines.back().name];
        }
    }
    if (!parser.getIsValid()) {
        report.valid = false;
        report.reason = kBadDelay;
    }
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
    report.durationMs = parser.getPlaybackTimeInMS();
    if (!parser.getIsValid()) {
        report.valid = false;
        report.reason = kBadDelay;
    }
    return parser.getBuffer().getPosition() <= parser.getBuffer().getSize() || !parser.getIsValid();
}

// Whether a track whose checksum fails would read to its end: when the data stops inside a
// command, the track was cut short rather than changed.
bool endsInsideACommand(const Bytes& plain, bool guessing)
{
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
    if (original.empty()) {
        return "empty file";
    }
    if (!inflated && GzipDiagnosis::looksLikeGzip(original)) {
        return GzipDiagnosis::of(original, DrawingParser::kMaxPlainTrackSize).reason();
    }
    const int opcode = plain.size() >= 2 ? ((plain[0] << 8) | plain[1]) >> TrackFormat::kOpcodeShift : -1;
    if (plain.size() < 4 || (opcode != DrawingCommandType::JSON_META && opcode != GuessingCommandType::JSON_META)) {
        return "no meta command at the start: not a drawing or guessing track";
    }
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
        plain = file;
    }
    report.metaKeys = keysOfMeta(plain);

    DrawingParser drawing;
    drawing.setData(file);
    if (drawing.getIsValid()) {
        report.kind = Kind::Drawing;
        report.valid = true;
        readMeta(report, drawing);
        report.checksum = checkStream(plain, drawing.getMetaNumber("crc"), report.streamBytes);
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
        report.checksum = checkStream(plain, guess.getMetaNumber("crc"), report.streamBytes);
        if (!readGuess(report, guess)) {
            report.valid = false;
            report.reason = truncatedAt(plain, inflated);
        }
        return report;
    }

    const bool guessing = guess.getMetaNumber("version") == GuessingParser::kVersion;
    if (guessing) {
        readMeta(report, guess);
        report.kind = Kind::Guessing;
    } else {
        readMeta(report, drawing);
        report.kind = report.version == DrawingParser::kVersion ? Kind::Drawing : Kind::Unknown;
    }
    report.checksum = checkStream(plain, guessing ? guess.getMetaNumber("crc") : drawing.getMetaNumber("crc"),
                                  report.streamBytes);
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

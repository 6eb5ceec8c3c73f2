#include "TrackReport.h"

#include "framework/CSMZlibUtil.h"
#include "records/DrawingParser.h"
#include "records/GuessingParser.h"
#include "records/TrackFormat.h"

#include <cstdio>
#include <memory>

namespace {

using Bytes = std::vector<unsigned char>;

std::string hexColor(std::uint32_t color)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(color));
    return text;
}

std::string describe(const DrawingCommand& command)
{
    namespace T = DrawingCommandType;
    const char* name = T::debugName(command.type);
    const auto number = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return std::string(text);
    };
    switch (command.type) {
    case T::SET_SIZE: return std::string(name) + " " + number(command.width) + " " + number(command.height);
    case T::PEN_SIZE: return std::string(name) + " " + std::to_string(command.size);
    case T::PEN_COLOR:
    case T::CLEAR: return std::string(name) + " " + hexColor(command.color);
    case T::PEN_DOWN:
    case T::MOVE_PEN: return std::string(name) + " " + number(command.x) + " " + number(command.y);
    case T::DRAWING_TOOL: return "Drawing Tool " + std::to_string(command.toolId);
    case T::VISUAL_ID: return "Visual Id \"" + command.visualId + "\"";
    case T::END_OF_DRAWING: return "End Of Drawing";
    default: return name ? name : "Command " + std::to_string(command.type);
    }
}

std::string commandName(const DrawingCommand& command)
{
    const std::string text = describe(command);
    // The name without operands: up to the first digit, quote or hex prefix.
    const std::size_t end = text.find_first_of("0123456789\"-");
    return end == std::string::npos ? text : text.substr(0, end > 0 ? end - 1 : 0);
}

// The stored "crc" against the stream after a meta command at the start of the plain track.
TrackReport::Checksum checkStream(const Bytes& plain, double storedCrc, std::size_t& streamBytes)
{
    if (plain.size() < 4) {
        return TrackReport::Checksum::Unreadable;
    }
    const std::size_t metaEnd = 4 + ((static_cast<std::size_t>(plain[2]) << 8) | plain[3]);
    if (metaEnd > plain.size()) {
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

void readDrawing(TrackReport& report, DrawingParser& parser)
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
            report.lines.push_back({parser.getPlaybackTimeInMS(), describe(*command)});
            ++report.commandsByType[commandName(*command)];
        }
    }
    if (!parser.getIsValid()) {
        report.valid = false;
        report.reason = "invalid delay code in the command stream";
    } else if (!ended) {
        report.valid = false;
        report.reason = "the last command is cut short by the end of the data";
    }
}

void readGuess(TrackReport& report, GuessingParser& parser)
{
    std::vector<std::shared_ptr<GuessingCommand>> out;
    while (parser.getIsPlaying() && parser.getIsValid()) {
        out.clear();
        parser.readNextCommand(out);
        for (const auto& command : out) {
            report.lines.push_back({parser.getPlaybackTimeInMS(), command->description()});
            const char* name = GuessingCommandType::name(command->kind);
            ++report.commandsByType[name ? name : "Command " + std::to_string(command->kind)];
        }
    }
    report.durationMs = parser.getPlaybackTimeInMS();
    if (!parser.getIsValid()) {
        report.valid = false;
        report.reason = "invalid delay code in the command stream";
    } else if (parser.getBuffer().getPosition() > parser.getBuffer().getSize()) {
        report.valid = false;
        report.reason = "the last command is cut short by the end of the data";
    }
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
}

// Why a track failed its load checks, for a meta command at the start of the plain track.
std::string loadReason(const Bytes& original, const Bytes& plain, const TrackReport& report)
{
    const int opcode = plain.size() >= 2 ? ((plain[0] << 8) | plain[1]) >> TrackFormat::kOpcodeShift : -1;
    if (plain.size() < 4 || (opcode != DrawingCommandType::JSON_META && opcode != GuessingCommandType::JSON_META)) {
        if (original.size() >= 2 && original[0] == 0x1f && original[1] == 0x8b) {
            return "damaged gzip stream, or one that inflates beyond what a reader accepts";
        }
        return "no meta command at the start: not a drawing or guessing track";
    }
    if (report.checksum == TrackReport::Checksum::Unreadable) {
        return "meta command cut short";
    }
    if (report.version != DrawingParser::kVersion && report.version != GuessingParser::kVersion) {
        char text[96];
        std::snprintf(text, sizeof text, "unsupported or missing version (%g)", report.version);
        return text;
    }
    if (report.checksum == TrackReport::Checksum::Fails) {
        return "checksum mismatch";
    }
    return "invalid meta command";
}

} // namespace

TrackReport TrackReport::of(const Bytes& file)
{
    TrackReport report;
    Bytes plain;
    report.gzip = CSMZlibUtil::inflateData(file.data(), file.size(), plain, DrawingParser::kMaxPlainTrackSize);
    if (!report.gzip) {
        plain = file;
    }

    DrawingParser drawing;
    drawing.setData(file);
    if (drawing.getIsValid()) {
        report.kind = Kind::Drawing;
        report.valid = true;
        readMeta(report, drawing);
        report.checksum = checkStream(plain, drawing.getMetaNumber("crc"), report.streamBytes);
        readDrawing(report, drawing);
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
        readGuess(report, guess);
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
                                                                            : loadReason(file, plain, report);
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

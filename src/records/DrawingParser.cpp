#include "records/DrawingParser.h"

#include "framework/CSMJson.h"
#include "framework/CSMJsonArray.h"
#include "framework/CSMJsonObject.h"
#include "framework/CSMZlibUtil.h"
#include "records/TrackFormat.h"

#include <climits>
#include <cmath>

namespace {

// Delay code 3 counts one tick in drawing tracks, so every command takes at least 16 ms.
constexpr std::uint32_t kNoDelayTicks = 1;

int saturatingAdd(int base, int delta)
{
    int sum = 0;
    if (__builtin_add_overflow(base, delta, &sum)) {
        return delta > 0 ? INT_MAX : INT_MIN;
    }
    return sum;
}

// The values of a 4-bit two's-complement nibble; 8 is never written and reads as 0.
constexpr int kNibbleValue[16] = {0, 1, 2, 3, 4, 5, 6, 7, 0, -7, -6, -5, -4, -3, -2, -1};

int nibble(unsigned value)
{
    return kNibbleValue[value & 0x0F];
}

bool isCanvasSide(double value)
{
    return std::isfinite(value) && value > 0.0 && value <= DrawingParser::kMaxCanvasSide;
}

} // namespace

// Room for a track of the default ink up front; a larger one grows the buffer. Reading a track
// never asks the host anything, so any process can play one.
DrawingParser::DrawingParser()
    : buffer(kDefaultInkLimit)
{
}

DrawingParser::~DrawingParser() = default;

void DrawingParser::setData(const std::vector<unsigned char>& track)
{
    isValid = false;
    durationKnown = false;
    if (track.empty()) {
        forgetTrack();
        return;
    }
    std::vector<unsigned char> plain;
    std::uint32_t plainCrc = 0;
    if (CSMZlibUtil::inflateData(track.data(), track.size(), plain, kMaxPlainTrackSize, plainCrc)) {
        buffer.setData(plain);
        // The CRC zlib checked against the gzip trailer spares the stream check a pass of its own.
        load(plainCrc);
    } else if (track.size() <= kMaxPlainTrackSize) {
        buffer.setData(track);
        load(std::nullopt);
    } else {
        forgetTrack();
    }
}

void DrawingParser::setBuffer(const ByteArray* plainTrack)
{
    isValid = false;
    durationKnown = false;
    if (!plainTrack || static_cast<std::size_t>(plainTrack->getSize()) > kMaxPlainTrackSize) {
        forgetTrack();
        return;
    }
    buffer.clear();
    buffer.setData(plainTrack->getBuffer(), plainTrack->getSize());
    load(std::nullopt);
}

void DrawingParser::forgetTrack()
{
    buffer.clear();
    meta.reset();
    metaStart = 0;
}

void DrawingParser::load(std::optional<std::uint32_t> plainCrc)
{
    metaStart = 0;
    reset();
    readToJsonMeta(plainCrc);
    reset();
}

void DrawingParser::reset()
{
    penX = 0;
    penY = 0;
    clock = 0;
    target = 0;
    msRemainder = 0;
    pendingOpcode = DrawingCommandType::NO_COMMAND;
    payloadLength = 0;
    started = false;
    buffer.setPosition(static_cast<int>(metaStart));
    isPlaying = true;
}

DrawingParser::Cursor DrawingParser::saveCursor() const
{
    return Cursor{buffer.getPosition(), penX, penY, clock};
}

void DrawingParser::restoreCursor(const Cursor& cursor)
{
    buffer.setPosition(cursor.position);
    penX = cursor.penX;
    penY = cursor.penY;
    clock = cursor.clock;
}

void DrawingParser::readToJsonMeta(std::optional<std::uint32_t> plainCrc)
{
    isValid = true;
    meta.reset();
    const Cursor saved = saveCursor();
    buffer.setPosition(0);
    bool metaRead = false;
    while (isPlaying && readCommandHeader()) {
        if (pendingOpcode == DrawingCommandType::JSON_META) {
            processJsonMetaData();
            pendingOpcode = DrawingCommandType::NO_COMMAND;
            metaRead = true;
            break;
        }
        processCommand(nullptr);
    }
    if (!metaRead) {
        restoreCursor(saved);
        target = clock;
        isPlaying = true;
    }
    if (TrackFormat::overran(buffer)) {
        // A meta cut short by the end of the data.
        isValid = false;
        metaStart = static_cast<std::uint32_t>(buffer.getSize());
        return;
    }
    metaStart = static_cast<std::uint32_t>(buffer.getPosition());

    if (!TrackFormat::acceptsMeta(meta.get(), kVersion, buffer, metaStart, plainCrc)) {
        isValid = false;
    }
}

// The steps below run once per command in every playback loop, hence inline.
inline bool DrawingParser::readCommandHeader()
{
    if (buffer.getPosition() >= buffer.getSize()) {
        isPlaying = false;
        return false;
    }
    const TrackFormat::Header header = TrackFormat::readHeader(buffer, kNoDelayTicks);
    if (!header.validDelay) {
        isValid = false;
        isPlaying = false;
        return false;
    }
    pendingOpcode = header.opcode;
    payloadLength = header.payloadLength;
    clock += header.delay;
    return true;
}

inline int DrawingParser::processCommand(DrawingCommandSink* sink)
{
    const int opcode = pendingOpcode;
    pendingOpcode = DrawingCommandType::NO_COMMAND;
    if (TrackFormat::overran(buffer)) {
        isPlaying = false;
        return opcode;
    }
    const bool produced = decodeOperands(opcode, sink != nullptr);
    if (TrackFormat::overran(buffer)) {
        // Cut short by the end of the data: never delivered.
        isPlaying = false;
        return opcode;
    }
    if (produced && sink) {
        deliver(decoded, *sink);
    }
    return opcode;
}

inline bool DrawingParser::decodeOperands(int opcode, bool parseJson)
{
    switch (static_cast<unsigned>(opcode)) {
    case DrawingCommandType::SET_SIZE: return processDrawingSize();
    case DrawingCommandType::PEN_SIZE: return processPenSize();
    case DrawingCommandType::PEN_COLOR: return processPenColor();
    case DrawingCommandType::PEN_DOWN: return processPenDown();
    case DrawingCommandType::PEN_UP: return processPenUp();
    case DrawingCommandType::MOVE_PEN_4: return processPenMove4();
    case DrawingCommandType::MOVE_PEN_8: return processPenMove8();
    case DrawingCommandType::MOVE_PEN_16: return processPenMove16();
    case DrawingCommandType::ERASER: return processActivateEraser();
    case DrawingCommandType::ACTIVATE_PEN: return processActivatePen();
    case DrawingCommandType::TRASH: return processTrashDrawing();
    case DrawingCommandType::DRAWING_TOOL: return processDrawingTool();
    case DrawingCommandType::CLEAR: return processCanvasColor();
    case DrawingCommandType::VISUAL_ID: return processVisualId();
    case DrawingCommandType::JSON_OBJECT:
        processJsonObject(parseJson);
        return false;
    case DrawingCommandType::JSON_ARRAY:
        processJsonArrayCommand(parseJson);
        return false;
    case DrawingCommandType::JSON_META:
        if (parseJson) {
            processJsonMetaData();
        } else {
            bool complete = false;
            TrackFormat::readJsonText(buffer, complete);
        }
        return false;
    default:
        // Unknown opcodes (newer commands, or negative ones) are skipped by their length.
        TrackFormat::skip(buffer, payloadLength);
        return false;
    }
}

inline bool DrawingParser::processDrawingSize()
{
    // Read unsigned, as written; a zero dimension would only give the screens a division by zero.
    const std::uint16_t width = TrackFormat::readU16(buffer);
    const std::uint16_t height = TrackFormat::readU16(buffer);
    startCommand(DrawingCommandType::SET_SIZE);
    decoded.width = width;
    decoded.height = height;
    return width > 0 && height > 0;
}

inline bool DrawingParser::processPenSize()
{
    startCommand(DrawingCommandType::PEN_SIZE);
    decoded.size = static_cast<int>(TrackFormat::readU32(buffer));
    return true;
}

inline bool DrawingParser::processPenColor()
{
    startCommand(DrawingCommandType::PEN_COLOR);
    decoded.color = TrackFormat::readU32(buffer);
    return true;
}

inline bool DrawingParser::processPenDown()
{
    const int dx = static_cast<std::int16_t>(TrackFormat::readU16(buffer));
    const int dy = static_cast<std::int16_t>(TrackFormat::readU16(buffer));
    movePen(dx, dy, DrawingCommandType::PEN_DOWN);
    return true;
}

inline bool DrawingParser::processPenUp()
{
    startCommand(DrawingCommandType::PEN_UP);
    return true;
}

inline bool DrawingParser::processPenMove4()
{
    const unsigned packed = TrackFormat::readU8(buffer);
    movePen(nibble(packed >> 4), nibble(packed), DrawingCommandType::MOVE_PEN);
    return true;
}

inline bool DrawingParser::processPenMove8()
{
    const int dx = static_cast<std::int8_t>(TrackFormat::readU8(buffer));
    const int dy = static_cast<std::int8_t>(TrackFormat::readU8(buffer));
    movePen(dx, dy, DrawingCommandType::MOVE_PEN);
    return true;
}

inline bool DrawingParser::processPenMove16()
{
    const int dx = static_cast<std::int16_t>(TrackFormat::readU16(buffer));
    const int dy = static_cast<std::int16_t>(TrackFormat::readU16(buffer));
    movePen(dx, dy, DrawingCommandType::MOVE_PEN);
    return true;
}

inline void DrawingParser::deliver(const DrawingCommand& command, DrawingCommandSink& sink)
{
    ++delivered;
    sink.onDrawingCommand(command);
}

void DrawingParser::RecyclingSink::onDrawingCommand(const DrawingCommand& command)
{
    std::shared_ptr<DrawingCommand>& slot = parser.recycled[parser.nextRecycled];
    if (!slot || slot.use_count() != 1) {
        // Still held by a caller (or never made): the caller keeps it, the ring takes a new one.
        slot = std::make_shared<DrawingCommand>(command);
    } else {
        *slot = command;
    }
    out.push_back(slot);
    parser.nextRecycled = (parser.nextRecycled + 1) % kRecycledCommands;
}

inline void DrawingParser::startCommand(int type)
{
    // Field by field: the command is decoded for every byte pair of the stream.
    decoded.type = type;
    decoded.x = 0.0f;
    decoded.y = 0.0f;
    decoded.size = 0;
    decoded.color = 0;
    decoded.visualId.clear();
    decoded.width = 0.0f;
    decoded.height = 0.0f;
    decoded.bufferIndex = -1;
    decoded.toolId = 0;
}

inline void DrawingParser::movePen(int dx, int dy, int type)
{
    // The command takes the sums from registers: read back from penX and penY just after
    // they are stored, the two values would be loaded as one and stall the store forwarding.
    const int x = saturatingAdd(penX, dx);
    const int y = saturatingAdd(penY, dy);
    penX = x;
    penY = y;
    startCommand(type);
    decoded.x = static_cast<float>(x);
    decoded.y = static_cast<float>(y);
}

inline bool DrawingParser::processActivateEraser()
{
    startCommand(DrawingCommandType::ERASER);
    return true;
}

inline bool DrawingParser::processActivatePen()
{
    startCommand(DrawingCommandType::ACTIVATE_PEN);
    return true;
}

inline bool DrawingParser::processTrashDrawing()
{
    startCommand(DrawingCommandType::TRASH);
    return true;
}

inline bool DrawingParser::processDrawingTool()
{
    startCommand(DrawingCommandType::DRAWING_TOOL);
    decoded.toolId = TrackFormat::readU8(buffer);
    return true;
}

inline bool DrawingParser::processCanvasColor()
{
    startCommand(DrawingCommandType::CLEAR);
    decoded.color = TrackFormat::readU32(buffer);
    return true;
}

bool DrawingParser::processVisualId()
{
    startCommand(DrawingCommandType::VISUAL_ID);
    const int size = buffer.getSize();
    const unsigned char* bytes = buffer.getBuffer();
    int position = buffer.getPosition();
    while (position < size && bytes[position] != 0) {
        if (decoded.visualId.size() < kMaxVisualIdLength) {
            decoded.visualId.push_back(static_cast<char>(bytes[position]));
        }
        ++position;
    }
    // Without its zero byte the identifier runs to the end of the data: the command is cut short.
    buffer.setPosition(position < size ? position + 1 : size + 1);
    return true;
}

void DrawingParser::processJsonObject(bool parse)
{
    if (!parse) {
        bool complete = false;
        TrackFormat::readJsonText(buffer, complete);
        return;
    }
    if (auto object = TrackFormat::readJsonObject(buffer)) {
        delegateJsonCommand(object);
    }
}

void DrawingParser::processJsonArrayCommand(bool parse)
{
    bool complete = false;
    const std::string text = TrackFormat::readJsonText(buffer, complete);
    if (!parse || !complete) {
        return;
    }
    const auto array = CSMJson::parseJsonStringWithRootArray(text);
    for (std::size_t i = 0; i < array->size(); ++i) {
        if (auto object = array->getObject(i)) {
            delegateJsonCommand(object);
        }
    }
}

void DrawingParser::processJsonMetaData()
{
    meta = TrackFormat::readJsonObject(buffer);
}

void DrawingParser::delegateJsonCommand(const std::shared_ptr<CSMJsonObject>& command)
{
    // JSON commands are reserved: this version reads their "id" and acts on none of them.
    static_cast<void>(command->getNumber("id"));
}

void DrawingParser::step(float seconds, std::vector<std::shared_ptr<DrawingCommand>>& out, bool all)
{
    RecyclingSink sink(*this, out);
    step(seconds, sink, all);
}

void DrawingParser::step(float seconds, DrawingCommandSink& sink, bool all)
{
    if (!isPlaying || !isValid) {
        return;
    }
    if (!started) {
        started = true;
        const double width = getMetaNumber("width");
        const double height = getMetaNumber("height");
        if (isCanvasSide(width) && isCanvasSide(height)) {
            DrawingCommand size(DrawingCommandType::SET_SIZE);
            size.width = static_cast<float>(width);
            size.height = static_cast<float>(height);
            deliver(size, sink);
        }
    }
    target += TrackFormat::takeTicks(msRemainder, seconds);
    // Counted as read, delivered or not, so that commands that deliver nothing are bounded too.
    for (std::size_t read = 0; isPlaying && (clock < target || all) && (all || read < kMaxCommandsPerStep); ++read) {
        if (pendingOpcode == DrawingCommandType::NO_COMMAND) {
            if (buffer.getPosition() >= buffer.getSize()) {
                isPlaying = false;
                deliver(DrawingCommand(DrawingCommandType::END_OF_DRAWING), sink);
                return;
            }
            // The header's delay may put its command beyond this step: it then stays pending.
            if (!readCommandHeader() || !(clock < target || all)) {
                return;
            }
        }
        if (processCommand(&sink) == DrawingCommandType::TRASH && !all) {
            return;
        }
    }
}

void DrawingParser::readNextCommand(std::vector<std::shared_ptr<DrawingCommand>>& out)
{
    if (!isPlaying || !isValid) {
        return;
    }
    RecyclingSink sink(*this, out);
    const std::size_t before = delivered;
    if (!started) {
        step(0.0f, sink, false);
        if (delivered > before) {
            return;
        }
    }
    while (isPlaying && delivered == before) {
        if (pendingOpcode != DrawingCommandType::NO_COMMAND) {
            processCommand(&sink);
        } else if (buffer.getPosition() < buffer.getSize()) {
            readCommandHeader();
        } else {
            isPlaying = false;
            deliver(DrawingCommand(DrawingCommandType::END_OF_DRAWING), sink);
        }
    }
    if (target < clock) {
        target = clock;
    }
}

void DrawingParser::scanToEnd(Cursor* atTrash)
{
    isPlaying = true;
    while (isPlaying) {
        // At the end of the data (or at a bad delay code) reading the header stops the scan.
        if (pendingOpcode == DrawingCommandType::NO_COMMAND && !readCommandHeader()) {
            return;
        }
        if (processCommand(nullptr) == DrawingCommandType::TRASH && isPlaying && atTrash) {
            *atTrash = saveCursor();
        }
    }
}

void DrawingParser::readToLastTrash()
{
    if (!isValid) {
        return;
    }
    const Cursor start = saveCursor();
    const int startPending = pendingOpcode;
    const std::uint16_t startPayload = payloadLength;
    Cursor point = start;
    point.position = -1;
    scanToEnd(&point);
    if (point.position < 0) {
        // No Trash: playback stays where it was, pending header included.
        restoreCursor(start);
        pendingOpcode = startPending;
        payloadLength = startPayload;
    } else {
        restoreCursor(point);
        pendingOpcode = DrawingCommandType::NO_COMMAND;
    }
    target = clock;
    isPlaying = true;
}

double DrawingParser::getDrawingTimeInMS()
{
    if (!isValid || buffer.getSize() == 0) {
        return 0.0;
    }
    if (!durationKnown) {
        // A pass of its own over the whole drawing: the playback's cursor, clock, pen, pending
        // header and pacing are put back afterwards, and no command is materialised.
        const Cursor playback = saveCursor();
        const int playbackPending = pendingOpcode;
        const std::uint16_t playbackPayload = payloadLength;
        const bool playbackPlaying = isPlaying;
        buffer.setPosition(static_cast<int>(metaStart));
        penX = 0;
        penY = 0;
        clock = 0;
        pendingOpcode = DrawingCommandType::NO_COMMAND;
        scanToEnd(nullptr);
        durationTicks = clock;
        durationKnown = true;
        restoreCursor(playback);
        pendingOpcode = playbackPending;
        payloadLength = playbackPayload;
        isPlaying = playbackPlaying;
    }
    return static_cast<double>(durationTicks) * TrackFormat::kTickMs;
}

double DrawingParser::getMetaNumber(const char* key) const
{
    return meta ? meta->getNumber(key) : 0.0;
}

std::string DrawingParser::getMetaString(const char* key) const
{
    return meta ? meta->getString(key) : std::string();
}

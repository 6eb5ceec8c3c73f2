/*
 * Turns live drawing commands into a compact byte track and packs it for sending. recordCommand
 * either remembers a tool setting or writes a command at once; remembered settings reach the
 * stream at the next pen down, through writeToolSettings. A writer begins with writeCommandHeader,
 * which encodes the ticks since lastTime, then sends operands through operandBuffer: the main
 * buffer or, for length-prefixed commands, the side buffer until flushBuffer joins the two.
 * Nothing is recorded before startRecording; getDrawingForSubmit combines meta and stream and
 * compresses them, also after stopRecording.
 */
#include "records/DrawingRecorder.h"

#include "drawing/DrawingToolSize.h"
#include "framework/CSMJson.h"
#include "framework/CSMJsonArray.h"
#include "framework/CSMJsonObject.h"
#include "framework/CSMZlibUtil.h"
#include "records/DrawingCommand.h"
#include "records/DrawingRecorderState.h"
#include "records/TrackFormat.h"

#include <climits>

namespace {

const char* const kVisualIdNotWritten = "PENDING";
const unsigned short kMetaHeaderWord = (DrawingCommandType::JSON_META << TrackFormat::kOpcodeShift) | TrackFormat::kNoDelayCode;

// Truncation toward zero that saturates instead of overflowing (NaN gives 0).
int truncateToInt(float value)
{
    if (!(value == value)) {
        return 0;
    }
    if (value >= 2147483648.0f) {
        return INT_MAX;
    }
    if (value <= -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

unsigned truncateToUnsigned(float value)
{
    const int truncated = truncateToInt(value);
    return truncated > 0 ? static_cast<unsigned>(truncated) : 0u;
}

} // namespace

DrawingRecorder::DrawingRecorder()
    : buffer(std::make_unique<ByteArray>(getMaxBufferSize())),
      sideBuffer(std::make_unique<ByteArray>(getMaxBufferSize()))
{
    operandBuffer = buffer.get();
    reset();
}

DrawingRecorder::~DrawingRecorder() = default;

void DrawingRecorder::startRecording()
{
    if (recording) {
        return;
    }
    // Must come before the lines below: it clears the recording flag and replaces meta, so
    // metadata recorded before this call is dropped.
    reset();
    recording = true;
    operandBuffer = buffer.get();
    penDownSeen = false;
    meta->addValue("version", static_cast<double>(kVersion));
}

void DrawingRecorder::reset()
{
    recording = false;
    time = 0;
    msRemainder = 0;
    lastTime = 0;
    penX = 0;
    penY = 0;
    // Read again at each reset, so a game state set after construction counts from here on; extra
    // capacity granted earlier is gone.
    inkLimit = static_cast<float>(getMaxBufferSize());
    pendingColor = 0;
    pendingTool = 1;
    pendingSize = DrawingToolSize::DEFAULT_SIZE;
    pendingVisualId.clear();
    pendingPenActive = 1;
    invalidateToolSettings();
    buffer->clear();
    operandBuffer = buffer.get();
    submitData.clear();
    meta = CSMJson::createJsonObject();
    commandCount = 0;
}

void DrawingRecorder::stopRecording()
{
    recording = false;
    penDownSeen = false;
}

void DrawingRecorder::update(float seconds)
{
    // The clock stands still until the first pen down, so a wait before the first stroke takes no
    // track time.
    if (!recording || !penDownSeen) {
        return;
    }
    time += TrackFormat::takeTicks(msRemainder, seconds);
}

void DrawingRecorder::recordCommand(const DrawingCommand* command)
{
    if (!recording || !command) {
        return;
    }
    ++commandCount;
    switch (command->type) {
    case DrawingCommandType::SET_SIZE:
        writeDrawingSize(truncateToUnsigned(command->width), truncateToUnsigned(command->height));
        break;
    case DrawingCommandType::PEN_SIZE:
        pendingSize = command->size;
        break;
    // Settings are only remembered here: three colours picked between two strokes cost at most one
    // PEN_COLOR, for the last of them, at the next pen down.
    case DrawingCommandType::PEN_COLOR:
        pendingColor = static_cast<int>(command->color);
        break;
    case DrawingCommandType::PEN_DOWN:
        writeToolSettings();
        writePenDown(truncateToInt(command->x), truncateToInt(command->y));
        break;
    case DrawingCommandType::PEN_UP:
        writePenUp();
        break;
    case DrawingCommandType::ERASER:
        pendingPenActive = 0;
        // 2 equals neither pen state, so the next pen down writes the eraser command even if the
        // eraser was already active.
        writtenPenState = 2;
        break;
    case DrawingCommandType::ACTIVATE_PEN:
        pendingPenActive = 1;
        writtenPenState = 2;
        break;
    case DrawingCommandType::TRASH:
        // Makes the next stroke restate its settings after the Trash, where a playback starting
        // just past the last Trash will find them.
        invalidateToolSettings();
        writeTrashDrawing();
        break;
    case DrawingCommandType::DRAWING_TOOL:
        pendingTool = command->toolId;
        break;
    case DrawingCommandType::CLEAR:
        if (buffer->getSize() > 0) {
            writeColor(command->color);
        }
        break;
    case DrawingCommandType::VISUAL_ID:
        pendingVisualId = command->visualId;
        break;
    case DrawingCommandType::MOVE_PEN:
        writePenLocation(truncateToInt(command->x), truncateToInt(command->y));
        break;
    default:
        break;
    }
    flushBuffer();
}

void DrawingRecorder::recordMetaData(const char* key, double value)
{
    meta->addValue(key, value);
}

void DrawingRecorder::recordMetaData(const char* key, const std::string& value)
{
    meta->addValue(key, value);
}

// Writes opcode and flags as one 16-bit word, then a delay byte unless no tick has passed. With
// time 50 and lastTime 47 the byte is 3; a gap above kMaxDelayTicks is cut to it, so long pauses
// are shortened. The word goes to the main buffer even when the operands go aside.
void DrawingRecorder::writeCommandHeader(unsigned char opcode)
{
    unsigned flag = 0;
    if (opcode > DrawingCommandType::JSON_META) {
        // Length-prefixed, so that older readers can skip commands they do not know.
        sideBuffer->clear();
        operandBuffer = sideBuffer.get();
        flag = TrackFormat::kLengthFlag;
    }
    const std::uint32_t delay = time - lastTime;
    const unsigned word = (static_cast<unsigned>(opcode) << TrackFormat::kOpcodeShift) | flag;
    if (delay == 0) {
        buffer->writeShort(static_cast<unsigned short>(word | TrackFormat::kNoDelayCode));
    } else {
        buffer->writeShort(static_cast<unsigned short>(word));
        buffer->writeByte(static_cast<unsigned char>(delay < kMaxDelayTicks ? delay : kMaxDelayTicks));
    }
}

// Ends a length-prefixed command: its operands wait in the side buffer because their length, which
// precedes them, is known only once they are written. For other commands operandBuffer is already
// the main buffer and nothing happens.
void DrawingRecorder::flushBuffer()
{
    if (operandBuffer != sideBuffer.get()) {
        return;
    }
    buffer->writeShort(static_cast<unsigned short>(sideBuffer->getSize()));
    buffer->append(*sideBuffer);
    operandBuffer = buffer.get();
}

void DrawingRecorder::writeDrawingSize(unsigned width, unsigned height)
{
    meta->addValue("width", static_cast<double>(width));
    meta->addValue("height", static_cast<double>(height));
    writeCommandHeader(DrawingCommandType::SET_SIZE);
    operandBuffer->writeShort(static_cast<unsigned short>(width));
    operandBuffer->writeShort(static_cast<unsigned short>(height));
}

void DrawingRecorder::writeDrawingTool(int toolId)
{
    writeCommandHeader(DrawingCommandType::DRAWING_TOOL);
    operandBuffer->writeByte(static_cast<unsigned char>(toolId));
    lastTime = time;
}

void DrawingRecorder::writeColor(unsigned color)
{
    writeCommandHeader(DrawingCommandType::CLEAR);
    operandBuffer->writeInt(static_cast<int>(color));
    lastTime = time;
}

void DrawingRecorder::writePenColor(unsigned color)
{
    writeCommandHeader(DrawingCommandType::PEN_COLOR);
    operandBuffer->writeInt(static_cast<int>(color));
    lastTime = time;
}

// The pen position is kept in full while the stream gets the difference: going from x 100 to x 40
// writes -60, as 0xFFC4. Setting penDownSeen here lets update advance the clock.
void DrawingRecorder::writePenDown(int x, int y)
{
    penDownSeen = true;
    writeCommandHeader(DrawingCommandType::PEN_DOWN);
    // Deltas beyond 16 bits keep their low 16 bits, as the format's positions do.
    operandBuffer->writeShort(static_cast<unsigned short>(static_cast<std::int64_t>(x) - penX));
    operandBuffer->writeShort(static_cast<unsigned short>(static_cast<std::int64_t>(y) - penY));
    penX = x;
    penY = y;
    lastTime = time;
}

// Picks the smallest move form that holds both deltas. A move of (-3, 5) fits one byte, 0xD5;
// (-100, 20) takes two, 0x9C and 0x14; (200, 0) takes two 16-bit values. The deltas are 64-bit
// because the difference of two ints can overflow int.
void DrawingRecorder::writePenLocation(int x, int y)
{
    const std::int64_t dx = static_cast<std::int64_t>(x) - penX;
    const std::int64_t dy = static_cast<std::int64_t>(y) - penY;
    penX = x;
    penY = y;
    const auto within = [](std::int64_t v, int low, int high) { return v >= low && v <= high; };
    if (within(dx, -6, 7) && within(dy, -6, 7)) {
        writeCommandHeader(DrawingCommandType::MOVE_PEN_4);
        operandBuffer->writeByte(static_cast<unsigned char>(((dx & 0x0F) << 4) | (dy & 0x0F)));
    } else if (within(dx, -126, 127) && within(dy, -126, 127)) {
        writeCommandHeader(DrawingCommandType::MOVE_PEN_8);
        operandBuffer->writeByte(static_cast<unsigned char>(dx & 0xFF));
        operandBuffer->writeByte(static_cast<unsigned char>(dy & 0xFF));
    } else {
        writeCommandHeader(DrawingCommandType::MOVE_PEN_16);
        operandBuffer->writeShort(static_cast<unsigned short>(dx & 0xFFFF));
        operandBuffer->writeShort(static_cast<unsigned short>(dy & 0xFFFF));
    }
    lastTime = time;
}

void DrawingRecorder::writePenSize(int size)
{
    writeCommandHeader(DrawingCommandType::PEN_SIZE);
    operandBuffer->writeInt(size);
    lastTime = time;
}

void DrawingRecorder::writePenUp()
{
    writeCommandHeader(DrawingCommandType::PEN_UP);
    lastTime = time;
}

void DrawingRecorder::writeTrashDrawing()
{
    writeCommandHeader(DrawingCommandType::TRASH);
}

void DrawingRecorder::writeVisualId(const std::string& visualId)
{
    // The identifier ends at its first zero byte, the terminator of the format.
    std::size_t length = visualId.find('\0');
    if (length == std::string::npos) {
        length = visualId.size();
    }
    if (length > kMaxVisualIdLength) {
        length = kMaxVisualIdLength;
    }
    writeCommandHeader(DrawingCommandType::VISUAL_ID);
    operandBuffer->writeBytes(visualId.data(), static_cast<int>(length));
    operandBuffer->writeByte(0);
    lastTime = time;
}

void DrawingRecorder::writeActivatePen()
{
    writeCommandHeader(DrawingCommandType::ACTIVATE_PEN);
}

void DrawingRecorder::writeActivateEraser()
{
    writeCommandHeader(DrawingCommandType::ERASER);
}

// Brings the stream up to the pending settings before a stroke, writing only those that differ
// from what was last written. The tool comes first because a change of tool makes the other
// settings count as unwritten, so they follow it again.
void DrawingRecorder::writeToolSettings()
{
    if (pendingTool != writtenTool) {
        invalidateToolSettings();
        // Set after the invalidation, which resets it to -1; the other way round, the tool would
        // be written again at each pen down.
        writtenTool = pendingTool;
        writeDrawingTool(pendingTool);
    }
    if (pendingVisualId != writtenVisualId) {
        writtenVisualId = pendingVisualId;
        if (!pendingVisualId.empty()) {
            writeVisualId(pendingVisualId);
        }
    }
    if (pendingSize != writtenSize) {
        writtenSize = pendingSize;
        writePenSize(pendingSize);
    }
    if (pendingColor != writtenColor) {
        writtenColor = pendingColor;
        writePenColor(static_cast<unsigned>(pendingColor));
    }
    if (pendingPenActive != writtenPenState) {
        writtenPenState = pendingPenActive;
        if (pendingPenActive == 1) {
            writeActivatePen();
        } else {
            writeActivateEraser();
        }
    }
}

void DrawingRecorder::writeJsonText(unsigned char opcode, const std::string& text)
{
    // A text too long for its 16-bit length cannot be framed; the command is dropped whole.
    if (text.size() > TrackFormat::kMaxJsonTextLength) {
        return;
    }
    writeCommandHeader(opcode);
    TrackFormat::writeJsonText(*operandBuffer, text);
}

void DrawingRecorder::writeJsonObject(const std::shared_ptr<CSMJsonObject>& object)
{
    if (object) {
        writeJsonText(DrawingCommandType::JSON_OBJECT, object->getJsonString());
    }
}

void DrawingRecorder::writeJsonArray(const std::shared_ptr<CSMJsonArray>& array)
{
    if (array) {
        writeJsonText(DrawingCommandType::JSON_ARRAY, array->getJsonString());
    }
}

// Writes the meta command alone, without the stream; out must point to an array.
bool DrawingRecorder::recordJsonMeta(ByteArray* out)
{
    return TrackFormat::writeMetaCommand(*out, kMetaHeaderWord, meta->getJsonString());
}

// The returned reference is to a member that the next call, a reset or a restore empties, so a
// caller that needs the bytes longer must copy them. It is empty when packing or compression
// fails. The side buffer serves as scratch space here, so its earlier contents are lost.
const std::vector<unsigned char>& DrawingRecorder::getDrawingForSubmit()
{
    submitData.clear();
    if (!packTrack(*sideBuffer)) {
        return submitData;
    }
    if (!CSMZlibUtil::deflateData(sideBuffer->getBuffer(), static_cast<std::size_t>(sideBuffer->getSize()), submitData)) {
        submitData.clear();
    }
    return submitData;
}

bool DrawingRecorder::packTrack(ByteArray& out)
{
    if (!TrackFormat::writeTrack(*meta, kMetaHeaderWord, *buffer, out)) {
        out.clear();
        return false;
    }
    return true;
}

// Takes a snapshot with its own copy of the stream; the caller owns it. Tool settings, meta, the
// ink limit and the command count are not in it.
std::unique_ptr<DrawingRecorderState> DrawingRecorder::getCurrentState() const
{
    auto state = std::make_unique<DrawingRecorderState>();
    state->stream = buffer->clone();
    state->time = time;
    state->msRemainder = msRemainder;
    state->lastTime = lastTime;
    state->penX = penX;
    state->penY = penY;
    state->recording = recording;
    return state;
}

void DrawingRecorder::restoreRecorderState(const DrawingRecorderState* state)
{
    if (!state) {
        return;
    }
    // The restored stream may end with other settings than the last written ones, so the next pen
    // down has to compare afresh.
    invalidateToolSettings();
    buffer->clear();
    submitData.clear();
    operandBuffer = buffer.get();
    if (state->stream) {
        buffer->copyContents(*state->stream);
    }
    time = state->time;
    msRemainder = state->msRemainder;
    lastTime = state->lastTime;
    penX = state->penX;
    penY = state->penY;
    recording = state->recording;
}

// A fraction, not a percentage: 76800 bytes against the default 153600 give 0.5. It can pass 1,
// since recordCommand does not stop at the limit; a zero limit reads as full.
float DrawingRecorder::getUsagePercentage() const
{
    return inkLimit > 0.0f ? static_cast<float>(buffer->getSize()) / inkLimit : 1.0f;
}

// Adds one more full allowance: a full default track drops from 1.0 to 0.5.
void DrawingRecorder::increaseRecorderCapacity()
{
    inkLimit += static_cast<float>(getMaxBufferSize());
}

// Only the written side is touched; the pending settings keep what was last chosen.
void DrawingRecorder::invalidateToolSettings()
{
    writtenColor = -1;
    writtenSize = -1;
    writtenTool = -1;
    writtenVisualId = kVisualIdNotWritten;
    writtenPenState = 2;
}

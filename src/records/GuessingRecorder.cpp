/*
 * Encodes tile actions into `buffer` as they happen. `update` collects unscaled ticks in `time`;
 * each writer calls `writeCommandHeader`, which turns the ticks since `lastTime` into a scaled
 * delay, and then writes its operands through `operandBuffer`. `recordCommand` picks the writer
 * and ends with `flushBuffer`, which completes commands whose operands were gathered in
 * `sideBuffer`. `getGuessForSubmit` reuses that side buffer to assemble the finished track, so it
 * belongs between commands, not inside one.
 */
#include "records/GuessingRecorder.h"

#include "framework/CSMJson.h"
#include "framework/CSMJsonObject.h"
#include "records/GuessingCommand.h"
#include "records/TrackFormat.h"

namespace {

const unsigned short kMetaHeaderWord =
    (GuessingCommandType::JSON_META << TrackFormat::kOpcodeShift) | TrackFormat::kNoDelayCode;
// Opcodes from here on carry the length flag and an operand length.
constexpr int kFirstLengthPrefixedOpcode = 11;
constexpr std::uint32_t kMaxDelay24 = 0xFFFFFF;

// The unsigned truncation of a scaled delay, saturated to what code 2 can carry.
std::uint32_t scaledDelay(std::uint32_t ticks, float speed)
{
    const float scaled = static_cast<float>(ticks) * speed;
    // Written as a negated comparison so that a NaN or negative product also gives 0 instead of
    // reaching the cast. Fractions are dropped: 3 ticks at speed 0.3 give 0.9, hence no delay.
    if (!(scaled >= 1.0f)) {
        return 0;
    }
    // One above the maximum is enough to mark an overlong delay; `writeCommandHeader` cuts it back
    // to 0xFFFFFF.
    return scaled >= static_cast<float>(kMaxDelay24) ? kMaxDelay24 + 1 : static_cast<std::uint32_t>(scaled);
}

} // namespace

GuessingRecorder::GuessingRecorder()
    : buffer(std::make_unique<ByteArray>(kInitialCapacity)),
      sideBuffer(std::make_unique<ByteArray>(kInitialCapacity)),
      operandBuffer(buffer.get()),
      meta(CSMJson::createJsonObject())
{
}

GuessingRecorder::~GuessingRecorder() = default;

void GuessingRecorder::startRecording(float speed)
{
    if (recording) {
        return;
    }
    // Has to come before the version is added, since it replaces the meta. Meta data recorded
    // before the start is lost for the same reason.
    reset();
    drawingSpeed = speed;
    recording = true;
    meta->addValue("version", static_cast<double>(kVersion));
}

void GuessingRecorder::reset()
{
    recording = false;
    time = 0;
    msRemainder = 0;
    lastTime = 0;
    drawingFinished = false;
    buffer->clear();
    // Drops a command left half written in the side buffer, so that a later flush can't append it
    // to the new stream.
    operandBuffer = buffer.get();
    submitData.clear();
    meta = CSMJson::createJsonObject();
}

void GuessingRecorder::update(float seconds)
{
    if (recording) {
        time += TrackFormat::takeTicks(msRemainder, seconds);
    }
}

void GuessingRecorder::recordCommand(const GuessingCommand* command)
{
    if (!recording || !command) {
        return;
    }
    switch (command->kind) {
    case GuessingCommandType::MOVE_TILES: writeMoveTiles(command->from, command->to); break;
    case GuessingCommandType::USED_BOMB: writeUsedBomb(command->bombValue); break;
    case GuessingCommandType::SHUFFLE: writeShuffle(command->shuffleSeed); break;
    case GuessingCommandType::RECALL: writeRecall(); break;
    case GuessingCommandType::GIVE_UP: writeGiveUp(); break;
    case GuessingCommandType::DRAWING_FINISHED: writeDrawingFinished(); break;
    case GuessingCommandType::LOCK_LETTER: writeLockLetter(command->from); break;
    case GuessingCommandType::WIN: writeWin(); break;
    // Kinds without a writer leave `lastTime` alone, so the pause before them goes into the next
    // written command's delay.
    default: break;
    }
    flushBuffer();
}

void GuessingRecorder::recordMetaData(const char* key, double value)
{
    meta->addValue(key, value);
}

void GuessingRecorder::recordMetaData(const char* key, const std::string& value)
{
    meta->addValue(key, value);
}

void GuessingRecorder::writeCommandHeader(int opcode)
{
    unsigned flag = 0;
    // The writers below use opcodes up to 9 and so put their operands straight into `buffer`.
    if (opcode >= kFirstLengthPrefixedOpcode) {
        sideBuffer->clear();
        operandBuffer = sideBuffer.get();
        flag = TrackFormat::kLengthFlag;
    }
    std::uint32_t delay = scaledDelay(time - lastTime, drawingSpeed);
    lastTime = time;
    const unsigned word = (static_cast<unsigned>(opcode) << TrackFormat::kOpcodeShift) | flag;
    // The cap applies to the scaled delay: 2000 ticks become 625, which needs the two-byte form,
    // code 1.
    if (drawingFinished && delay > kMaxDelayAfterDrawing) {
        delay = kMaxDelayAfterDrawing;
        buffer->writeShort(static_cast<unsigned short>(word | 1));
        buffer->writeShort(static_cast<unsigned short>(delay));
    } else if (delay == 0) {
        buffer->writeShort(static_cast<unsigned short>(word | TrackFormat::kNoDelayCode));
    } else if (delay <= 0xFF) {
        buffer->writeShort(static_cast<unsigned short>(word));
        buffer->writeByte(static_cast<unsigned char>(delay));
    } else if (delay <= 0xFFFF) {
        buffer->writeShort(static_cast<unsigned short>(word | 1));
        buffer->writeShort(static_cast<unsigned short>(delay));
    } else {
        if (delay > kMaxDelay24) {
            delay = kMaxDelay24;
        }
        buffer->writeShort(static_cast<unsigned short>(word | 2));
        // Upper 16 bits first, then the low byte: 70000 is written as 273 and 112, since 273 * 256
        // + 112 = 70000.
        buffer->writeShort(static_cast<unsigned short>(delay >> 8));
        buffer->writeByte(static_cast<unsigned char>(delay & 0xFF));
    }
}

void GuessingRecorder::flushBuffer()
{
    if (operandBuffer != sideBuffer.get()) {
        return;
    }
    // The length must stand between the header, already in `buffer`, and the operands, and is
    // known only now that they are complete.
    buffer->writeShort(static_cast<unsigned short>(sideBuffer->getSize()));
    buffer->append(*sideBuffer);
    operandBuffer = buffer.get();
}

void GuessingRecorder::writeMoveTiles(int from, int to)
{
    writeCommandHeader(GuessingCommandType::MOVE_TILES);
    // Positions take one byte each, so only 0 to 255 survive the cast.
    operandBuffer->writeByte(static_cast<unsigned char>(from));
    operandBuffer->writeByte(static_cast<unsigned char>(to));
}

void GuessingRecorder::writeUsedBomb(int value)
{
    writeCommandHeader(GuessingCommandType::USED_BOMB);
    operandBuffer->writeInt(value);
}

void GuessingRecorder::writeShuffle(unsigned seed)
{
    writeCommandHeader(GuessingCommandType::SHUFFLE);
    operandBuffer->writeInt(static_cast<int>(seed));
}

void GuessingRecorder::writeRecall()
{
    writeCommandHeader(GuessingCommandType::RECALL);
}

void GuessingRecorder::writeGiveUp()
{
    writeCommandHeader(GuessingCommandType::GIVE_UP);
}

void GuessingRecorder::writeDrawingFinished()
{
    // A repeated call writes nothing, and the time since the last command stays in the next one's
    // delay.
    if (drawingFinished) {
        return;
    }
    writeCommandHeader(GuessingCommandType::DRAWING_FINISHED);
    // Set after the header is written, so the pause leading up to this command is not capped, only
    // those after it.
    drawingFinished = true;
}

void GuessingRecorder::writeLockLetter(int slot)
{
    writeCommandHeader(GuessingCommandType::LOCK_LETTER);
    operandBuffer->writeByte(static_cast<unsigned char>(slot));
}

void GuessingRecorder::writeWin()
{
    writeCommandHeader(GuessingCommandType::WIN);
}

bool GuessingRecorder::recordJsonMeta(ByteArray* out)
{
    return TrackFormat::writeMetaCommand(*out, kMetaHeaderWord, meta->getJsonString());
}

const std::vector<unsigned char>& GuessingRecorder::getGuessForSubmit()
{
    // Cleared first, so a failed build returns an empty track rather than the previous one.
    submitData.clear();
    if (TrackFormat::writeTrack(*meta, kMetaHeaderWord, *buffer, *sideBuffer)) {
        submitData.assign(sideBuffer->getBuffer(), sideBuffer->getBuffer() + sideBuffer->getSize());
    }
    return submitData;
}

/*
 * Decodes a guessing track in two halves: `readCommandHeader` adds a command's delay to `clock`
 * and leaves its opcode in `pendingOpcode`, then `processCommand` reads the operands and yields
 * the command. `setData` first scans for the meta and checks it, then rewinds to `metaStart`,
 * where playback begins. `step` and `readNextCommand` alternate the two halves and share `target`,
 * the track time the guesser's clock has reached. Once `isPlaying` is false they deliver nothing
 * until `reset` rewinds the track.
 */
#include "records/GuessingParser.h"

#include "framework/CSMJsonObject.h"
#include "records/DrawingCommand.h"
#include "records/TrackFormat.h"

namespace {
// Delay code 3 means no delay in guessing tracks.
constexpr std::uint32_t kNoDelayTicks = 0;
constexpr int kInitialCapacity = 65536;
} // namespace

GuessingParser::GuessingParser()
    : pendingOpcode(DrawingCommandType::NO_COMMAND), buffer(std::make_unique<ByteArray>(kInitialCapacity))
{
}

GuessingParser::~GuessingParser() = default;

void GuessingParser::setData(const std::vector<unsigned char>& track)
{
    isValid = false;
    if (track.empty()) {
        return;
    }
    // An oversized track is turned away before it is copied, and the previous track's data and
    // meta go with it.
    if (track.size() > kMaxTrackSize) {
        buffer->clear();
        meta.reset();
        metaStart = 0;
        return;
    }
    buffer->setData(track);
    // Must come before `reset`, which seeks to `metaStart`; the previous track's offset means
    // nothing in the new data.
    metaStart = 0;
    reset();
    readToJsonMeta();
    // The scan moved the clock and the position; this second rewind starts playback at the
    // `metaStart` it found.
    reset();
}

// Leaves `isValid` alone, so a track that proved bad during playback stays bad after a rewind.
void GuessingParser::reset()
{
    isPlaying = true;
    buffer->setPosition(static_cast<int>(metaStart));
    target = 0;
    clock = 0;
    msRemainder = 0;
    pendingOpcode = DrawingCommandType::NO_COMMAND;
    payloadLength = 0;
}

void GuessingParser::readToJsonMeta()
{
    // Starts out true and is only lowered from here on, so a bad delay code met by the scan still
    // counts at the end.
    isValid = true;
    meta.reset();
    const std::uint64_t savedClock = clock;
    const int savedPosition = buffer->getPosition();
    buffer->setPosition(0);
    bool metaRead = false;
    while (isPlaying && readCommandHeader()) {
        if (pendingOpcode == GuessingCommandType::JSON_META) {
            processJsonMetaData();
            pendingOpcode = DrawingCommandType::NO_COMMAND;
            metaRead = true;
            break;
        }
        // Commands ahead of the meta are decoded only to get past them; their results are dropped.
        processCommand();
    }
    if (!metaRead) {
        buffer->setPosition(savedPosition);
        clock = savedClock;
        target = clock;
        isPlaying = true;
    }
    if (TrackFormat::overran(*buffer)) {
        isValid = false;
        // With the start at the end of the data, nothing is left to play or list.
        metaStart = static_cast<std::uint32_t>(buffer->getSize());
        return;
    }
    metaStart = static_cast<std::uint32_t>(buffer->getPosition());

    if (!TrackFormat::acceptsMeta(meta.get(), kVersion, *buffer, metaStart)) {
        isValid = false;
    }
}

bool GuessingParser::readCommandHeader()
{
    if (buffer->getPosition() >= buffer->getSize()) {
        isPlaying = false;
        return false;
    }
    const TrackFormat::Header header = TrackFormat::readHeader(*buffer, kNoDelayTicks);
    if (!header.validDelay) {
        isValid = false;
        isPlaying = false;
        return false;
    }
    pendingOpcode = header.opcode;
    payloadLength = header.payloadLength;
    // The clock moves as soon as the header is read, so while a command is pending `clock` is the
    // moment that command is due.
    clock += header.delay;
    return true;
}

std::shared_ptr<GuessingCommand> GuessingParser::processCommand()
{
    const int opcode = pendingOpcode;
    pendingOpcode = DrawingCommandType::NO_COMMAND;
    // Catches an overrun left by the header; the same test after the switch catches one in the
    // operands, so no half-read command is delivered.
    if (TrackFormat::overran(*buffer)) {
        isPlaying = false;
        return nullptr;
    }
    GuessingCommand command(opcode);
    bool produced = false;
    switch (static_cast<unsigned>(opcode)) {
    case GuessingCommandType::MOVE_TILES: produced = processMoveTiles(command); break;
    case GuessingCommandType::USED_BOMB: produced = processUsedBomb(command); break;
    case GuessingCommandType::SHUFFLE: produced = processShuffle(command); break;
    case GuessingCommandType::LOCK_LETTER: produced = processLockLetter(command); break;
    case GuessingCommandType::RECALL:
    case GuessingCommandType::GIVE_UP:
    case GuessingCommandType::DRAWING_FINISHED:
    case GuessingCommandType::WIN:
        produced = true;
        break;
    // Yields no command, but its delay has already been added to the clock.
    case GuessingCommandType::FINISH:
        break;
    case GuessingCommandType::JSON_META:
        // A further meta command in the stream replaces `meta`, which is why `description` saves
        // and restores it.
        processJsonMetaData();
        break;
    default:
        // Steps over an unknown command by the length its header gave, so that reading can go on
        // behind it.
        TrackFormat::skip(*buffer, payloadLength);
        break;
    }
    if (TrackFormat::overran(*buffer)) {
        isPlaying = false;
        return nullptr;
    }
    return produced ? std::make_shared<GuessingCommand>(command) : nullptr;
}

bool GuessingParser::processMoveTiles(GuessingCommand& command)
{
    // Source first, then destination, the order `writeMoveTiles` writes them in.
    command.from = TrackFormat::readU8(*buffer);
    command.to = TrackFormat::readU8(*buffer);
    return true;
}

bool GuessingParser::processUsedBomb(GuessingCommand& command)
{
    command.bombValue = static_cast<int>(TrackFormat::readU32(*buffer));
    return true;
}

bool GuessingParser::processShuffle(GuessingCommand& command)
{
    command.shuffleSeed = TrackFormat::readU32(*buffer);
    return true;
}

bool GuessingParser::processLockLetter(GuessingCommand& command)
{
    command.from = TrackFormat::readU8(*buffer);
    return true;
}

void GuessingParser::processJsonMetaData()
{
    meta = TrackFormat::readJsonObject(*buffer);
}

void GuessingParser::step(float seconds, std::vector<std::shared_ptr<GuessingCommand>>& out, bool all)
{
    if (!isPlaying || !isValid) {
        return;
    }
    target += TrackFormat::takeTicks(msRemainder, seconds);
    std::size_t delivered = 0;
    // The test is strict: with a command due at tick 10, a target of 5 reads its header and leaves
    // it pending, a target of 10 still holds it, and 11 delivers it. Only delivered commands count
    // towards the limit, not dropped ones.
    while (isPlaying && (clock < target || all) && delivered < kMaxCommandsPerStep) {
        if (pendingOpcode != DrawingCommandType::NO_COMMAND) {
            if (auto command = processCommand()) {
                out.push_back(std::move(command));
                ++delivered;
            }
        } else if (buffer->getPosition() < buffer->getSize()) {
            readCommandHeader();
        } else {
            isPlaying = false;
        }
    }
}

void GuessingParser::readNextCommand(std::vector<std::shared_ptr<GuessingCommand>>& out)
{
    const std::size_t before = out.size();
    // Goes on past commands that yield nothing, until one is appended or the track ends or proves
    // invalid.
    while (isPlaying && isValid && out.size() == before) {
        if (pendingOpcode != DrawingCommandType::NO_COMMAND) {
            if (auto command = processCommand()) {
                out.push_back(std::move(command));
            }
        } else if (buffer->getPosition() < buffer->getSize()) {
            readCommandHeader();
        } else {
            isPlaying = false;
        }
    }
    // Without this, a command fetched early at tick 40 with the target at 5 would make `step` wait
    // out those 35 ticks again. The target is never moved back.
    if (target < clock) {
        target = clock;
    }
}

std::string GuessingParser::description()
{
    // A bad delay code met by the listing is for the playback to find when it gets there.
    const bool savedValid = isValid;
    // `target` and `msRemainder` need no saving, because the listing never touches them.
    const bool savedPlaying = isPlaying;
    const int savedPending = pendingOpcode;
    const std::uint16_t savedPayload = payloadLength;
    const std::uint64_t savedClock = clock;
    const int savedPosition = buffer->getPosition();
    const auto savedMeta = meta;

    std::string listing;
    buffer->setPosition(static_cast<int>(metaStart));
    clock = 0;
    pendingOpcode = DrawingCommandType::NO_COMMAND;
    isPlaying = true;
    while (isPlaying) {
        if (pendingOpcode != DrawingCommandType::NO_COMMAND) {
            if (auto command = processCommand()) {
                // The clock counts ticks, so a command at tick 20 is listed at 320 ms.
                listing += "t=" + std::to_string(clock * TrackFormat::kTickMs) + "ms " + command->description() + "\n";
            }
        } else if (buffer->getPosition() < buffer->getSize()) {
            readCommandHeader();
        } else {
            isPlaying = false;
        }
    }

    isValid = savedValid;
    isPlaying = savedPlaying;
    pendingOpcode = savedPending;
    payloadLength = savedPayload;
    clock = savedClock;
    buffer->setPosition(savedPosition);
    meta = savedMeta;
    return listing;
}

double GuessingParser::getMetaNumber(const char* key) const
{
    // Without a meta the answer is 0, which a caller can't tell from a stored zero.
    return meta ? meta->getNumber(key) : 0.0;
}

std::string GuessingParser::getMetaString(const char* key) const
{
    return meta ? meta->getString(key) : std::string();
}

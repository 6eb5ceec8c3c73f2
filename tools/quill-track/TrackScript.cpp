/*
 * Turns a line-based text script into the bytes of a recorded track. TrackScript::encode strips
 * each line of its comment, takes the first word as the verb and hands the rest to
 * ScriptRecorder::line, which parses the operands and either records one command, moves the pen or
 * advances the clock. The pen position is kept twice, as the script wrote it and as whole pixels,
 * because slides are computed from the first and step limits from the second. The first line that
 * fails ends the run; otherwise finish stops the recorder and fetches the track.
 */
#include "TrackScript.h"

#include "drawing/DrawingToolManager.h"
#include "drawing/DrawingToolSize.h"
#include "records/DrawingCommand.h"
#include "records/DrawingRecorder.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

namespace T = DrawingCommandType;

constexpr double kMinCoordinate = -32768.0;
constexpr double kMaxCoordinate = 32767.0;
constexpr double kMaxCanvasSide = 65535.0;
constexpr unsigned long kMaxColor = 0xFFFFFFul;
// One day: 24 x 60 x 60 x 1000 ms.
constexpr double kMaxWaitMs = 86400000.0;
// One tick of 16 ms in seconds; it must agree with the 16 that wait() divides by, or waits come
// out with the wrong length.
constexpr float kFrameSeconds = 0.016f;

// Compares as double, before conversion to int, so 1.5 matches no tool instead of passing as tool
// 1.
bool isCatalogueTool(double id)
{
    static const int kTools[] = {DrawingToolManager::PENCIL,     DrawingToolManager::HIGHLIGHTER,
                                 DrawingToolManager::TEXTURE_BRUSH, DrawingToolManager::PATTERN_FILL,
                                 DrawingToolManager::PIXEL,      DrawingToolManager::LITE_BRITE,
                                 DrawingToolManager::SCATTER};
    for (int tool : kTools) {
        if (id == tool) {
            return true;
        }
    }
    return false;
}

// The whole part of a finite number, brought into the range of an int (as the recorder keeps
// coordinates and ids).
long wholeNumber(double value)
{
    // The clamp comes before the cast because casting a double outside the target's range is
    // undefined. The fraction is cut toward zero: -3.7 gives -3, and 1e12 gives 2147483647.
    return static_cast<long>(std::fmax(std::fmin(std::trunc(value), 2147483647.0), -2147483648.0));
}

// For messages only: a stream's default six digits turn 1234567 into 1.23457e+06.
std::string number(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// One script being recorded: the recorder, the pen as the script left it, and what a device
// would refuse to write.
class ScriptRecorder {
public:
    explicit ScriptRecorder(TrackScript::Checks checks) : deviceChecks(checks == TrackScript::Checks::Device)
    {
        recorder.startRecording();
    }

    // False with `problem` set when the line cannot be used.
    bool line(std::istringstream& in, const std::string& verb);
    bool finish(std::vector<unsigned char>& track);

    // Set by whichever step returns false, and read by encode() to build its error text.
    std::string problem;

private:
    bool readNumber(std::istringstream& in, double& value);
    bool readColor(std::istringstream& in, unsigned& color);
    bool readPoint(std::istringstream& in, double& x, double& y);
    // Decides what a broken device rule means. With device checks it sets the problem and returns
    // false; without them it returns true and the value goes through. Callers therefore write
    // "broken && !refuse(...)" or "fine || refuse(...)".
    bool refuse(const std::string& why)
    {
        if (deviceChecks) {
            problem = why;
            return false;
        }
        return true;
    }
    bool pointAllowed(double x, double y);
    void record(DrawingCommand& command);
    void moveTo(double x, double y);
    void wait(long ms);
    void slideTo(double x, double y);

    DrawingRecorder recorder;
    bool deviceChecks;
    bool penDown = false;
    // Where the pen was last put, in the script's coordinates and as the recorder stores it.
    double lastX = 0.0, lastY = 0.0;
    // What pointAllowed() measures the next step from. Both start at 0, so the first point of a
    // script is measured from the origin.
    long storedX = 0, storedY = 0;
    // Counts record() calls only; waits and meta keys do not make a script non-empty.
    int commands = 0;
};

// Reads one word and requires strtod to consume all of it, so "12px" is refused while "1e3" is
// 1000. Infinite and NaN values, including an overflowing "1e999", are refused with either Checks
// value, so callers can compare and convert without testing for them.
bool ScriptRecorder::readNumber(std::istringstream& in, double& value)
{
    std::string word;
    if (!(in >> word)) {
        problem = "a number is missing";
        return false;
    }
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    if (end == word.c_str() || *end != '\0') {
        problem = "\"" + word + "\" is not a number";
        return false;
    }
    if (!std::isfinite(value)) {
        problem = "\"" + word + "\" is not a finite number";
        return false;
    }
    return true;
}

bool ScriptRecorder::readColor(std::istringstream& in, unsigned& color)
{
    std::string word;
    if (!(in >> word)) {
        problem = "a colour is missing";
        return false;
    }
    char* end = nullptr;
    // Base 0 lets the prefix choose: 0x for hexadecimal, a leading 0 for octal (010 is 8),
    // otherwise decimal.
    const unsigned long value = std::strtoul(word.c_str(), &end, 0);
    // strtoul accepts a minus sign and wraps the result into a large positive number, hence the
    // separate test for it.
    if (end == word.c_str() || *end != '\0' || word[0] == '-') {
        problem = "\"" + word + "\" is not a colour (0xRRGGBB)";
        return false;
    }
    // Stored before the 24-bit test, so an unchecked script keeps up to 32 bits of its colour.
    color = static_cast<unsigned>(value & 0xFFFFFFFFul);
    return value <= kMaxColor || refuse("colour " + word + " has more than 24 bits (0xRRGGBB)");
}

bool ScriptRecorder::readPoint(std::istringstream& in, double& x, double& y)
{
    return readNumber(in, x) && readNumber(in, y) && pointAllowed(x, y);
}

// Two limits apart from each other: the point itself and the step to it. From x = -20000 to x =
// 20000 both points are in range, but the step of 40000 is refused.
bool ScriptRecorder::pointAllowed(double x, double y)
{
    for (double value : {x, y}) {
        if (value < kMinCoordinate || value > kMaxCoordinate) {
            return refuse("coordinate " + number(value) + " is outside the 16-bit range (-32768 to 32767)");
        }
    }
    // The recorder stores whole pixels as 16-bit steps from the point before.
    const double dx = std::trunc(x) - static_cast<double>(storedX);
    const double dy = std::trunc(y) - static_cast<double>(storedY);
    // The same constant serves as the longest step: 32767 pixels pass, 32768 in either direction
    // do not.
    if (std::fabs(dx) > kMaxCoordinate || std::fabs(dy) > kMaxCoordinate) {
        return refuse("the step from " + number(lastX) + " " + number(lastY) +
                      " is longer than a 16-bit step can carry (32767 pixels)");
    }
    return true;
}

void ScriptRecorder::record(DrawingCommand& command)
{
    recorder.recordCommand(&command);
    ++commands;
}

// The stored position is taken from the float in the command, not from the double, so it follows
// what the recorder is given. For 0.99999999999 the float is 1.0 and the stored pixel 1, where the
// double would give 0.
void ScriptRecorder::moveTo(double x, double y)
{
    DrawingCommand move(T::MOVE_PEN);
    move.x = static_cast<float>(x);
    move.y = static_cast<float>(y);
    record(move);
    lastX = x;
    lastY = y;
    storedX = wholeNumber(move.x);
    storedY = wholeNumber(move.y);
}

// Advances the recorder by whole milliseconds, without float rounding losing one.
void ScriptRecorder::wait(long ms)
{
    // 100 ms are six ticks of 16 ms, then four single milliseconds.
    for (long tick = 0; tick < ms / 16; ++tick) {
        recorder.update(kFrameSeconds);
    }
    for (long rest = 0; rest < ms % 16; ++rest) {
        recorder.update(0.001f);
    }
}

// Samples the straight way to the target, one sample per 16 ms tick. From 0 to 20 the distance
// travelled goes 5, 10, 15, 17.5, 18.75, 19.375; this records x = 5, 10, 15, 18 and 19, skips the
// second 19, and ends with 20 after 112 ms in all.
void ScriptRecorder::slideTo(double x, double y)
{
    const double fromX = lastX, fromY = lastY;
    const double length = std::hypot(x - fromX, y - fromY);
    double travelled = 0.0;
    long shownX = storedX, shownY = storedY;
    // Halving alone would approach the end without a useful stop, so the loop leaves the last
    // pixel to the code after it. A length of 1 or less skips the loop, which also keeps the
    // division by length away from zero.
    while (length - travelled > 1.0) {
        const double remaining = length - travelled;
        // A finger slows down before it lifts: the last stretch is covered in halving steps.
        travelled += remaining > 2.0 * TrackScript::kLineStep ? TrackScript::kLineStep : remaining / 2.0;
        const double t = travelled / length;
        const double px = std::round(fromX + (x - fromX) * t);
        const double py = std::round(fromY + (y - fromY) * t);
        // Time passes before the point is recorded, and also when the pixel has not changed, so
        // skipped samples still count in the stroke's duration.
        wait(16);
        // A touch screen reports no move while the finger stays on one pixel.
        if (wholeNumber(px) != shownX || wholeNumber(py) != shownY) {
            moveTo(px, py);
            shownX = storedX;
            shownY = storedY;
        }
    }
    wait(16);
    // Goes through float as moveTo() does, so both agree on which pixel the target falls in.
    if (wholeNumber(static_cast<float>(x)) != shownX || wholeNumber(static_cast<float>(y)) != shownY) {
        moveTo(x, y);
    } else {
        // Nothing to record, but the next slide must start from the exact point the script named.
        lastX = x;
        lastY = y;
    }
}

// Each branch parses its operands and fills the command, which the shared end of the function
// records. Branches that have already acted clear `send`. A verb whose second word does not match,
// such as "set colour", falls through to the unknown command message.
bool ScriptRecorder::line(std::istringstream& in, const std::string& verb)
{
    DrawingCommand command;
    std::string word;
    double a = 0.0, b = 0.0;
    bool send = true;
    if (verb == "set" && in >> word && word == "size") {
        if (!readNumber(in, a) || !readNumber(in, b)) {
            return false;
        }
        if (!(a >= 1.0 && a <= kMaxCanvasSide && b >= 1.0 && b <= kMaxCanvasSide) &&
            !refuse("a canvas side is outside 1 to 65535")) {
            return false;
        }
        command.type = T::SET_SIZE;
        command.width = static_cast<float>(a);
        command.height = static_cast<float>(b);
    } else if (verb == "visual" && in >> word && word == "id") {
        command.type = T::VISUAL_ID;
        // The name is the whole rest of the line and may contain spaces.
        std::getline(in >> std::ws, command.visualId);
    } else if (verb == "tool") {
        if (!readNumber(in, a) || (!isCatalogueTool(a) && !refuse("tool " + number(a) + " is not in the catalogue "
                                                                               "(1, 2, 3, 4, 10, 11, 12)"))) {
            return false;
        }
        command.type = T::DRAWING_TOOL;
        // Unchecked ids can be fractional or huge; wholeNumber() brings them into int range first,
        // so 3.7 becomes 3.
        command.toolId = static_cast<int>(wholeNumber(a));
    } else if (verb == "size") {
        if (!readNumber(in, a)) {
            return false;
        }
        if (!(a >= DrawingToolSize::MIN_NORMALIZED_SIZE && a <= DrawingToolSize::MAX_NORMALIZED_SIZE &&
              a == std::floor(a)) &&
            !refuse("size " + number(a) + " is not a whole number from 16 to 960")) {
            return false;
        }
        command.type = T::PEN_SIZE;
        command.size = static_cast<int>(wholeNumber(a));
    } else if (verb == "color" || verb == "clear") {
        command.type = verb == "color" ? T::PEN_COLOR : T::CLEAR;
        if (!readColor(in, command.color)) {
            return false;
        }
    } else if (verb == "down") {
        if (!readPoint(in, a, b)) {
            return false;
        }
        command.type = T::PEN_DOWN;
        command.x = static_cast<float>(a);
        command.y = static_cast<float>(b);
        // Same bookkeeping as moveTo(), repeated here because the command itself is recorded at
        // the end of the function.
        lastX = a;
        lastY = b;
        storedX = wholeNumber(command.x);
        storedY = wholeNumber(command.y);
        penDown = true;
    } else if (verb == "move" || verb == "line") {
        if (!readPoint(in, a, b)) {
            return false;
        }
        if (verb == "line") {
            if (!penDown) {
                problem = "line draws within a stroke: put the pen down first";
                return false;
            }
            // Even unchecked, a line is a finger's path on a canvas, not an endless one.
            for (double value : {a, b, lastX, lastY}) {
                // The start is tested as well as the end: after an unchecked move to 1e9, a line
                // back to 0 would take about 200 million steps.
                if (value < kMinCoordinate || value > kMaxCoordinate) {
                    problem = "line takes coordinates from -32768 to 32767";
                    return false;
                }
            }
            slideTo(a, b);
        } else {
            moveTo(a, b);
        }
        // slideTo() and moveTo() have recorded their own commands.
        send = false;
    } else if (verb == "up" || verb == "eraser" || verb == "pen" || verb == "trash") {
        command.type = verb == "up" ? T::PEN_UP : verb == "eraser" ? T::ERASER : verb == "pen" ? T::ACTIVATE_PEN : T::TRASH;
        if (verb == "up") {
            penDown = false;
        }
    } else if (verb == "wait") {
        if (!readNumber(in, a)) {
            return false;
        }
        // Not passed through refuse(), so the limit also holds for unchecked scripts and bounds
        // the loops in wait().
        if (!(a >= 0.0 && a <= kMaxWaitMs)) {
            problem = "a wait is 0 to 86400000 milliseconds";
            return false;
        }
        wait(static_cast<long>(a));
        send = false;
    } else if (verb == "meta") {
        if (!(in >> word)) {
            problem = "a meta key is missing";
            return false;
        }
        if ((word == "version" || word == "crc") && !refuse("the recorder writes \"" + word + "\" itself")) {
            return false;
        }
        std::string value;
        std::getline(in >> std::ws, value);
        char* end = nullptr;
        const double numeric = std::strtod(value.c_str(), &end);
        // A value is a number only if strtod uses all of it: "320" is, "320 px" is text. The empty
        // value needs its own test, because there the end pointer already stands on the
        // terminator.
        if (!value.empty() && end && *end == '\0' && std::isfinite(numeric)) {
            recorder.recordMetaData(word.c_str(), numeric);
        } else {
            recorder.recordMetaData(word.c_str(), value);
        }
        // Leaves early because getline has taken the rest of the line and there is no command to
        // record.
        return true;
    } else {
        problem = "unknown command \"" + verb + "\"";
        return false;
    }
    std::string rest;
    // Catches surplus operands, such as a third number after "down".
    if (in >> rest) {
        problem = "unexpected \"" + rest + "\" after the command";
        return false;
    }
    if (send) {
        record(command);
    }
    return true;
}

// Call once, after the last line: it stops the recorder before asking it for the track. An empty
// result is taken as failure.
bool ScriptRecorder::finish(std::vector<unsigned char>& track)
{
    if (commands == 0) {
        problem = "the script has no drawing commands";
        return false;
    }
    recorder.stopRecording();
    track = recorder.getDrawingForSubmit();
    if (track.empty()) {
        problem = "the track could not be built (meta too long, or compression failed)";
        return false;
    }
    return true;
}

} // namespace

bool TrackScript::encode(std::istream& script, std::vector<unsigned char>& track, std::string& error, Checks checks)
{
    ScriptRecorder recorder(checks);
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        // Cuts at the first # anywhere, so neither a meta value nor a visual id can contain one.
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos) {
            line.erase(hash);
        }
        // Lines ending in CR LF keep the CR after getline, and it would otherwise become part of a
        // visual id or a meta value.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::istringstream in(line);
        std::string verb;
        // Blank and comment lines are skipped but still counted, so the reported number matches
        // the script as an editor shows it.
        if (!(in >> verb)) {
            continue;
        }
        if (!recorder.line(in, verb)) {
            error = "line " + std::to_string(number) + ": " + recorder.problem + ": \"" + line + "\"";
            return false;
        }
    }
    if (!recorder.finish(track)) {
        // No line number here, as the failure concerns the script as a whole.
        error = recorder.problem;
        return false;
    }
    return true;
}

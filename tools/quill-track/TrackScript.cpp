#include "TrackScript.h"

#include "records/DrawingCommand.h"
#include "records/DrawingRecorder.h"

#include <cstdlib>
#include <sstream>

namespace {

bool readNumber(std::istringstream& in, double& value)
{
    std::string word;
    if (!(in >> word)) {
        return false;
    }
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && end != word.c_str();
}

bool readColor(std::istringstream& in, unsigned& color)
{
    std::string word;
    if (!(in >> word)) {
        return false;
    }
    char* end = nullptr;
    const unsigned long value = std::strtoul(word.c_str(), &end, 0);
    color = static_cast<unsigned>(value & 0xFFFFFFFFul);
    return end && *end == '\0' && end != word.c_str();
}

std::string restOfLine(std::istringstream& in)
{
    std::string rest;
    std::getline(in >> std::ws, rest);
    return rest;
}

// Advances the recorder by whole milliseconds, without float rounding losing one.
void wait(DrawingRecorder& recorder, long ms)
{
    for (long tick = 0; tick < ms / 16; ++tick) {
        recorder.update(0.016f);
    }
    for (long rest = 0; rest < ms % 16; ++rest) {
        recorder.update(0.001f);
    }
}

} // namespace

bool TrackScript::encode(std::istream& script, std::vector<unsigned char>& track, std::string& error)
{
    namespace T = DrawingCommandType;
    DrawingRecorder recorder;
    recorder.startRecording();
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream in(line);
        std::string verb;
        if (!(in >> verb)) {
            continue;
        }
        DrawingCommand command;
        double a = 0.0;
        double b = 0.0;
        bool ok = true;
        bool send = true;
        std::string word;
        if (verb == "set" && in >> word && word == "size") {
            command.type = T::SET_SIZE;
            ok = readNumber(in, a) && readNumber(in, b);
            command.width = static_cast<float>(a);
            command.height = static_cast<float>(b);
        } else if (verb == "visual" && in >> word && word == "id") {
            command.type = T::VISUAL_ID;
            command.visualId = restOfLine(in);
        } else if (verb == "tool") {
            command.type = T::DRAWING_TOOL;
            ok = readNumber(in, a);
            command.toolId = static_cast<int>(a);
        } else if (verb == "size") {
            command.type = T::PEN_SIZE;
            ok = readNumber(in, a);
            command.size = static_cast<int>(a);
        } else if (verb == "color" || verb == "clear") {
            command.type = verb == "color" ? T::PEN_COLOR : T::CLEAR;
            ok = readColor(in, command.color);
        } else if (verb == "down" || verb == "move") {
            command.type = verb == "down" ? T::PEN_DOWN : T::MOVE_PEN;
            ok = readNumber(in, a) && readNumber(in, b);
            command.x = static_cast<float>(a);
            command.y = static_cast<float>(b);
        } else if (verb == "up" || verb == "eraser" || verb == "pen" || verb == "trash") {
            command.type = verb == "up" ? T::PEN_UP : verb == "eraser" ? T::ERASER : verb == "pen" ? T::ACTIVATE_PEN : T::TRASH;
        } else if (verb == "wait") {
            ok = readNumber(in, a) && a >= 0.0 && a <= 86400000.0;
            if (ok) {
                wait(recorder, static_cast<long>(a));
            }
            send = false;
        } else if (verb == "meta") {
            send = false;
            ok = static_cast<bool>(in >> word);
            const std::string value = restOfLine(in);
            char* end = nullptr;
            const double numeric = std::strtod(value.c_str(), &end);
            if (ok && !value.empty() && end && *end == '\0') {
                recorder.recordMetaData(word.c_str(), numeric);
            } else if (ok) {
                recorder.recordMetaData(word.c_str(), value);
            }
        } else {
            ok = false;
        }
        if (!ok || (send && !restOfLine(in).empty())) {
            error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            return false;
        }
        if (send) {
            recorder.recordCommand(&command);
        }
    }
    recorder.stopRecording();
    track = recorder.getDrawingForSubmit();
    if (track.empty()) {
        error = "the track could not be built (meta too long, or compression failed)";
        return false;
    }
    return true;
}

// quill-track/TrackScript.h
#pragma once

// A small text script that drives a DrawingRecorder, so that test and sample tracks can be
// written by hand. One command a line; '#' starts a comment:
//
//     set size W H      tool ID         size N          color 0xRRGGBB
//     visual id NAME    down X Y        move X Y        line X Y
//     up                wait MS         eraser          pen
//     trash             clear 0xRRGGBB  meta KEY VALUE  (a number, or else the rest of the line)
//
// `line X Y` slides the pen from its last point to X Y as a finger does on a device: a point
// every 16 ms, at most kLineStep pixels apart, the last few closer together as the finger slows,
// ending exactly on X Y. The tools smooth a stroke and lag a sample behind it, so only points at
// this density draw the shape the script describes.
//
// With Checks::Device the script may say only what a device writes, and the first line that does
// not is refused with its number and the reason: coordinates outside -32768..32767 or a step
// between points that a 16-bit delta cannot carry, NaN or infinite numbers, tool ids the catalogue
// lacks, sizes outside 16..960, colours over 24 bits, canvas sides outside 1..65535, the meta keys
// the recorder writes itself ("version", "crc"), `line` outside a stroke, and a script without a
// single command. Checks::None records whatever the script says, for tracks a hostile peer
// could send.

#include <istream>
#include <string>
#include <vector>

class TrackScript {
public:
    enum class Checks { Device, None };

    static constexpr double kLineStep = 5.0;

    // Records the script; on a line it cannot use, returns false with `error` naming the line.
    static bool encode(std::istream& script, std::vector<unsigned char>& track, std::string& error,
                       Checks checks = Checks::Device);
};

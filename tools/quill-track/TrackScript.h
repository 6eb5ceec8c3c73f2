// quill-track/TrackScript.h
#pragma once

// A small text script that drives a DrawingRecorder, so that test and sample tracks can be
// written by hand. One command a line; '#' starts a comment:
//
//     set size W H      tool ID         size N          color 0xRRGGBB
//     visual id NAME    down X Y        move X Y        up
//     wait MS           eraser          pen             trash
//     clear 0xRRGGBB    meta KEY VALUE  (a number, or else the text of the rest of the line)

#include <istream>
#include <string>
#include <vector>

class TrackScript {
public:
    // Records the script; on a line it cannot read, returns false with `error` naming the line.
    static bool encode(std::istream& script, std::vector<unsigned char>& track, std::string& error);
};

// records/DrawingAutoRecovery.h
#pragma once

// Saves the drawing in progress so that an interrupted turn can be offered again: every 8
// seconds of frame time (and whenever the owner calls `save`, as on going to the background)
// the recorder's finished track is handed to the host, which writes it asynchronously to
// "ar-<id>-<n>.bin" in the writable directory. The host writes and deletes one path in order,
// and replaces a file atomically (CSMBridgeGameToApp::writeDataToDiskAsync), so a save file is
// always a whole earlier save.
//
// Promises: an empty track (the recorder could not build it) is never written, so it cannot
// replace a good save; `update` saves at most once per call, only once the time since the last
// save exceeds 8 seconds, and carries the rest over; `getDrawingTrack` offers only a file that
// the parser loads as a valid track with its checksum (a missing, empty, cut-short or corrupted
// file, one of another track version, or one whose "crc" is 0 or absent gives null). Main thread only; the core never waits for the disk.

#include <memory>
#include <string>

class DrawingParser;
class DrawingRecorder;

class DrawingAutoRecovery {
public:
    static constexpr float kSaveInterval = 8.0f;

    // The save file of a drawing: the writable directory, "ar-", id, "-", n, ".bin".
    static std::string getPath(const char* id, int n);

    void setDrawingRecorder(DrawingRecorder* recorder) { drawingRecorder = recorder; }
    void setDrawingId(const char* id, int n);
    const std::string& getPath() const { return path; }

    void update(float seconds);
    // Hands the recorder's track to the host's writer; false (nothing written) without a path,
    // a recorder or a track.
    bool save();
    float getElapsed() const { return elapsed; }

    // The saved drawing as a new, valid parser owned by the caller, or null.
    static std::unique_ptr<DrawingParser> getDrawingTrack(const char* id, int n);
    static void deleteAutosave(const char* id, int n);

private:
    float elapsed = 0.0f;
    std::string path;
    DrawingRecorder* drawingRecorder = nullptr;
};

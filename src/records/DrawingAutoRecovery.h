// records/DrawingAutoRecovery.h
#pragma once

// Saves the drawing in progress so that an interrupted turn can be offered again: every 8
// seconds of frame time (and whenever the owner calls `save`, as on going to the background)
// the recorder's finished track is handed to the host, which writes it asynchronously to
// "ar-<id>-<n>.bin" in the writable directory. The host writes and deletes one path in order,
// and replaces a file atomically (CSMBridgeGameToApp::writeDataToDiskAsync), so a save file is
// always a whole earlier save.
//
// A periodic save must not cost a frame: when it falls due, `update` takes the recorder's plain
// track (one CRC and one copy) and compresses `kSliceBytes` of it; each later `update` compresses
// the next slice, and the save is handed to the host only in the call that finishes the gzip
// stream. The bytes written are those `getDrawingForSubmit` gives for the track as it was when
// the save fell due. A track no longer than one slice is written in that same call.
//
// Promises: an empty track (the recorder could not build it) or a failed compression is never
// written, so it cannot replace a good save; `update` starts at most one save per call, only once
// the time since the last start exceeds 8 seconds, and carries the rest over; a save falling due
// while one is in flight is skipped (the one in flight is at most a few dozen frames old).
// `save` writes the current track at once and supersedes a save in flight, which would only
// write an older drawing after it; should the current track fail, the save in flight is finished
// at once instead. A new drawing id, a new recorder, the end of this object or any
// `deleteAutosave` drops a save in flight, so nothing started before a delete lands after it.
// `getDrawingTrack` offers only a file that the parser loads as a valid track with its checksum
// (a missing, empty, cut-short or corrupted file, one of another track version, or one whose
// "crc" is 0 or absent gives null). Main thread only; the core never waits for the disk.

#include "framework/CSMGzipDeflater.h"
#include "records/ByteArray.h"

#include <cstddef>
#include <memory>
#include <string>

class DrawingParser;
class DrawingRecorder;

class DrawingAutoRecovery {
public:
    static constexpr float kSaveInterval = 8.0f;
    // Plain track bytes compressed per frame while a periodic save is in flight: about half a
    // millisecond of zlib at the default level on a desktop core.
    static constexpr std::size_t kSliceBytes = 8 * 1024;

    // The save file of a drawing: the writable directory, "ar-", id, "-", n, ".bin".
    static std::string getPath(const char* id, int n);

    void setDrawingRecorder(DrawingRecorder* recorder);
    void setDrawingId(const char* id, int n);
    const std::string& getPath() const { return path; }

    void update(float seconds);
    // Hands the recorder's track to the host's writer at once; false when nothing was written
    // (no path, no recorder, no track and no save in flight to finish instead).
    bool save();
    float getElapsed() const { return elapsed; }
    // A periodic save has started and not yet been handed to the host.
    bool isSaving() const { return deflater.isOpen(); }

    // The saved drawing as a new, valid parser owned by the caller, or null.
    static std::unique_ptr<DrawingParser> getDrawingTrack(const char* id, int n);
    static void deleteAutosave(const char* id, int n);

private:
    bool startSave();
    // Compresses up to `budget` more bytes of the save in flight; hands it to the host and
    // returns true once its stream is finished.
    bool continueSave(std::size_t budget);
    void dropSave();

    float elapsed = 0.0f;
    std::string path;
    DrawingRecorder* drawingRecorder = nullptr;
    ByteArray plainTrack{static_cast<int>(kSliceBytes)};
    CSMGzipDeflater deflater;
    std::size_t compressed = 0;
    unsigned deletionsAtStart = 0;
};

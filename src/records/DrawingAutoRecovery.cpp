/*
 * Saves reach the host by two routes: `save` hands over the recorder's compressed track in one
 * call, while `update` packs a plain copy with `startSave` and feeds it to the deflater through
 * `continueSave`. The plain copy, the deflater and the `compressed` offset together describe the
 * one save in flight, and the open deflater marks that it exists. The deletion count is shared by
 * all instances.
 */
#include "records/DrawingAutoRecovery.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "framework/CSMLogger.h"
#include "framework/FileManager.h"
#include "records/DrawingParser.h"
#include "records/DrawingRecorder.h"

#include <algorithm>
#include <vector>

std::string DrawingAutoRecovery::getPath(const char* id, int n)
{
    std::string full;
    FileManager::getFileFullPath("ar-" + std::string(id ? id : "") + "-" + std::to_string(n) + ".bin",
                                 FileManager::DOCUMENTS, full);
    return full;
}

namespace {

// Counts the deletions of save files; a save in flight when one happens is dropped.
unsigned deletions = 0;

} // namespace

void DrawingAutoRecovery::setDrawingRecorder(DrawingRecorder* recorder)
{
    dropSave();
    drawingRecorder = recorder;
}

void DrawingAutoRecovery::setDrawingId(const char* id, int n)
{
    // Must come before the path changes: `continueSave` uses the path only when it finishes, so
    // the old drawing would otherwise land in the new drawing's file.
    dropSave();
    path = getPath(id, n);
}

void DrawingAutoRecovery::update(float seconds)
{
    elapsed += seconds;
    const bool due = elapsed > kSaveInterval;
    if (due) {
        // Subtracting keeps the excess: a 20 s frame from zero leaves 12, so the next call is due
        // again. The interval is used up even when a save in flight makes this one be skipped.
        elapsed -= kSaveInterval;
    }
    if (isSaving()) {
        continueSave(kSliceBytes);
    } else if (due && startSave()) {
        continueSave(kSliceBytes);
    }
}

bool DrawingAutoRecovery::save()
{
    if (!drawingRecorder || path.empty()) {
        return false;
    }
    const std::vector<unsigned char>& track = drawingRecorder->getDrawingForSubmit();
    if (track.empty()) {
        // Writing it would replace the last good save with a file that offers nothing.
        CSMLOG(CSMLOG_ERROR, "auto-recovery: the drawing could not be packed; the previous save is kept");
        // A budget of the whole plain size covers whatever is left, so a single call finishes the
        // stream. It still gives false if a deletion came in between.
        return isSaving() && continueSave(static_cast<std::size_t>(plainTrack.getSize()));
    }
    // Dropped only now that a newer track is in hand; earlier, the fallback above would have
    // nothing to finish.
    dropSave();
    CSMBridgeGameToApp::getBridge()->writeDataToDiskAsync(track, path);
    return true;
}

bool DrawingAutoRecovery::startSave()
{
    if (!drawingRecorder || path.empty()) {
        return false;
    }
    if (!drawingRecorder->packTrack(plainTrack)) {
        CSMLOG(CSMLOG_ERROR, "auto-recovery: the drawing could not be packed; the previous save is kept");
        return false;
    }
    if (!deflater.begin(static_cast<std::size_t>(plainTrack.getSize()))) {
        CSMLOG(CSMLOG_ERROR, "auto-recovery: compression could not start; the previous save is kept");
        return false;
    }
    compressed = 0;
    // `continueSave` compares this with the current count, so a deletion of any drawing's file,
    // not just this one's, cancels the save.
    deletionsAtStart = deletions;
    return true;
}

bool DrawingAutoRecovery::continueSave(std::size_t budget)
{
    if (deletions != deletionsAtStart) {
        dropSave();
        return false;
    }
    const std::size_t total = static_cast<std::size_t>(plainTrack.getSize());
    // The last piece may be short: 20000 bytes go as 8192, 8192 and 3616 over three updates.
    const std::size_t piece = std::min(budget, total - compressed);
    if (!deflater.write(plainTrack.getBuffer() + compressed, piece)) {
        CSMLOG(CSMLOG_ERROR, "auto-recovery: compression failed; the previous save is kept");
        dropSave();
        return false;
    }
    compressed += piece;
    if (compressed < total) {
        return false;
    }
    if (!deflater.finish()) {
        CSMLOG(CSMLOG_ERROR, "auto-recovery: compression failed; the previous save is kept");
        dropSave();
        return false;
    }
    CSMBridgeGameToApp::getBridge()->writeDataToDiskAsync(deflater.getOutput(), path);
    // Resetting comes after the hand-over because the output is read from the deflater.
    dropSave();
    return true;
}

void DrawingAutoRecovery::dropSave()
{
    deflater.reset();
    compressed = 0;
}

std::unique_ptr<DrawingParser> DrawingAutoRecovery::getDrawingTrack(const char* id, int n)
{
    const std::string file = getPath(id, n);
    if (!FileManager::checkFileExist(file)) {
        return nullptr;
    }
    std::vector<unsigned char> bytes;
    if (!FileManager::loadFile(file, bytes) || bytes.empty()) {
        return nullptr;
    }
    auto parser = std::make_unique<DrawingParser>();
    parser->setData(bytes);
    // Every save this device writes carries its checksum: a file without one (crc 0 or none,
    // which the track format lets a peer send) cannot show that it is whole.
    if (!parser->getIsValid() || parser->getMetaNumber("crc") == 0) {
        CSMLOG(CSMLOG_WARNING, "auto-recovery: %s is not a whole drawing; not offered", file.c_str());
        return nullptr;
    }
    return parser;
}

void DrawingAutoRecovery::deleteAutosave(const char* id, int n)
{
    // Counted before the delete is requested, so a save in flight gives up at its next slice
    // instead of recreating the file.
    ++deletions;
    CSMBridgeGameToApp::getBridge()->deleteFromDiskAsync(getPath(id, n));
}

#include "records/DrawingAutoRecovery.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "framework/CSMLogger.h"
#include "framework/FileManager.h"
#include "records/DrawingParser.h"
#include "records/DrawingRecorder.h"

#include <vector>

std::string DrawingAutoRecovery::getPath(const char* id, int n)
{
    std::string full;
    FileManager::getFileFullPath("ar-" + std::string(id ? id : "") + "-" + std::to_string(n) + ".bin",
                                 FileManager::DOCUMENTS, full);
    return full;
}

void DrawingAutoRecovery::setDrawingId(const char* id, int n)
{
    path = getPath(id, n);
}

void DrawingAutoRecovery::update(float seconds)
{
    elapsed += seconds;
    if (elapsed > kSaveInterval) {
        elapsed -= kSaveInterval;
        save();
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
        return false;
    }
    CSMBridgeGameToApp::getBridge()->writeDataToDiskAsync(track, path);
    return true;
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
    CSMBridgeGameToApp::getBridge()->deleteFromDiskAsync(getPath(id, n));
}

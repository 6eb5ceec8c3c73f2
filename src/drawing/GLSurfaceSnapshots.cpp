/*
 * Keeps a list of render targets that grows on demand: `slotForSaving` makes a slot's target once
 * and hands the same one out again, while `saved` and `readPixels` only look. `forget` empties a
 * slot without shrinking the list, so entries may be null and the loops check for it. The two
 * static helpers work on a picture passed in and touch no slot.
 */
#include "drawing/GLSurfaceSnapshots.h"

#include "platform/engine/Image.h"

#include <cstdint>

PXRenderTarget* GLSurfaceSnapshots::slotForSaving(int slot, int pixelsWide, int pixelsHigh)
{
    if (slot < 0 || slot >= kSlots) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(slot);
    // If slot 3 is the first one saved, the list grows to 4 entries and 0 to 2 stay null.
    if (index >= targets.size()) {
        targets.resize(index + 1);
    }
    // An existing target is returned as it is; the size passed in counts only for a new one.
    if (!targets[index]) {
        auto snapshot = std::make_unique<PXRenderTarget>();
        if (!snapshot->init(pixelsWide, pixelsHigh)) {
            return nullptr;
        }
        // Stored only after `init` succeeded, so a failed slot stays null and the next save tries
        // again.
        targets[index] = std::move(snapshot);
    }
    return targets[index].get();
}

PXRenderTarget* GLSurfaceSnapshots::saved(int slot) const
{
    if (slot < 0 || slot >= static_cast<int>(targets.size())) {
        return nullptr;
    }
    return targets[static_cast<std::size_t>(slot)].get();
}

void GLSurfaceSnapshots::forget(int slot)
{
    if (slot >= 0 && slot < static_cast<int>(targets.size())) {
        targets[static_cast<std::size_t>(slot)].reset();
    }
}

std::vector<unsigned char> GLSurfaceSnapshots::readPixels(int slot) const
{
    PXRenderTarget* snapshot = saved(slot);
    return snapshot != nullptr ? snapshot->readPixels() : std::vector<unsigned char>();
}

void GLSurfaceSnapshots::saveContents()
{
    for (auto& snapshot : targets) {
        if (snapshot) {
            snapshot->saveContents();
        }
    }
}

void GLSurfaceSnapshots::restoreContents()
{
    for (auto& snapshot : targets) {
        if (snapshot) {
            snapshot->restoreContents();
        }
    }
}

float GLSurfaceSnapshots::colorCoverage(const std::vector<unsigned char>& pixels, int colour)
{
    const auto wanted = static_cast<std::uint32_t>(colour);
    std::size_t count = 0;
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        // Bytes 255, 0, 0, 255 make 0xFF0000FF; two matching pixels out of eight give a coverage
        // of 0.25.
        const std::uint32_t value = (std::uint32_t(pixels[i]) << 24) | (std::uint32_t(pixels[i + 1]) << 16) |
                                    (std::uint32_t(pixels[i + 2]) << 8) | pixels[i + 3];
        count += value == wanted ? 1 : 0;
    }
    return pixels.empty() ? 0.0f : static_cast<float>(count) / static_cast<float>(pixels.size() / 4);
}

bool GLSurfaceSnapshots::saveToFile(PXRenderTarget& canvas, const std::string& path)
{
    engine::Image picture(canvas.getPixelsWide(), canvas.getPixelsHigh(), canvas.readPixels());
    // The pixels arrive bottom row first, while the picture in the file has to start at the top.
    picture.flipVertically();
    return picture.saveToFile(path);
}

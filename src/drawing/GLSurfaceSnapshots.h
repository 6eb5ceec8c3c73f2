// drawing/GLSurfaceSnapshots.h
#pragma once

// What a GL surface keeps of its canvas and reads from it: the undo snapshots, one render target
// per slot of 0..kSlots-1, made on the first save into the slot; the colour coverage of a canvas
// picture; a canvas written to an image file. A slot outside the range or without a picture
// reads as null. The snapshots keep their pictures across a lost GL context like the canvas.

#include "drawing/PXRenderTarget.h"

#include <memory>
#include <string>
#include <vector>

class GLSurfaceSnapshots {
public:
    static constexpr int kSlots = 7;

    // The snapshot of `slot` to copy the canvas into, made at the given size when the slot has
    // none; null for a slot outside the range or when the target cannot be made.
    PXRenderTarget* slotForSaving(int slot, int pixelsWide, int pixelsHigh);
    PXRenderTarget* saved(int slot) const;
    // The slot no longer holds a picture.
    void forget(int slot);
    void clear() { targets.clear(); }
    // Bottom row first; empty for a slot without a picture.
    std::vector<unsigned char> readPixels(int slot) const;

    void saveContents();
    void restoreContents();

    // The share of the RGBA pixels whose bytes, read as 0xRRGGBBAA, equal `colour`; 0 for none.
    static float colorCoverage(const std::vector<unsigned char>& pixels, int colour);
    // The picture of `canvas` upright in a file whose extension names the format.
    static bool saveToFile(PXRenderTarget& canvas, const std::string& path);

private:
    std::vector<std::unique_ptr<PXRenderTarget>> targets;
};

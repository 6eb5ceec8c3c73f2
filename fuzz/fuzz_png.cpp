// A stamp or pattern image of a look, whatever its bytes: decoding must refuse what passes the
// look's caps from the header alone and never crash.
#include "drawing/GLTextureManager.h"

#include "platform/engine/Image.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (bool premultiply : {true, false}) {
        engine::Image image;
        if (image.initWithPNGData(data, size, premultiply, GLTextureManager::kMaxLookSide,
                                  GLTextureManager::kPixelBudget)) {
            if (image.getWidth() > GLTextureManager::kMaxLookSide || image.getHeight() > GLTextureManager::kMaxLookSide ||
                image.getData().size() != std::size_t(image.getWidth()) * image.getHeight() * 4) {
                std::abort();
            }
        }
    }
    return 0;
}

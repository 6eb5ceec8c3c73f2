// The host's tool configuration and texture sheets, whatever their bytes: reading them must
// neither crash nor hang, and every look made from them must give a positive, finite stamp
// spacing and a stamp count within its bounds.
#include "drawing/DrawingToolConfiguration.h"
#include "drawing/TextureBrushModule.h"
#include "framework/CSMJsonObject.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const DrawingToolConfiguration configuration(text.c_str());
    for (int id : {3, 4, 12}) {
        for (const auto& entry : configuration.entriesFor(id)) {
            if (id == 4) {
                DrawingToolConfiguration::createPattern(*entry, "/assets/");
                continue;
            }
            auto look = DrawingToolConfiguration::createBrushModule(*entry, "/assets/");
            if (!look) {
                continue;
            }
            look->setRandomSeed(static_cast<std::uint32_t>(size));
            for (float normalized : {0.0f, 16.0f, 960.0f}) {
                const float step = look->getStepSize(look->getBrushSizeScaled(40.0f), normalized);
                if (!(std::isfinite(step) && step > 0.0f)) {
                    std::abort();
                }
                float x = 0.0f;
                float y = 0.0f;
                look->getOffset(40.0f, normalized, x, y);
            }
            const int count = look->getScatterCount();
            if (count < 0 || count > TextureBrushModule::kMaxDensity) {
                std::abort();
            }
            look->getTexture();
            look->getRotation();
        }
    }
    TextureBrushModule sheet;
    sheet.addTextureSheetImmediate(text.c_str(), nullptr);
    if (sheet.getTextureCount() > TextureBrushModule::kMaxSheetFrames) {
        std::abort();
    }
    return 0;
}

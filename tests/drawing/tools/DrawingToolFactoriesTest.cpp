/*
 * Builds the tool catalogue from the host's JSON configuration and checks which tools come out of
 * it and which looks they pick. The catalogue lives in a shared manager, so the order counts:
 * register the factories, set the asset path, initialise, query, and destroy the manager at the
 * end. The middle part downcasts tools to their concrete types to see which look or pattern a
 * visual id selects.
 */
#include "drawing/DrawingToolFactories.h"
#include "drawing/DrawingToolManager.h"
#include "drawing/PatternFillTool.h"
#include "drawing/ScatterTool.h"
#include "drawing/TextureBrushTool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string hostConfiguration()
{
    std::ifstream in(std::string(QUILL_SOURCE_DIR) + "/host/fixtures/tools/configuration.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(DrawingToolFactoriesTest, CatalogueMakesEveryToolWithTheHostsLooks)
{
    DrawingToolFactories::registerAll(false);
    DrawingToolManager* manager = DrawingToolManager::sharedToolManager();
    manager->setFilePath("/assets/");
    const std::string configuration = hostConfiguration();
    // A fixture that cannot be opened reads as an empty string, so this stops the test before the
    // manager is initialised from nothing.
    ASSERT_FALSE(configuration.empty());
    manager->initializeTools(configuration.c_str());
    for (int id : {1, 2, 3, 4, 10, 11, 12}) {
        EXPECT_NE(manager->getTool(id), nullptr) << id;
    }

    auto* brush = dynamic_cast<TextureBrushTool*>(manager->getTool(3));
    ASSERT_NE(brush, nullptr);
    // Taken before a visual id is set, so the fallback below can be recognised by pointer
    // identity.
    TextureBrushModule* defaultLook = brush->getBrushModule();
    std::string id = "brush_chalk";
    brush->setVisualId(id);
    EXPECT_EQ(brush->getBrushModule()->identifier, "brush_chalk");
    EXPECT_EQ(brush->getBrushSizesCount(id), 4);
    // A look whose texture sheet cannot be read falls back to the default.
    id = "brush_water";
    brush->setVisualId(id);
    EXPECT_EQ(brush->getBrushModule(), defaultLook);

    auto* scatter = dynamic_cast<ScatterTool*>(manager->getTool(12));
    ASSERT_NE(scatter, nullptr);
    id = "scatter_stars";
    scatter->setVisualId(id);
    EXPECT_EQ(scatter->getBrushModule()->identifier, "scatter_stars");

    auto* pattern = dynamic_cast<PatternFillTool*>(manager->getTool(4));
    ASSERT_NE(pattern, nullptr);
    const PXTexture* dots = pattern->getPatternTexture("pattern_dots");
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(dots->name, "/assets/pattern_dots.png");
    EXPECT_TRUE(dots->repeat);
    EXPECT_FLOAT_EQ(dots->scaleU, 0.2f);

    // Without a configuration object the catalogue has no scatter tool.
    manager->initializeTools("not json");
    // Fetched afresh after the second initialisation; the tool pointers taken above are not used
    // again.
    EXPECT_EQ(manager->getTool(12), nullptr);
    EXPECT_NE(manager->getTool(3), nullptr);
    DrawingToolManager::destroy();
}

#include "drawing/DrawingToolConfiguration.h"
#include "drawing/DrawingToolManager.h"
#include "drawing/DrawingToolSettings.h"
#include "framework/CSMJsonObject.h"
#include "support/RecordingBridge.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// QUILL_SOURCE_DIR has to be defined by the build as a string. If the file cannot be opened the
// result is an empty string, and the failure shows up later in the expectations on looks.
std::string fixtureText()
{
    std::ifstream in(std::string(QUILL_SOURCE_DIR) + "/host/fixtures/tools/configuration.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A tool that only remembers how it was made.
class MadeTool : public IDrawingTool {
public:
    MadeTool(int toolId, std::string path, std::vector<std::string> lookIds, int* deletions)
        : id(toolId), assetPath(std::move(path)), looks(std::move(lookIds)), deleted(deletions)
    {
    }
    ~MadeTool() override
    {
        // The counter belongs to the test fixture and must outlive the tool; null means that
        // deletions are not counted.
        if (deleted != nullptr) {
            ++*deleted;
        }
    }
    void reset() override {}
    void start(IDrawingSurface*) override {}
    void end(IDrawingSurface*) override {}
    void onTouchDown(float, float, IDrawingSurface*) override {}
    void onTouchMove(float, float, IDrawingSurface*) override {}
    void onTouchUp() override {}
    void setColor(unsigned, IDrawingSurface*) override {}
    void setVisualId(std::string&) override {}
    void setNormalizedSize(int) override {}
    void setOffset(float, float) override {}
    void setAffineValues(float, float, float, float) override {}
    void setEraserEnabled(bool, IDrawingSurface*) override {}
    bool getEraserEnabled() override { return false; }
    int getBrushSizesCount(std::string&) override { return 6; }
    int getBrushSizeIndex(int index, std::string&) override { return index; }
    std::string getVisualId() override { return ""; }
    void setFilePath(const std::string&) override {}
    bool init(const std::string&) override { return true; }
    engine::Vec2 getLastPoint() override { return {}; }

    int id;
    std::string assetPath;
    std::vector<std::string> looks;
    int* deleted;
};

// Registers a recording factory for each of the seven tool ids. The factories capture this fixture
// and the tools point at its deletions counter, so neither may survive the test.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int id : {1, 2, 3, 4, 10, 11, 12}) {
            // The manager calls this whenever it builds the catalogue, so order grows over
            // repeated calls to initializeTools() unless the test clears it.
            DrawingToolManager::setToolFactory(id, [this, id](const std::string& path, const DrawingToolConfiguration& c) {
                order.push_back(id);
                std::vector<std::string> looks;
                for (const auto& entry : c.entriesFor(id)) {
                    // Tool 4 takes patterns and the other ids take brush modules. The built object
                    // is thrown away; only whether the builder returned one matters, so looks
                    // lists the identifiers of usable entries.
                    if (id == 4 ? DrawingToolConfiguration::createPattern(*entry, path) != nullptr
                                : DrawingToolConfiguration::createBrushModule(*entry, path) != nullptr) {
                        looks.push_back(entry->getString("identifier"));
                    }
                }
                return std::make_unique<MadeTool>(id, path, looks, &deletions);
            });
        }
    }
    void TearDown() override
    {
        // The manager goes first, while the deletions counter its tools write to still exists.
        // Clearing the factories afterwards keeps a later test from calling into a fixture that is
        // gone.
        DrawingToolManager::destroy();
        for (int id : {1, 2, 3, 4, 10, 11, 12}) {
            DrawingToolManager::setToolFactory(id, nullptr);
        }
    }
    // The cast holds because the tools in these tests are all MadeTool objects. An id without a
    // tool stays null.
    MadeTool* tool(int id) { return static_cast<MadeTool*>(DrawingToolManager::sharedToolManager()->getTool(id)); }

    std::vector<int> order;
    int deletions = 0;
};

} // namespace

TEST_F(CatalogueTest, IsBuiltFromTheHostsConfigurationInOrder)
{
    RecordingBridge host;
    // Both answers must be in place before initializeFromHost(), which asks for them; the patcher
    // path reaches each factory as the asset path.
    host.answer("getPatcherPath", "/patcher/");
    host.answer("getToolConfiguration", fixtureText());
    DrawingToolManager* manager = DrawingToolManager::sharedToolManager();
    manager->initializeFromHost();
    EXPECT_EQ(host.count("getToolConfiguration"), 1u);
    // Tools are made in the catalogue's own order, not by rising id: the textured brush 3 comes
    // after 10 and 11, and the pattern tool 4 comes last.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 10, 11, 3, 12, 4}));
    EXPECT_EQ(manager->getTools().size(), 7u);
    ASSERT_NE(tool(3), nullptr);
    EXPECT_EQ(tool(3)->assetPath, "/patcher/");
    EXPECT_EQ(tool(3)->looks, (std::vector<std::string>{"brush_chalk", "brush_water"}));
    EXPECT_EQ(tool(12)->looks, (std::vector<std::string>{"scatter_stars"}));
    EXPECT_EQ(tool(4)->looks, (std::vector<std::string>{"pattern_dots"}));
    EXPECT_TRUE(tool(1)->looks.empty());
    // Ids outside the catalogue select no tool; nothing is raised.
    for (int id : {0, 5, 13, 255, -1}) {
        EXPECT_EQ(manager->getTool(id), nullptr) << id;
    }
}

TEST_F(CatalogueTest, WithoutAConfigurationObjectThereIsNoScatterTool)
{
    // The texts are no JSON, an array in place of an object, nothing at all, and an object cut
    // short. All four count as no configuration: tool 12 is left out while 3 and 4 are still made,
    // without looks.
    for (const char* text : {"not json", "[1, 2]", "", "{\"tools\": 3"}) {
        // The same manager is reused, so the ids from the previous text must go before the count
        // for tool 12 means anything.
        order.clear();
        DrawingToolManager::sharedToolManager()->initializeTools(text);
        EXPECT_EQ(tool(12), nullptr) << text;
        EXPECT_NE(tool(3), nullptr) << text;
        EXPECT_NE(tool(4), nullptr) << text;
        EXPECT_TRUE(tool(3)->looks.empty());
        EXPECT_EQ(std::count(order.begin(), order.end(), 12), 0) << text;
    }
    // A null text is accepted and treated like one that does not parse.
    DrawingToolManager::sharedToolManager()->initializeTools(nullptr);
    EXPECT_EQ(tool(12), nullptr);
    DrawingToolManager::sharedToolManager()->initializeTools("{}");
    EXPECT_NE(tool(12), nullptr) << "an object without tools still makes every tool";
}

TEST_F(CatalogueTest, AddingReplacesAndDeletesTheEarlierTool)
{
    DrawingToolManager* manager = DrawingToolManager::sharedToolManager();
    manager->initializeTools("{}");
    EXPECT_EQ(deletions, 0);
    // The manager takes ownership of the raw pointer and deletes the tool it had under id 1, which
    // is the first deletion counted.
    manager->addTool(new MadeTool(1, "x", {}, &deletions), 1);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(tool(1)->assetPath, "x");
    // Passing nullptr unregisters the factory. The next build then has no way to make tool 2, but
    // its id keeps an entry in the map, so code walking getTools() must expect null values.
    DrawingToolManager::setToolFactory(2, nullptr);
    manager->initializeTools("{}");
    EXPECT_EQ(manager->getTool(2), nullptr) << "a kind that is not registered is stored as null";
    EXPECT_EQ(manager->getTools().count(2), 1u);
    DrawingToolManager::destroy();
    // The replaced tool 1 counts once, the second initializeTools() deletes the seven tools then
    // present, including the one added by hand, and destroy() deletes the six that were made
    // without tool 2.
    EXPECT_EQ(deletions, 1 + 7 + 6);
}

TEST(DrawingToolConfigurationTest, LooksReadEveryKeyAndDropIncompleteEntries)
{
    const DrawingToolConfiguration configuration(R"({"tools": [
        {"toolId": 3, "identifier": "a", "assetId": "a.png", "brushSizeMin": 2, "brushSizeMax": 9,
         "stepSizeScale": 0.5, "offsetScale": 0.25, "opacity": 0.4, "densityMin": 1.9, "densityMax": 1e300,
         "rotMin": 10, "rotMax": 20, "randomizeRotation": true, "headingRotation": true},
        {"toolId": 3, "identifier": "b"},
        {"toolId": 3, "assetId": "c.png"},
        {"toolId": 3, "identifier": "d", "assetId": "d_sheet.json"},
        {"toolId": 12, "identifier": "e", "assetId": "e.png"},
        {"toolId": 4, "identifier": "p", "assetId": "p.png", "scaleX": 0.5, "scaleY": 0.25, "lockScale": false},
        "not an entry"
    ]})");
    EXPECT_TRUE(configuration.isObject());
    const auto entries = configuration.entriesFor(3);
    // entriesFor() filters by toolId alone, so the two incomplete entries are still among the
    // four. They are rejected later, by createBrushModule(). The bare string in the array is
    // passed over.
    ASSERT_EQ(entries.size(), 4u);
    const auto a = DrawingToolConfiguration::createBrushModule(*entries[0], "/assets/");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->identifier, "a");
    EXPECT_EQ(a->brushSizeMin, 2);
    // The 9 in the entry is limited to 5, the last index of the six brush sizes.
    EXPECT_EQ(a->brushSizeMax, 5);
    // Densities become whole numbers: 1.9 is cut to 1, and 1e300, far beyond what an int can hold,
    // is brought down to the limit and not converted as it is.
    EXPECT_EQ(a->densityMin, 1);
    EXPECT_EQ(a->densityMax, TextureBrushModule::kMaxDensity);
    // The spacing is the size times stepSizeScale: 40 * 0.5 = 20.
    EXPECT_FLOAT_EQ(a->getStepSize(40.0f, 128.0f), 20.0f);
    EXPECT_FLOAT_EQ(a->getOpacity(), 0.4f);
    EXPECT_TRUE(a->randomizeRotation);
    EXPECT_FALSE(a->randomizeTexture) << "a missing flag reads as false";
    EXPECT_FALSE(a->tintColor);
    ASSERT_EQ(a->getTextureCount(), 1u);
    EXPECT_EQ(a->getTextureAt(0)->name, "/assets/a.png");
    // The look's opacity is passed on to the texture made for it.
    EXPECT_FLOAT_EQ(a->getTextureAt(0)->opacity, 0.4f);
    // A look without "brushSizeScale" has stamps of size 0: the spacing still advances.
    EXPECT_FLOAT_EQ(a->getBrushSizeScaled(40.0f), 0.0f);
    EXPECT_GT(a->getStepSize(a->getBrushSizeScaled(40.0f), 128.0f), 0.0f);

    // Entry 1 has no assetId and entry 2 no identifier; a look needs both, and null is the answer
    // when either is absent.
    EXPECT_EQ(DrawingToolConfiguration::createBrushModule(*entries[1], "/assets/"), nullptr);
    EXPECT_EQ(DrawingToolConfiguration::createBrushModule(*entries[2], "/assets/"), nullptr);
    // An assetId naming a .json file is taken as a texture sheet. Reading it is put off, so a
    // directory that does not exist goes unnoticed until start().
    const auto sheet = DrawingToolConfiguration::createBrushModule(*entries[3], "/no/such/dir/");
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->hasTextures) << "pending until the first start";
    sheet->start();
    EXPECT_FALSE(sheet->hasTextures) << "a missing sheet leaves the look without textures";

    const auto patterns = configuration.entriesFor(4);
    ASSERT_EQ(patterns.size(), 1u);
    const auto p = DrawingToolConfiguration::createPattern(*patterns[0], "/assets/");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->name, "/assets/p.png");
    // The entry says nothing about repeating, so this is the default for patterns. keepAspect, on
    // the other hand, follows the entry's lockScale.
    EXPECT_TRUE(p->repeat);
    EXPECT_FLOAT_EQ(p->scaleU, 0.5f);
    EXPECT_FLOAT_EQ(p->scaleV, 0.25f);
    EXPECT_FALSE(p->keepAspect);
}

TEST(TextureBrushModuleTest, SheetIsReadAtTheFirstStartIntoOneTexturePerFrame)
{
    ScratchDir dir;
    // The sheet measures 64 by 32 pixels and holds two frames. The third element has no frame
    // rectangle and must be skipped without spoiling the others.
    const std::string sheet = R"({"frames": [{"frame": {"x": 0, "y": 0, "w": 32, "h": 16}},
                                            {"frame": {"x": 32, "y": 16, "w": 32, "h": 16}}, {"nothing": 1}],
                                 "meta": {"image": "water.png", "size": {"w": 64, "h": 32}}})";
    dir.write("water.json", std::vector<unsigned char>(sheet.begin(), sheet.end()));
    TextureBrushModule look;
    // The opacity is set before any texture exists, yet the textures made at start() must carry
    // it.
    look.setOpacity(0.5f);
    look.addTextureSheetDeferred(dir.prefix().c_str(), "water.json");
    EXPECT_EQ(look.getTextureCount(), 0u);
    look.start();
    ASSERT_TRUE(look.isSheetLoaded());
    ASSERT_EQ(look.getTextureCount(), 2u);
    EXPECT_TRUE(look.hasTextures);
    const PXTexture* second = look.getTextureAt(1);
    // The image name comes from the sheet's meta block and gets the directory of the sheet put in
    // front.
    EXPECT_EQ(second->name, dir.prefix() + "water.png");
    EXPECT_TRUE(second->getIsUsingFrameRect());
    // frameRect is a fraction of the sheet: 32 / 64 = 0.5 across and 16 / 32 = 0.5 down.
    // framePixels keeps the size in pixels, here a width of 32.
    EXPECT_FLOAT_EQ(second->frameRect.x, 0.5f);
    EXPECT_FLOAT_EQ(second->frameRect.y, 0.5f);
    EXPECT_FLOAT_EQ(second->frameRect.width, 0.5f);
    EXPECT_FLOAT_EQ(second->framePixels.width, 32.0f);
    EXPECT_FLOAT_EQ(second->opacity, 0.5f);

    TextureBrushModule broken;
    // One module serves all three sheets. The first two add no texture, so the count of 1 after
    // the third belongs to that sheet alone.
    broken.addTextureSheetImmediate(R"({"frames": [], "meta": {"size": {"w": 0, "h": 0}}})", "x.png");
    EXPECT_FALSE(broken.hasTextures);
    broken.addTextureSheetImmediate(R"({"frames": [{"frame": {"x": 1, "y": 1, "w": 1, "h": 1}}]})", "x.png");
    EXPECT_EQ(broken.getTextureCount(), 0u) << "no meta size, no textures";
    // Unlike the sheet before it, this one does state a size, though a zero one. The frame is kept
    // and its fractions become 0, where a division would have given infinity.
    broken.addTextureSheetImmediate(R"({"frames": [{"frame": {"x": 4, "y": 4, "w": 2, "h": 2}}], "meta": {"size": {"w": 0, "h": 0}}})", "x.png");
    ASSERT_EQ(broken.getTextureCount(), 1u);
    EXPECT_EQ(broken.getTextureAt(0)->frameRect.x, 0.0f) << "a zero sheet size divides nothing";
}

TEST(DrawingToolSettingsTest, ResetRestoresTheDefaults)
{
    DrawingToolSettings settings;
    EXPECT_EQ(settings.toolCategory, 10);
    EXPECT_EQ(settings.toolId, 1);
    // All five fields are moved away from their defaults first, so a field that reset() forgot
    // would show up below.
    settings.toolId = 12;
    settings.color = 0x123456;
    settings.sizeIndex = 4;
    settings.eraser = 1;
    settings.toolCategory = -1;
    settings.reset();
    EXPECT_EQ(settings.toolCategory, 10);
    EXPECT_EQ(settings.toolId, 1);
    EXPECT_EQ(settings.color, 0);
    EXPECT_EQ(settings.sizeIndex, 0);
    EXPECT_EQ(settings.eraser, 0);
}

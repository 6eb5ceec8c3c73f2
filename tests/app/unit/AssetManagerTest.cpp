/*
 * Drives the asset loader frame by frame over scripted caches and checks what it loads, in which
 * frame, and when it reports success. No real atlas is decoded: the fixture writes small plists to
 * a scratch directory, and the caches charge a scripted cost to the hand-driven clock, which is
 * how the loader's frame budget gets used up. The fixture and the caches share one frame counter,
 * so cache calls and completions can be compared by frame. The caches must be handed over before
 * loadAssets, and the manager destroyed before the fixture's members go.
 */
#include "AppTest.h"

#include "app/AssetManager.h"
#include "framework/CSMAsyncResponder.h"
#include "model/ViewMetrics.h"
#include "support/ScratchDir.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/SpriteFrame.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Files = std::vector<std::string>;

// A texture stand-in: the loader only holds a reference to what the cache gives it.
class FakeTexture : public engine::Ref {};

// Caches whose items cost scripted milliseconds on the test's clock; every call is written to
// `journal` with the frame it happened in.
class ScriptedCaches : public IAssetCaches {
public:
    // Keeps a reference to the fixture's counter, not a copy, so each journal entry carries the
    // frame current at the call; the counter must outlive these caches.
    ScriptedCaches(std::function<void(double)> advance, const int& frame) : advance(std::move(advance)), frame(frame) {}

    void addSpriteFramesWithFile(const std::string& plist) override
    {
        journal.push_back(std::to_string(frame) + ":" + plist);
        // Looks the name up before indexing, since operator[] would insert a cost of 0; an
        // unlisted atlas costs 1 ms.
        advance(atlasCost.count(plist) ? atlasCost[plist] : 1);
        // The interface atlas brings the frame the metrics read.
        if (plist.rfind("UIAtlas", 0) == 0) {
            // Each of the four UIAtlas plists passes the prefix test, so the frame is added again
            // under the same name. Its height of 44 is the value the budget test expects in
            // topBarHeight.
            engine::SpriteFrameCache::shared().addSpriteFrame(
                engine::SpriteFrame::create(nullptr, engine::Rect(0, 0, 320, 44)), "UIAtlas/NavBar-Bg.png");
        }
    }

    engine::Ref* loadedTexture(const std::string& textureFile) override
    {
        journal.push_back(std::to_string(frame) + ":" + textureFile);
        // The call is journalled and its time charged before the lookup, so a texture that turns
        // out missing still shows in the journal and uses budget.
        advance(textureCost.count(textureFile) ? textureCost[textureFile] : 1);
        if (!loaded.count(textureFile)) {
            return nullptr;
        }
        // Created on the first successful request and kept in the map, so later requests for the
        // name get the same object and its reference count can be checked.
        auto& texture = textures[textureFile];
        if (!texture) {
            texture = engine::makeRef<FakeTexture>();
        }
        return texture.get();
    }

    std::function<void(double)> advance;
    const int& frame;
    std::map<std::string, double> atlasCost;
    std::map<std::string, double> textureCost;
    std::set<std::string> loaded;
    std::map<std::string, engine::RefPtr<FakeTexture>> textures;
    Files journal;
};

// Writes one plist per atlas into the scratch directory; a texture name of "" leaves out the
// metadata dictionary.
void writeAtlas(const ScratchDir& dir, const std::string& plist, const std::string& texture)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                       "<key>frames</key><dict/>";
    if (!texture.empty()) {
        text += "<key>metadata</key><dict><key>textureFileName</key><string>" + texture + "</string></dict>";
    }
    text += "</dict></plist>\n";
    dir.write(plist, std::vector<unsigned char>(text.begin(), text.end()));
}

class AssetManagerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        window(1200, 1600);
        ViewMetrics::initScales();
        engine::FileUtils::sharedFileUtils()->setSearchPaths({dir.prefix()});
        writeAtlas(dir, "BGAtlas-ipadhd.plist", "BGAtlas-ipadhd.png");
        for (int part = 1; part <= 4; ++part) {
            const std::string base = "UIAtlas" + std::to_string(part) + "-ipadhd";
            writeAtlas(dir, base + ".plist", base + ".png");
        }
        auto scripted = std::make_unique<ScriptedCaches>([this](double ms) { advanceMilliseconds(ms); }, frame);
        // The raw pointer is taken while scripted still owns the object; after the move below
        // scripted is null and the manager owns the caches, so this pointer is dead once the
        // manager is destroyed.
        caches = scripted.get();
        for (const char* texture : {"BGAtlas-ipadhd.png", "UIAtlas1-ipadhd.png", "UIAtlas2-ipadhd.png",
                                    "UIAtlas3-ipadhd.png", "UIAtlas4-ipadhd.png"}) {
            caches->loaded.insert(texture);
        }
        AssetManager::sharedAssetManager()->setCaches(std::move(scripted));
    }
    void TearDown() override
    {
        // Goes first because the manager owns the caches, which hold a reference to the fixture's
        // counter and a callback into its clock.
        AssetManager::destroy();
        AppTest::TearDown();
    }

    void runFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Counted up before the loop runs, so the first frame is 1. The 1/60 given to mainLoop
            // does not move the test clock; the scripted costs do.
            ++frame;
            director().mainLoop(1.0f / 60);
        }
    }

public:
    // Success handler of the responder: notes the frame and what the metrics held then.
    void onLoaded(void*)
    {
        successFrames.push_back(frame);
        topBarAtSuccess = ViewMetrics::topBarHeight;
    }

protected:

    ScratchDir dir;
    ScriptedCaches* caches = nullptr;
    int frame = 0;
    std::vector<int> successFrames;
    float topBarAtSuccess = -1;
};

TEST_F(AssetManagerTest, LoadsBackgroundFirstWithinTheFrameBudgetAndCompletesOnce)
{
    caches->atlasCost = {{"BGAtlas-ipadhd.plist", 20},
                         {"UIAtlas1-ipadhd.plist", 15},
                         {"UIAtlas2-ipadhd.plist", 5},
                         {"UIAtlas3-ipadhd.plist", 5},
                         {"UIAtlas4-ipadhd.plist", 40}};
    caches->textureCost = {{"BGAtlas-ipadhd.png", 12}, {"UIAtlas1-ipadhd.png", 12}, {"UIAtlas2-ipadhd.png", 12}};
    // The metric is static, so a 44 left by an earlier test could otherwise satisfy the check
    // below.
    ViewMetrics::topBarHeight = 0;
    AssetManager* assets = AssetManager::sharedAssetManager();
    assets->loadAssets(CSMAsyncResponder::create(this, &AssetManagerTest::onLoaded));
    EXPECT_EQ(host.operations(), Files{"beginPerformanceLog"});
    EXPECT_EQ(assets->getUIAtlasFiles(), (Files{"UIAtlas1-ipadhd.plist", "UIAtlas2-ipadhd.plist",
                                                "UIAtlas3-ipadhd.plist", "UIAtlas4-ipadhd.plist"}));
    EXPECT_EQ(assets->getBGAtlasFiles(), Files{"BGAtlas-ipadhd.plist"});

    // Two frames more than the load needs, so a second completion or a late cache call would show
    // up.
    runFrames(6);
    // Frame 1: 20 + 15 ms overruns after the second item; frame 2: 5 + 5 + 40; frames 3 and 4
    // each take textures until 30 ms are spent (12 + 12 + 12); frame 4 ends with budget left
    // over and completes.
    EXPECT_EQ(caches->journal,
              (Files{"1:BGAtlas-ipadhd.plist", "1:UIAtlas1-ipadhd.plist", "2:UIAtlas2-ipadhd.plist",
                     "2:UIAtlas3-ipadhd.plist", "2:UIAtlas4-ipadhd.plist", "3:BGAtlas-ipadhd.png",
                     "3:UIAtlas1-ipadhd.png", "3:UIAtlas2-ipadhd.png", "4:UIAtlas3-ipadhd.png",
                     "4:UIAtlas4-ipadhd.png"}));
    EXPECT_EQ(successFrames, std::vector<int>{4});
    EXPECT_FLOAT_EQ(topBarAtSuccess, 44) << "the metrics are read before the responder hears";
    EXPECT_EQ(assets->getRetainedTextureCount(), 5u);
    EXPECT_FALSE(assets->isLoading());
    EXPECT_EQ(host.operations(), (Files{"beginPerformanceLog", "completePerformanceLog"}));
    EXPECT_EQ(host.last("completePerformanceLog")->arguments,
              (Files{"AssetManger/loadAssets/processGameAtlases", ""}));
}

TEST_F(AssetManagerTest, SkipsAtlasesWithoutMetadataAndTexturesNotInTheCache)
{
    writeAtlas(dir, "UIAtlas2-ipadhd.plist", "");
    caches->loaded.erase("UIAtlas3-ipadhd.png");
    AssetManager* assets = AssetManager::sharedAssetManager();
    EXPECT_EQ(assets->getAssetForAtlas("UIAtlas2-ipadhd.plist"), "");
    EXPECT_EQ(assets->getAssetForAtlas("missing.plist"), "");
    EXPECT_EQ(assets->getAssetForAtlas("UIAtlas1-ipadhd.plist"), "UIAtlas1-ipadhd.png");

    assets->loadAssets(CSMAsyncResponder::create(this, &AssetManagerTest::onLoaded));
    runFrames(3);
    EXPECT_EQ(caches->journal,
              (Files{"1:BGAtlas-ipadhd.plist", "1:UIAtlas1-ipadhd.plist", "1:UIAtlas2-ipadhd.plist",
                     "1:UIAtlas3-ipadhd.plist", "1:UIAtlas4-ipadhd.plist", "1:BGAtlas-ipadhd.png",
                     "1:UIAtlas1-ipadhd.png", "1:UIAtlas3-ipadhd.png", "1:UIAtlas4-ipadhd.png"}));
    // Five atlases less two: UIAtlas2 names no texture and is not asked for, UIAtlas3 is asked for
    // but yields null. The nine calls cost 9 ms in all, so frame 1 is enough.
    EXPECT_EQ(assets->getRetainedTextureCount(), 3u);
    EXPECT_EQ(successFrames, std::vector<int>{1});
}

TEST_F(AssetManagerTest, StopsWhenDoneEvenWithoutAResponder)
{
    AssetManager* assets = AssetManager::sharedAssetManager();
    assets->loadAssets(nullptr);
    runFrames(5);
    EXPECT_FALSE(assets->isLoading());
    EXPECT_EQ(host.count("completePerformanceLog"), 1u);
    // Five plists and five textures, once each; the frames after completion add no calls.
    EXPECT_EQ(caches->journal.size(), 10u);
}

TEST_F(AssetManagerTest, HoldsItsTexturesUntilDestroyed)
{
    AssetManager::sharedAssetManager()->loadAssets(nullptr);
    runFrames(2);
    // The test's own reference, as the cache (which goes with the manager) holds one.
    engine::RefPtr<FakeTexture> texture = caches->textures["BGAtlas-ipadhd.png"];
    // Three holders: the caches' map, the manager and this local. Destroying the manager drops the
    // first two and leaves 1.
    EXPECT_EQ(texture->getReferenceCount(), 3u);
    AssetManager::destroy();
    EXPECT_EQ(texture->getReferenceCount(), 1u);
}

} // namespace

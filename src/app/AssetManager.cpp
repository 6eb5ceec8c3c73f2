/*
 * Spreads the loading of the interface atlases over frames. loadAssets fills two queues, atlas
 * files and the texture names read from them, and schedules step, which empties the atlas queue
 * before it touches the texture queue. When both are empty with budget to spare, finishLoading
 * stops the step and tells the responder. The file access goes through a replaceable cache object,
 * and one lazily made instance owns the state until destroy drops it.
 */
#include "app/AssetManager.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "framework/CSMAsyncResponder.h"
#include "framework/CSMLogger.h"
#include "model/ViewMetrics.h"

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/PropertyList.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/Value.h"

namespace {

const char* const kLoadLog = "AssetManger/loadAssets/processGameAtlases";

AssetManager* instance = nullptr;

class EngineAssetCaches : public IAssetCaches {
public:
    void addSpriteFramesWithFile(const std::string& plist) override
    {
        if (!engine::SpriteFrameCache::shared().addSpriteFramesWithFile(plist)) {
            CSMLOG(CSMLOG_INFO, "AssetManager: cannot load the atlas %s", plist.c_str());
        }
    }

    engine::Ref* loadedTexture(const std::string& textureFile) override
    {
        engine::Texture2D* texture = engine::TextureCache::shared().textureForKey(textureFile);
        // GL never hands out texture name 0, so a cached object with that name has no GL texture
        // behind it and counts as not loaded.
        return texture && texture->getName() != 0 ? texture : nullptr;
    }
};

} // namespace

AssetManager::AssetManager() : caches(std::make_unique<EngineAssetCaches>()) {}

AssetManager::~AssetManager() = default;

AssetManager* AssetManager::sharedAssetManager()
{
    if (!instance) {
        instance = new AssetManager();
    }
    return instance;
}

// A load still running is abandoned: its step is unscheduled and its responder is let go without a
// call to success.
void AssetManager::destroy()
{
    if (!instance) {
        return;
    }
    AssetManager* dying = instance;
    // Cleared before the teardown, so a sharedAssetManager call made during it gets a new manager,
    // not the dying one.
    instance = nullptr;
    // The scheduler holds a reference while the step is scheduled.
    engine::Director::sharedDirector()->getScheduler().unscheduleAllForTarget(dying);
    dying->loadResponder.reset();
    dying->release();
}

std::string AssetManager::getAssetForAtlas(const std::string& plistName) const
{
    const std::string path = engine::FileUtils::sharedFileUtils()->fullPathForFilename(plistName);
    if (path.empty()) {
        return std::string();
    }
    const engine::PropertyList list = engine::PropertyList::fromFile(path);
    const engine::Value& metadata = list.getRoot()["metadata"];
    if (metadata.getType() != engine::Value::Type::Dictionary) {
        return std::string();
    }
    return metadata["textureFileName"].asString(std::string());
}

void AssetManager::loadPreloaderAssets()
{
    caches->addSpriteFramesWithFile(ViewMetrics::buildAssetPath("LoadingAtlas", "plist", 1).front());
}

// A call during a load starts over: both queues are rebuilt and the earlier responder is replaced
// without being told.
void AssetManager::loadAssets(std::shared_ptr<CSMAsyncResponder> responder)
{
    CSMBridgeGameToApp::getBridge()->beginPerformanceLog(kLoadLog);
    loadResponder = std::move(responder);
    retainedTextures.clear();

    uiAtlasFiles = ViewMetrics::buildAssetPath("UIAtlas", "plist", 4);
    bgAtlasFiles = ViewMetrics::buildAssetPath("BGAtlas", "plist", 1);
    pendingAtlases.assign(bgAtlasFiles.begin(), bgAtlasFiles.end());
    pendingAtlases.insert(pendingAtlases.end(), uiAtlasFiles.begin(), uiAtlasFiles.end());
    pendingTextures.clear();
    // One entry per atlas, an empty one included when the plist names no texture. These reads all
    // happen here, outside the frame budget.
    for (const std::string& plist : pendingAtlases) {
        pendingTextures.push_back(getAssetForAtlas(plist));
    }

    engine::Director::sharedDirector()->getScheduler().schedule(
        engine::scheduleSelector(&AssetManager::step), this, kStepInterval, engine::kRepeatForever, 0, false);
}

bool AssetManager::isLoading() const
{
    return engine::Director::sharedDirector()->getScheduler().isScheduled(engine::scheduleSelector(&AssetManager::step),
                                                                          const_cast<AssetManager*>(this));
}

// The budget is checked before an item, never during it, so one item can overrun. With atlases of
// 12 and 20 ms the budget goes 30, 18, -2; the rest waits for the next step, which starts again at
// 30.
void AssetManager::step(float)
{
    double budget = kFrameBudgetMilliseconds;
    while (!pendingAtlases.empty() && budget > 0) {
        timer = engine::Clock::now();
        caches->addSpriteFramesWithFile(pendingAtlases.front());
        pendingAtlases.pop_front();
        budget -= engine::Clock::millisecondsBetween(timer, engine::Clock::now());
    }
    while (!pendingTextures.empty() && budget > 0) {
        timer = engine::Clock::now();
        const std::string name = pendingTextures.front();
        pendingTextures.pop_front();
        // An atlas without metadata names no texture.
        if (!name.empty()) {
            if (engine::Ref* texture = caches->loadedTexture(name)) {
                retainedTextures.emplace_back(texture);
            } else {
                // A missing texture is only logged; the load goes on and still ends in success.
                CSMLOG(CSMLOG_INFO, "AssetManager: texture %s is not loaded", name.c_str());
            }
        }
        budget -= engine::Clock::millisecondsBetween(timer, engine::Clock::now());
    }
    // Budget left over means both loops ended on an empty queue. If the last item used it up, the
    // next step finds nothing to do and finishes.
    if (budget > 0) {
        finishLoading();
    }
}

void AssetManager::finishLoading()
{
    // Keeps this object alive while the responder runs, whatever it does with the manager.
    engine::RefPtr<AssetManager> self(this);
    // Unscheduled before the responder runs, so that a load it starts from success keeps its own
    // schedule.
    engine::Director::sharedDirector()->getScheduler().unscheduleAllForTarget(this);
    ViewMetrics::initMetrics();
    // Moved to a local first, so a responder that calls loadAssets can store a new one without
    // destroying itself in mid-call.
    if (std::shared_ptr<CSMAsyncResponder> responder = std::move(loadResponder)) {
        loadResponder.reset();
        responder->success(nullptr);
    }
    CSMBridgeGameToApp::getBridge()->completePerformanceLog(kLoadLog, "");
}

void AssetManager::setCaches(std::unique_ptr<IAssetCaches> replacement)
{
    // The pointer is never left null, because the loading code uses it unchecked.
    caches = replacement ? std::move(replacement) : std::make_unique<EngineAssetCaches>();
}

// app/AssetManager.h
#pragma once

// The texture atlases of the interface: which files suit this window, and their loading over
// several frames within a budget of 30 ms of work per frame, so the loading scene keeps
// moving. The background atlas comes first, then the interface files in their numbered order;
// then the view metrics are read, the responder hears of success once, the manager stops its
// per-frame step and the host's performance log is completed. The loaded textures are held for
// the manager's life so that no cache purge drops them. Time is measured on the engine's
// monotonic clock. Engine thread only.

#include "app/IAssetCaches.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefPtr.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class CSMAsyncResponder;

class AssetManager : public engine::Ref {
public:
    static constexpr double kFrameBudgetMilliseconds = 30;
    static constexpr float kStepInterval = 0.0016f;

    static AssetManager* sharedAssetManager();
    static void destroy();

    // The atlas's "metadata"/"textureFileName"; empty when the plist or the dictionary is missing.
    std::string getAssetForAtlas(const std::string& plistName) const;
    void loadPreloaderAssets();
    void loadAssets(std::shared_ptr<CSMAsyncResponder> responder);

    // One frame of loading (scheduled by loadAssets).
    void step(float dt);

    // Replaces the engine caches (tests); null restores them.
    void setCaches(std::unique_ptr<IAssetCaches> caches);

    const std::vector<std::string>& getUIAtlasFiles() const { return uiAtlasFiles; }
    const std::vector<std::string>& getBGAtlasFiles() const { return bgAtlasFiles; }
    std::size_t getRetainedTextureCount() const { return retainedTextures.size(); }
    bool isLoading() const;

    ~AssetManager() override;

private:
    AssetManager();
    void finishLoading();

    std::unique_ptr<IAssetCaches> caches;
    std::shared_ptr<CSMAsyncResponder> loadResponder;
    std::vector<engine::RefPtr<engine::Ref>> retainedTextures;
    std::vector<std::string> uiAtlasFiles;
    std::vector<std::string> bgAtlasFiles;
    std::deque<std::string> pendingTextures;
    std::deque<std::string> pendingAtlases;
    engine::TimeValue timer;
};

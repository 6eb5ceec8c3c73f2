/*
 * Builds the loading screen in one pass: init() stacks a background, a picture and two
 * host-supplied texts, each placed relative to the one above it. scene() still returns a scene
 * when the layer cannot be created, but an empty one.
 */
#include "app/LoadingScene.h"

#include "app/AssetManager.h"
#include "bridge/CSMBridgeGameToApp.h"
#include "ui/StyledLabel.h"

#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"

namespace {

TextStyle loadingStyle(float size, const engine::Color3B& color)
{
    TextStyle style;
    style.fontName = LoadingScene::kFont;
    style.fontSize = size;
    style.color = color;
    style.hAlign = engine::TextHAlignment::Center;
    return style;
}

} // namespace

engine::Scene* LoadingScene::scene()
{
    engine::Scene* scene = engine::Scene::create();
    if (LoadingScene* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

LoadingScene* LoadingScene::create()
{
    return engine::createAutoreleased<LoadingScene>();
}

bool LoadingScene::init()
{
    if (!engine::Layer::init()) {
        return false;
    }
    // Must come before the sprite is created below, since that looks its frame up by name among
    // the frames already loaded.
    AssetManager::sharedAssetManager()->loadPreloaderAssets();

    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    const engine::Vec2 centre(window.width / 2, window.height / 2);
    addChild(engine::LayerColor::create(engine::Color4B{0, 61, 103, 255}, window.width, window.height));

    // These defaults serve when the picture is missing: with height 0 the title simply sits one
    // title height below the centre.
    float imageY = centre.y;
    float imageHeight = 0;
    if (engine::Sprite* image = engine::Sprite::createWithSpriteFrameName("LoadingAtlas/GameLoadingImage.png")) {
        imageHeight = image->getContentSize().height;
        imageY = centre.y + 0.2f * imageHeight;
        image->setPosition(centre.x, imageY);
        addChild(image);
    }

    CSMBridgeGameToApp* host = CSMBridgeGameToApp::getBridge();
    engine::LabelTTF* title =
        StyledLabel::create(host->getLocalizedString("Game", "LOADING_TITLE"), loadingStyle(21, engine::Color3B{0, 0, 0}));
    engine::LabelTTF* subtitle = StyledLabel::create(host->getLocalizedString("Game", "LOADING_SUBTITLE"),
                                                     loadingStyle(12, engine::Color3B{86, 139, 173}));
    if (title && subtitle) {
        const float titleHeight = title->getContentSize().height;
        // With the centre at y 400, a picture 200 high and a title 30 high, the picture is at 440,
        // the title at 440 - 30 - 60 = 350 and the subtitle at 320.
        const float titleY = imageY - titleHeight - 0.3f * imageHeight;
        title->setPosition(centre.x, titleY);
        addChild(title);
        subtitle->setOpacity(76);
        subtitle->setPosition(centre.x, titleY - titleHeight);
        addChild(subtitle);
    }
    return true;
}

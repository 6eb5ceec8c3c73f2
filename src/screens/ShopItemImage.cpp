/*
 * Resolves a catalogue picture name to an atlas frame or a patcher file, the atlas winning when
 * both exist, and makes a sprite from the result.
 */
#include "screens/ShopItemImage.h"

#include "bridge/CSMBridgeGameToApp.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"

std::string ShopItemImage::path(const std::string& name)
{
    if (name.empty() || name == "empty") {
        return std::string();
    }
    const std::string frame = "UIAtlas/" + name;
    if (engine::SpriteFrameCache::shared().spriteFrameByName(frame)) {
        return frame;
    }
    // The folder and the name are joined as they are, so the folder string has to end in its
    // separator.
    const std::string file = CSMBridgeGameToApp::getBridge()->getPatcherPath() + name;
    return engine::FileUtils::sharedFileUtils()->isFileExist(file) ? file : std::string();
}

engine::Sprite* ShopItemImage::create(const std::string& name)
{
    const std::string found = path(name);
    if (found.empty()) {
        return nullptr;
    }
    // path returns frames and files as the same kind of string, so the frame lookup is repeated to
    // choose the matching sprite factory.
    if (engine::SpriteFrameCache::shared().spriteFrameByName(found)) {
        return engine::Sprite::createWithSpriteFrameName(found);
    }
    return engine::Sprite::create(found);
}

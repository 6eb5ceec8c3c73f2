/*
 * Asks the host for pictures and hands each answer to the sprites registered under its request id
 * in one shared table. `loadURL` registers the sprite, and `onImageLoaded` takes out all the
 * entries of an id at once and shows either the file or the placeholder. The table holds plain
 * pointers, so every way a sprite stops waiting, its destructor included, must remove its entry.
 */
#include "ui/AsyncSprite.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "framework/CSMJson.h"
#include "framework/CSMJsonObject.h"
#include "framework/CSMLogger.h"

#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

// The sprites waiting, by request id. A sprite removes itself when it stops waiting or goes.
std::multimap<int, AsyncSprite*>& waiting()
{
    static std::multimap<int, AsyncSprite*> sprites;
    return sprites;
}

// The request id of an answer: a whole decimal number, or -1.
int parseRequestId(const std::string& text)
{
    if (text.empty()) {
        // Without this check `strtol` would read an empty text as 0, which is a valid id.
        return -1;
    }
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The whole text must be consumed: "12" gives 12, while "12a" and "-3" give -1.
    if (errno != 0 || *end != '\0' || value < 0 || value > INT_MAX) {
        return -1;
    }
    return int(value);
}

} // namespace

AsyncSprite* AsyncSprite::create(const std::string& placeholderFrame)
{
    return engine::createAutoreleased<AsyncSprite>(placeholderFrame);
}

AsyncSprite::~AsyncSprite()
{
    // A pointer left in the table would dangle when a late answer comes.
    stopWaiting();
}

bool AsyncSprite::init(const std::string& placeholderFrame)
{
    placeholder = engine::SpriteFrameCache::shared().spriteFrameByName(placeholderFrame);
    if (!placeholder || !initWithSpriteFrame(placeholder.get())) {
        return false;
    }
    return true;
}

void AsyncSprite::loadURL(const std::string& url)
{
    // This must come before `requestId` is overwritten, since the old id is the key that finds the
    // entry.
    stopWaiting();
    CSMBridgeGameToApp* bridge = CSMBridgeGameToApp::getBridge();
    bridge->setLoadImageCallback(CSMHostCallback(&AsyncSprite::onImageLoaded));
    requestId = bridge->loadImage(url);
    if (requestId < 0) {
        state = LoadState::Failed;
        showPlaceholder();
        return;
    }
    state = LoadState::Loading;
    waiting().emplace(requestId, this);
}

void AsyncSprite::stopWaiting()
{
    auto range = waiting().equal_range(requestId);
    for (auto it = range.first; it != range.second;) {
        // Other sprites may share the id and keep their entries. `erase` returns the next
        // iterator, so the walk goes on from a valid one.
        it = it->second == this ? waiting().erase(it) : std::next(it);
    }
}

void AsyncSprite::onImageLoaded(const std::string& answer)
{
    const std::shared_ptr<CSMJsonObject> json = CSMJson::parseJsonStringWithRootObject(answer);
    const int id = parseRequestId(json->getString("pid"));
    const std::string path = json->getString("localPath");
    auto range = waiting().equal_range(id);
    if (id < 0 || range.first == range.second) {
        CSMLOG(CSMLOG_WARNING, "load image answer for no waiting sprite dropped");
        return;
    }
    // The references keep the sprites alive while they are updated, and the loop below does not
    // touch the table, which is already cleared of this id.
    std::vector<engine::RefPtr<AsyncSprite>> sprites;
    for (auto it = range.first; it != range.second; ++it) {
        sprites.emplace_back(it->second);
    }
    waiting().erase(id);
    for (const auto& sprite : sprites) {
        if (path.empty()) {
            sprite->state = LoadState::Failed;
            sprite->showPlaceholder();
        } else {
            sprite->showFile(path);
        }
    }
}

void AsyncSprite::showFile(const std::string& path)
{
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(path);
    if (!texture) {
        CSMLOG(CSMLOG_ERROR, "downloaded image could not be read: %s", path.c_str());
        state = LoadState::Failed;
        showPlaceholder();
        return;
    }
    state = LoadState::Loaded;
    loadedPath = path;
    setTexture(texture);
    const engine::Size size = texture->getContentSize();
    // The rect still describes the placeholder's frame, so it is widened or narrowed to the whole
    // new texture.
    setTextureRect(engine::Rect(0, 0, size.width, size.height));
}

void AsyncSprite::showPlaceholder()
{
    loadedPath.clear();
    setDisplayFrame(placeholder.get());
}

// ui/AsyncSprite.h
#pragma once

// A sprite whose picture the host downloads. It shows its placeholder frame until the host
// announces the file, then the file's picture; when the host refuses the request, reports a
// failure, or the file cannot be decoded, the placeholder stays.
//
// Loading asks the host (`loadImage`) for the address and keeps the request id it answers.
// Answers arrive through the host's load-image callback as a JSON object with the string
// members "pid" (the request id) and "localPath" (where the file now is): both present and
// non-empty announce the file to the sprites waiting for that id; a "pid" with no path is a
// failure for those sprites. An answer that names no request anyone waits for is dropped. The
// callback is installed with every request, so it survives a reset of the host's callbacks.
// A sprite that goes away stops waiting; a late answer for it does nothing.

#include "platform/engine/Sprite.h"

#include <string>

class AsyncSprite : public engine::Sprite {
public:
    enum class LoadState { Idle, Loading, Loaded, Failed };

    // Null when the placeholder frame is not in the sprite-frame cache.
    static AsyncSprite* create(const std::string& placeholderFrame);
    ~AsyncSprite() override;
    using engine::Sprite::init;
    bool init(const std::string& placeholderFrame);

    // Asks for the picture at `url`; a request still running for this sprite is forgotten.
    void loadURL(const std::string& url);
    LoadState getLoadState() const { return state; }
    int getRequestId() const { return requestId; }
    const std::string& getLoadedPath() const { return loadedPath; }

    // The load-image callback the sprites install.
    static void onImageLoaded(const std::string& answer);

private:
    AsyncSprite() = default;
    void stopWaiting();
    void showFile(const std::string& path);
    void showPlaceholder();

    engine::RefPtr<engine::SpriteFrame> placeholder;
    std::string loadedPath;
    LoadState state = LoadState::Idle;
    int requestId = -1;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};

// screens/GameboardFreeDrawInfoView.h
#pragma once

// What the free drawing offers: draw anything (or the word the turn came with) and share it, or
// start from a picture. The picture button asks the host's image picker for one and starts the
// turn; the picked picture is shown on the view, read small (at most 50 × 50 pixels) and turned
// into a track of dabs that the free-draw controller replays onto the canvas before the player
// draws on. A picture that cannot be read is only shown. The host's answer reaches the view only
// while it exists: a view that goes away first leaves the answer to nothing.

#include "screens/AbstractGameboardInfoView.h"

#include <string>

namespace engine {
class LabelTTF;
class Sprite;
class Touch;
}

class GameboardFreeDrawInfoView : public AbstractGameboardInfoView {
public:
    // The size the picked picture is read at, at most.
    static constexpr int kPictureSide = 50;

    static GameboardFreeDrawInfoView* createWithOffsetY(float offsetY);
    bool initWithOffsetY(float offsetY);
    ~GameboardFreeDrawInfoView() override;

    void touchEnded(engine::Touch* touch) override;

    void onImageMode();
    void onImagePicked(const std::string& answer);

    engine::LabelTTF* getImageButton() const { return imageButton; }
    engine::Sprite* getPictureSprite() const { return picture; }

protected:
    void dismiss() override;

private:
    static void deliverImagePicked(const std::string& answer);

    engine::LabelTTF* imageButton = nullptr;
    engine::Sprite* picture = nullptr;
    bool turnStarted = false;
};

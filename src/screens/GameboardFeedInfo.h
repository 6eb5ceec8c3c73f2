// screens/GameboardFeedInfo.h
#pragma once

// What the feed screen shows over the full-window canvas: a band at the top with the word and
// the author (a tap on the author posts "GameboardNotification_ReturnToNative" with 4) and a
// close button (details, 2); once the drawing has been played, a replay button and the item's
// summary (GameboardFeedMetaSummary). A touch held anywhere else on the canvas plays the drawing
// fast from the moment its hold timer fires until it is lifted; the replay button restarts the
// drawing. The view drives the running feed controller directly and forgets it on `reset`,
// which also drops a hold in progress, so nothing of one replay reaches the next.

#include "ui/TapAreas.h"

#include "platform/engine/Layer.h"

#include <string>

namespace engine {
class LabelTTF;
class LayerColor;
}
class GameboardFeedController;
class GameboardFeedMetaSummary;
class UIControlButton;

class GameboardFeedInfo : public engine::Layer {
public:
    // How long a touch is held before the drawing plays fast.
    static constexpr float kHoldSeconds = 0.25f;
    static constexpr const char* kHoldTimerKey = "feedHold";
    static constexpr const char* kReplayFrame = "UIAtlas/GuessingButton-Replay-Normal.png";
    static constexpr const char* kCloseFrame = "UIAtlas/DrawingToolIcon-Close-Normal.png";

    static GameboardFeedInfo* create();
    bool init() override;

    void setController(GameboardFeedController* value);
    void displayFeedInfo(const std::string& word, const std::string& author);
    // The drawing has been played: the replay button and the summary appear.
    void showDisplay(bool instant);
    void hideDisplay();
    // Lets go of the controller and of a hold in progress, and hides the display.
    void reset();

    void onReplay(engine::Ref* sender, unsigned event);
    void onClose(engine::Ref* sender, unsigned event);

    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    engine::LabelTTF* getWordLabel() const { return wordLabel; }
    engine::LabelTTF* getAuthorLabel() const { return authorLabel; }
    UIControlButton* getReplayButton() const { return replayButton; }
    UIControlButton* getCloseButton() const { return closeButton; }
    GameboardFeedMetaSummary* getSummary() const { return summary; }
    bool isHolding() const { return holding; }

protected:
    GameboardFeedInfo() = default;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

    enum { AREA_AUTHOR = 0 };

    void onHoldTimer();
    void endHold();
    void layOut();

    GameboardFeedController* controller = nullptr;
    engine::LayerColor* band = nullptr;
    engine::LabelTTF* wordLabel = nullptr;
    engine::LabelTTF* authorLabel = nullptr;
    UIControlButton* replayButton = nullptr;
    UIControlButton* closeButton = nullptr;
    GameboardFeedMetaSummary* summary = nullptr;
    TapAreas areas;
    int touchId = -1;
    bool holdPending = false;
    bool holding = false;
};

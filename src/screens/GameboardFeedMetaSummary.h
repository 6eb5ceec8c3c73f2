// screens/GameboardFeedMetaSummary.h
#pragma once

// The summary of a feed item shown once its drawing has been played: a band at the bottom of
// the window with the like button and the item's likes, comments, sharing and details. A touch
// counts only when it ends in the area where it began (TapAreas). The like area asks the feed
// controller to toggle the like and shows the count the host's answer leaves; the others post
// "GameboardNotification_ReturnToNative" with 1 (likes), 3 (comments), 5 (share) and 2
// (details). Touches outside the band are left to the views under it.

#include "ui/TapAreas.h"

#include "platform/engine/Layer.h"

#include <array>

namespace engine {
class LabelTTF;
class LayerColor;
}
class GameboardFeedController;

class GameboardFeedMetaSummary : public engine::Layer {
public:
    enum Area {
        AREA_LIKE = 0,
        AREA_LIKES = 1,
        AREA_COMMENTS = 2,
        AREA_SHARE = 3,
        AREA_DETAILS = 4,
        kAreaCount = 5,
    };

    static GameboardFeedMetaSummary* create();
    bool init() override;

    void setController(GameboardFeedController* value) { controller = value; }
    // Shows the feed model's counts and whether the player likes the item.
    void refresh();

    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    engine::LabelTTF* getLabel(Area area) const { return labels[area]; }
    // The centre of an area in the summary's own space.
    engine::Vec2 getAreaCentre(Area area) const;

protected:
    GameboardFeedMetaSummary() = default;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

    void onArea(int area);

    GameboardFeedController* controller = nullptr;
    engine::LayerColor* band = nullptr;
    std::array<engine::LabelTTF*, kAreaCount> labels{};
    TapAreas areas;
};

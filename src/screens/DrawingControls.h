// screens/DrawingControls.h
#pragma once

#include "framework/Signal.h"
#include "screens/DrawingControlColors.h"
#include "screens/DrawingControlTools.h"
#include "screens/IBlocker.h"
#include "screens/InkMeter.h"
#include "ui/BlockerNode.h"

#include "platform/engine/Layer.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Sprite.h"

class GameboardModel;

// Everything the drawing screen shows around the canvas: the tools bar at the bottom, the colour
// palette at the top, the ink meter, and the input blocker that shields and dims the canvas while
// a panel is open. The controls never draw: they post notifications and emit signals that the
// drawing screen connects (the tools bar's and the palette's, and `outOfInk`).
// While the pen is down the ink is watched every frame: past three quarters of the track the
// meter shows what is left (or, in the unlimited-ink experiment, the limit is raised), and when
// the track is full `outOfInk` is emitted once and the watch stops.
class DrawingControls : public engine::Layer, public IBlocker {
public:
    static constexpr float kInkWarning = 0.75f;

    static DrawingControls* create();
    ~DrawingControls() override;
    bool init() override;
    virtual engine::Size getContentSizeCollapsed() const;
    virtual engine::Size getContentSizeExpanded() const;

    void blockerEnabled(bool on) override;
    void setBlockerOpacity(int opacity) override;
    void animateBlockerOpacity(int opacity, float seconds) override;

    // The drawing screen calls these when it appears and disappears.
    void connnectSignalsAndNotifications();
    void disconnectSignalsAndNotification();

    void onReturnFromShop();
    void onPenDown();
    void onPenUp();
    void onBlockerClicked();
    void onInteractivityChanged(void* payload);
    void onColorsExpanded();
    void onColorsCollapsed();
    void onCompleteDrawing(bool askFirst);
    void checkInkUsageLoop(float dt);

    DrawingControlTools* getTools() const { return tools.get(); }
    DrawingControlColors* getColors() const { return colors.get(); }
    InkMeter* getInkMeter() const { return inkMeter.get(); }
    BlockerNode* getBlocker() const { return blocker.get(); }
    engine::Sprite* getPullBarCap() const { return pullBarCap.get(); }
    bool isWatchingInk() const;

    Signal0<void> outOfInk;

private:
    DrawingControls() = default;

    bool blockerOn = false;
    GameboardModel* model = nullptr;
    engine::RefPtr<BlockerNode> blocker;
    engine::RefPtr<DrawingControlColors> colors;
    engine::RefPtr<DrawingControlTools> tools;
    engine::RefPtr<engine::Sprite> pullBarCap;
    engine::RefPtr<InkMeter> inkMeter;
    bool connected = false;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};

// screens/GameboardFeedScreen.h
#pragma once

// The screen of a feed replay (screen 13): the drawing on the whole window (recorded drawings
// are fitted with resize mode 1), the feed information over it and no navigation bar. The feed
// controller steps the track and this screen draws it; at its end the feed information shows
// its replay button and the item's summary.

#include "gameboard/IFeedView.h"
#include "screens/AbstractGameboardScreen.h"

#include "platform/engine/RefPtr.h"

class GameboardFeedInfo;

class GameboardFeedScreen : public AbstractGameboardScreen, public IFeedView {
public:
    static AbstractScreen* create();
    bool init() override;

    void screenWillAppear() override;
    void screenWillDisappear() override;
    void drawingComplete(bool instant) override;
    void resetDrawingArea() override;

    GameboardFeedInfo* getFeedInfo() const { return feedInfo.get(); }

protected:
    GameboardFeedScreen() = default;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

    engine::RefPtr<GameboardFeedInfo> feedInfo;
};

// screens/GameboardNavBar.h
#pragma once

// The bar across the top of the gameboard and word select screens: the background frame
// "UIAtlas/NavBar-Bg.png" the window's width wide, a back button on the left, the info area in
// the middle (a title and a line under it) and, on the right, the recycle and language buttons,
// hidden until asked for. Its anchor is its top-left corner, so the screens place it at
// (0, window height).
//
// What the player does becomes a gameboard notification: the back button and the back key post
// "GameboardNotification_QuitGame", a tap on the info area "GameboardNotification_ShowInfo", the
// recycle button "GameboardNotification_ShowRecycle" and the language button
// "GameboardNotification_ShowLocale". The back key reaches the bar only while it is in the
// running scene, that is while its screen is shown. While the colour palette is open it covers
// the bar's right side, so the right-hand buttons stop taking touches until it closes.
// Every text comes from the host's "Game" table.

#include "platform/engine/Layer.h"
#include "platform/engine/RefPtr.h"

#include <string>

namespace engine {
class LabelTTF;
}
class UIControl;
class UIControlButton;

class GameboardNavBar : public engine::Layer {
public:
    static constexpr const char* kBackgroundFrame = "UIAtlas/NavBar-Bg.png";
    static constexpr const char* kButtonFrame = "UIAtlas/NavBar-Button.png";

    static GameboardNavBar* create();
    bool init() override;

    // A match: the opponent's name as the title, the streak under it.
    void displayUserModeInfo(int streak, const std::string& opponentName);
    // A mode without an opponent (free draw, daily, queued, challenge, feed): its name as the
    // title, nothing under it. `state` is a gameboard state number; others show no title.
    void displaySpecialModeInfo(int state);
    void showRecycle(bool visible);
    void showLocale(bool visible);
    // The back button (not the back key) shows or not.
    void setBackButtonVisible(bool visible);
    void onColorsExpanded();
    void onColorsCollapsed();
    void keyBackClicked() override;

    engine::LabelTTF* getTitleLabel() const { return titleLabel; }
    engine::LabelTTF* getInfoLabel() const { return infoLabel; }
    UIControlButton* getBackButton() const { return backButton; }
    UIControlButton* getRecycleButton() const { return recycleButton; }
    UIControlButton* getLocaleButton() const { return localeButton; }
    UIControl* getInfoArea() const { return infoArea; }

protected:
    GameboardNavBar() = default;
    void setTexts(const std::string& title, const std::string& info);
    // The room the title and info line may take between the left and right buttons.
    float infoAreaWidth() const;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

    UIControlButton* makeButton(const std::string& key, void (GameboardNavBar::*handler)(engine::Ref*, unsigned));
    void onBack(engine::Ref* sender, unsigned event);
    void onRecycle(engine::Ref* sender, unsigned event);
    void onLocale(engine::Ref* sender, unsigned event);
    void onInfoArea(engine::Ref* sender, unsigned event);
    void layOutRightButtons();

    UIControlButton* backButton = nullptr;
    UIControlButton* recycleButton = nullptr;
    UIControlButton* localeButton = nullptr;
    UIControl* infoArea = nullptr;
    engine::LabelTTF* titleLabel = nullptr;
    engine::LabelTTF* infoLabel = nullptr;
};

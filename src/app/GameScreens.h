// app/GameScreens.h
#pragma once

// Registers every screen of the game with the screen manager under its number (ScreenID), with
// what each needs from the application (the word select screen switches the game view's
// background). The game view calls it once it has started.

class ScreenManager;

class GameScreens {
public:
    static void registerAll(ScreenManager& manager);
};

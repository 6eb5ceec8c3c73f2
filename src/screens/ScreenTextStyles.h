// screens/ScreenTextStyles.h
#pragma once

// The named text styles of the game screens, registered once (on the first `ensureRegistered`)
// with the toolkit's style table, so every screen's labels share their fonts, sizes and colours.

class ScreenTextStyles {
public:
    static constexpr const char* kFont = "FSPimlico-Black.ttf";
    static constexpr const char* kHeadlineFont = "FSPimlico-BlackItalic.ttf";

    // Navigation bar title and its second line.
    static constexpr const char* kNavTitle = "screen_nav_title";
    static constexpr const char* kNavInfo = "screen_nav_info";
    // Titles of buttons on coloured backgrounds.
    static constexpr const char* kButton = "screen_button";
    // Large headline and running text of information views and result layers.
    static constexpr const char* kHeadline = "screen_headline";
    static constexpr const char* kBody = "screen_body";
    // A word row of the word select screen, its small caption, and the currency balances.
    static constexpr const char* kWord = "screen_word";
    static constexpr const char* kCaption = "screen_caption";
    static constexpr const char* kBalance = "screen_balance";
    // The letter of a guessing tile and the price on the rack's star button.
    static constexpr const char* kTileLetter = "screen_tile_letter";
    static constexpr const char* kStarPrice = "screen_star_price";
    // The word select header's title and countdown, and the tutorial's hint.
    static constexpr const char* kHeader = "screen_header";
    static constexpr const char* kHint = "screen_hint";

    static void ensureRegistered();
};

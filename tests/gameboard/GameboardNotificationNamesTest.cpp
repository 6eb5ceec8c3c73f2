// The catalogue of gameboard notification names, exactly as views and controllers post them.

#include "gameboard/GameboardNotificationNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

namespace name = GameboardNotificationName;

// The names are plain strings, so the table pairs each constant with its text written out in full,
// and one loop checks both the spelling and that no two rows share a text. Two constants with
// equal text would deliver one notification to the other's observers. A constant that has no row
// is not checked at all, so adding one means adding its row here.
TEST(GameboardNotificationNamesTest, EveryNameIsWrittenExactlyAndOnce)
{
    // Both are C strings: constant is the value under test and text its expected spelling, typed
    // out so that a change to the constant cannot change the expectation with it.
    const struct {
        const char* constant;
        const char* text;
    } catalogue[] = {
        {name::kBlockerClicked, "GameboardNotification_BlockerClicked"},
        {name::kChatUnreadCountChanged, "GameboardNotification_ChatUnreadCountChanged"},
        {name::kColorSelect, "GameboardNotification_ColorSelect"},
        {name::kConsumeCurrency, "GameboardNotification_ConsumeCurrency"},
        {name::kCurrencyUpdate, "GameboardNotification_CurrencyUpdate"},
        {name::kDrawingHistoryChange, "GameboardNotification_DrawingHistoryChange"},
        {name::kDrawingInteractivityToggle, "GameboardNotification_DrawingInteractivityToggle"},
        {name::kDrawingModeChange, "GameboardNotification_DrawingModeChange"},
        {name::kDrawingPlaybackDone, "GameboardNotification_DrawingPlaybackDone"},
        {name::kFreeDrawChange, "GameboardNotification_FreeDrawChange"},
        {name::kGuessingTimerDone, "GameboardNotification_GuessingTimerDone"},
        {name::kItemDeleted, "GameboardNotification_ItemDeleted"},
        {name::kLocaleChange, "GameboardNotification_LocaleChange"},
        {name::kModelStateChange, "GameboardNotification_ModelStateChange"},
        {name::kPass, "GameboardNotification_Pass"},
        {name::kPause, "GameboardNotification_Pause"},
        {name::kPauseForTrash, "GameboardNotification_PauseForTrash"},
        {name::kPenDown, "GameboardNotification_PenDown"},
        {name::kPenUp, "GameboardNotification_PenUp"},
        {name::kQuitGame, "GameboardNotification_QuitGame"},
        {name::kRedoDrawing, "GameboardNotification_RedoDrawing"},
        {name::kReplayDrawing, "GameboardNotification_ReplayDrawing"},
        {name::kReturnFromShop, "GameboardNotification_ReturnFromShop"},
        {name::kReturnToNative, "GameboardNotification_ReturnToNative"},
        {name::kSelectSpecialWord, "GameboardNotification_SelectSpecialWord"},
        {name::kSelectWord, "GameboardNotification_SelectWord"},
        {name::kShowChat, "GameboardNotification_ShowChat"},
        {name::kShowInfo, "GameboardNotification_ShowInfo"},
        {name::kShowLocale, "GameboardNotification_ShowLocale"},
        {name::kShowRecycle, "GameboardNotification_ShowRecycle"},
        {name::kShowShop, "GameboardNotification_ShowShop"},
        {name::kShowWin, "GameboardNotification_ShowWin"},
        {name::kSkip, "GameboardNotification_Skip"},
        {name::kSubmitDrawing, "GameboardNotification_SubmitDrawing"},
        {name::kSubmitGuess, "GameboardNotification_SubmitGuess"},
        {name::kTapToStart, "GameboardNotification_TapToStart"},
        {name::kTestCorrectGuess, "GameboardNotification_TestCorrectGuess"},
        {name::kTestInPlayback, "GameboardNotification_TestInPlayback"},
        {name::kToolSelect, "GameboardNotification_ToolSelect"},
        {name::kToolValuesSet, "GameboardNotification_ToolValuesSet"},
        {name::kTurnTransitionComplete, "GameboardNotification_TurnTransitionComplete"},
        {name::kUndoDrawing, "GameboardNotification_UndoDrawing"},
        {name::kUnpause, "GameboardNotification_Unpause"},
        {name::kUnpauseForTrash, "GameboardNotification_UnpauseForTrash"},
    };
    // Holds std::string so that duplicates are found by their characters; a set of char pointers
    // would compare addresses and miss equal texts stored apart.
    std::set<std::string> seen;
    for (const auto& entry : catalogue) {
        // Compares characters to the end, where EXPECT_EQ on two pointers would compare addresses;
        // kPause and kPauseForTrash, which begin alike, stay distinct.
        EXPECT_STREQ(entry.constant, entry.text);
        // insert gives second as false when the text is already in the set, so the later of two
        // equal rows fails and is named, and the loop still goes through the rest.
        EXPECT_TRUE(seen.insert(entry.constant).second) << entry.constant << " appears twice";
    }
}

} // namespace

// gameboard/GameboardNotificationNames.h
#pragma once

// Every notification the gameboard's views and controllers exchange on the engine's
// notification centre, by its exact name. Unless noted, a notification carries no payload
// (the post passes null). Those noted with a GameboardNotification pass the address of one
// built on the stack by the poster; two pass a plain value by address, never cast into a
// pointer: ModelStateChange an `int` (the state number) and SubmitGuess a `std::string`.

namespace GameboardNotificationName {

inline constexpr const char kBlockerClicked[] = "GameboardNotification_BlockerClicked";
// GameboardNotification: value = unread chat count.
inline constexpr const char kChatUnreadCountChanged[] = "GameboardNotification_ChatUnreadCountChanged";
// GameboardNotification: categoryId = tool category, toolId, color, visualId.
inline constexpr const char kColorSelect[] = "GameboardNotification_ColorSelect";
// GameboardNotification: key = product key of the letter reveal.
inline constexpr const char kConsumeCurrency[] = "GameboardNotification_ConsumeCurrency";
inline constexpr const char kCurrencyUpdate[] = "GameboardNotification_CurrencyUpdate";
inline constexpr const char kDrawingHistoryChange[] = "GameboardNotification_DrawingHistoryChange";
// GameboardNotification: enabled (no payload counts as true).
inline constexpr const char kDrawingInteractivityToggle[] = "GameboardNotification_DrawingInteractivityToggle";
inline constexpr const char kDrawingModeChange[] = "GameboardNotification_DrawingModeChange";
inline constexpr const char kDrawingPlaybackDone[] = "GameboardNotification_DrawingPlaybackDone";
inline constexpr const char kFreeDrawChange[] = "GameboardNotification_FreeDrawChange";
inline constexpr const char kGuessingTimerDone[] = "GameboardNotification_GuessingTimerDone";
// GameboardNotification: key = feed item id.
inline constexpr const char kItemDeleted[] = "GameboardNotification_ItemDeleted";
// GameboardNotification: locale.
inline constexpr const char kLocaleChange[] = "GameboardNotification_LocaleChange";
// The address of an int holding the new state number.
inline constexpr const char kModelStateChange[] = "GameboardNotification_ModelStateChange";
inline constexpr const char kPass[] = "GameboardNotification_Pass";
inline constexpr const char kPause[] = "GameboardNotification_Pause";
inline constexpr const char kPauseForTrash[] = "GameboardNotification_PauseForTrash";
inline constexpr const char kPenDown[] = "GameboardNotification_PenDown";
inline constexpr const char kPenUp[] = "GameboardNotification_PenUp";
inline constexpr const char kQuitGame[] = "GameboardNotification_QuitGame";
inline constexpr const char kRedoDrawing[] = "GameboardNotification_RedoDrawing";
inline constexpr const char kReplayDrawing[] = "GameboardNotification_ReplayDrawing";
inline constexpr const char kReturnFromShop[] = "GameboardNotification_ReturnFromShop";
// GameboardNotification: value = destination (0 menu, 1 likes of the feed item, 2 and 3 feed
// item details, 4 author's profile, 5 sharing options).
inline constexpr const char kReturnToNative[] = "GameboardNotification_ReturnToNative";
// GameboardNotification: data = word item.
inline constexpr const char kSelectSpecialWord[] = "GameboardNotification_SelectSpecialWord";
// GameboardNotification: data = the chosen WordListItem, categoryId = its category.
inline constexpr const char kSelectWord[] = "GameboardNotification_SelectWord";
inline constexpr const char kShowChat[] = "GameboardNotification_ShowChat";
inline constexpr const char kShowInfo[] = "GameboardNotification_ShowInfo";
inline constexpr const char kShowLocale[] = "GameboardNotification_ShowLocale";
inline constexpr const char kShowRecycle[] = "GameboardNotification_ShowRecycle";
// GameboardNotification: categoryId = -1 (navigation bar) or the id of a tool not owned yet.
inline constexpr const char kShowShop[] = "GameboardNotification_ShowShop";
inline constexpr const char kShowWin[] = "GameboardNotification_ShowWin";
inline constexpr const char kSkip[] = "GameboardNotification_Skip";
inline constexpr const char kSubmitDrawing[] = "GameboardNotification_SubmitDrawing";
// The address of a std::string holding the guess.
inline constexpr const char kSubmitGuess[] = "GameboardNotification_SubmitGuess";
inline constexpr const char kTapToStart[] = "GameboardNotification_TapToStart";
inline constexpr const char kTestCorrectGuess[] = "GameboardNotification_TestCorrectGuess";
inline constexpr const char kTestInPlayback[] = "GameboardNotification_TestInPlayback";
// GameboardNotification: categoryId = id of the selected tool.
inline constexpr const char kToolSelect[] = "GameboardNotification_ToolSelect";
// GameboardNotification: the ColorSelect payload.
inline constexpr const char kToolValuesSet[] = "GameboardNotification_ToolValuesSet";
inline constexpr const char kTurnTransitionComplete[] = "GameboardNotification_TurnTransitionComplete";
inline constexpr const char kUndoDrawing[] = "GameboardNotification_UndoDrawing";
inline constexpr const char kUnpause[] = "GameboardNotification_Unpause";
inline constexpr const char kUnpauseForTrash[] = "GameboardNotification_UnpauseForTrash";

} // namespace GameboardNotificationName

// bridge/CSMBridgeGameToApp.h
#pragma once

// The general host services, as the core sees them: match, user and feed data, tracks,
// localisation, shop and currency, user properties, sound, banners, tracking and the way back
// to the host's menus. Everything in the core reaches the host through this class and
// PXBridgeGameToApp, nothing else.
//
// Every operation is virtual so that a port or a test double can replace the whole bridge with
// setBridge. The default instance calls the host activity over JNI and promises:
// - a call that cannot be made (no virtual machine yet, no activity, a method the host lacks,
//   an argument that cannot be converted) is skipped and returns the type's default;
// - a Java exception is never left pending: it is described to the log and cleared, and the
//   operation returns its type's default;
// - strings cross as real UTF-8 (invalid input becomes U+FFFD) and a null Java string reads "";
// - a callback becomes an id of the callback registry, sent first; its answer arrives later
//   through executeCallback.
// getTrack alone reports failure by throwing (a C string); callers catch any exception.
// Operations are declared in the order of the host call table; do not reorder them.

#include "bridge/CallbackRegistry.h"

#include <cstdint>
#include <string>
#include <vector>

class CSMBridgeGameToApp {
public:
    virtual ~CSMBridgeGameToApp();

    // The process-wide bridge, created on first use.
    static CSMBridgeGameToApp* getBridge();
    // Destroys the current bridge and installs `bridge`, which it then owns. Installing the
    // bridge that is already installed does nothing; null brings back the default on next use.
    static void setBridge(CSMBridgeGameToApp* bridge);

    virtual int64_t getDeviceTotalMemory();
    virtual void returnToMenu();
    virtual void returnToMenuAndShowInterstitial(const std::string& reason);
    virtual void returnToItemDetail(const std::string& itemId, bool animated);
    virtual void returnToItemLikes(const std::string& itemId);
    virtual void returnToUserDetails(const std::string& userId);
    virtual void returnToMenuWithMatchId(const std::string& matchId);
    virtual void setLanguage(CSMHostCallback callback);
    virtual void chooseRecycleDrawing(CSMHostCallback callback);
    virtual void notifyGameInitialized();
    virtual void showChat(const std::string& otherUserId, CSMHostCallback callback);
    virtual int getNumUnreadChats();
    virtual void showShop(int section, int category, CSMHostCallback callback);
    virtual void sendHardwareInfo(const std::string& info);
    virtual void showConfirmation(CSMHostCallback callback, bool modal, const std::string& title,
                                  const std::string& confirmTitle, const std::string& cancelTitle);
    virtual void showImagePicker(CSMHostCallback callback, bool fromCamera, bool fromLibrary, float width,
                                 float height);
    virtual void showPurchaseConfirmation(CSMHostCallback callback, const std::string& productKey);
    virtual std::string getVeryShortStringValue(int value);
    virtual std::string getLocalizedString(const std::string& table, const std::string& key);
    virtual std::string formatLocalizedStringWithName(const std::string& table, const std::string& key,
                                                      const std::string& name, const std::string& value);
    virtual std::string formatLocalizedStringWithInt(const std::string& table, const std::string& key,
                                                     const std::string& unitKey, const std::string& name,
                                                     int value);
    virtual std::string formatLocalizedStringWithTwoStrings(const std::string& table, const std::string& key,
                                                            const std::string& name1, const std::string& value1,
                                                            const std::string& name2, const std::string& value2);
    virtual std::string formatLocalizedStringWithTwoInts(const std::string& table, const std::string& key,
                                                         const std::string& name1, int value1,
                                                         const std::string& name2, int value2);
    virtual std::string formatLocalizedStringWithThreeInts(const std::string& table, const std::string& key,
                                                           const std::string& name1, int value1,
                                                           const std::string& name2, int value2,
                                                           const std::string& name3, int value3);
    virtual std::string getCurrentUserData();
    virtual std::string getCurrentUserId();
    virtual std::string getUserData(const std::string& userId);
    virtual std::string getMatchData(const std::string& matchId);
    // Throws a C string when the host fails or answers null.
    virtual std::vector<unsigned char> getTrack(const std::string& key);
    virtual void submitMove(const std::string& matchId, const std::vector<unsigned char>& track,
                            const std::string& moveJson, const std::string& gameDataJson, const std::string& message,
                            const std::string& contextJson, bool drawingMove);
    virtual void updateGameData(const std::string& matchId, const std::string& gameDataJson);
    virtual void returnToSubmitAndShareMove(const std::string& matchId, const std::vector<unsigned char>& track,
                                            const std::string& imagePath, const std::string& moveJson,
                                            const std::string& gameDataJson, const std::string& shareJson,
                                            bool drawingMove);
    virtual void returnToShareMedia(const std::string& title, const std::string& kind,
                                    const std::vector<unsigned char>& track, const std::string& imagePath,
                                    const std::string& shareJson);
    virtual std::string getFeedData(const std::string& feedKey);
    virtual std::string getCurrentUserInventoryItems(int type, int category);
    virtual int getCurrentUserCurrencyQuantity(const std::string& kind);
    virtual int grantCurrentUserCurrency(const std::string& kind, int amount, const std::string& reason);
    virtual std::string getInventoryItems(const std::string& userId, int type, int category);
    virtual std::string getShopProducts(int type, int category, bool includeOwned);
    virtual std::string getShopProduct(const std::string& productKey);
    virtual std::string getShopCategory(int id);
    virtual std::string getShopProductType(int id);
    virtual void acquireProduct(const std::string& productKey);
    virtual bool canCurrentUserAcquireProduct(const std::string& productKey);
    virtual void showCantAcquireMessage(const std::string& productKey);
    virtual void showError(const std::string& message);
    virtual int deductCurrentUserCurrency(const std::string& kind, int amount, const std::string& reason);
    virtual bool canDeductCurrentUserCurrency(const std::string& kind, int amount);
    virtual void showCantDeductMessage(const std::string& kind, int amount);
    virtual std::string getStringPropertyForUser(const std::string& userId, const std::string& key);
    virtual int getIntPropertyForUser(const std::string& userId, const std::string& key);
    virtual std::string getStringPropertyForCurrentUser(const std::string& key);
    virtual int getIntPropertyForCurrentUser(const std::string& key);
    virtual void setStringPropertyForCurrentUser(const std::string& key, const std::string& value);
    virtual void setIntPropertyForCurrentUser(const std::string& key, int value);
    virtual void incrementIntPropertyForCurrentUser(const std::string& key, int amount);
    virtual void maximizeIntPropertyForCurrentUser(const std::string& key, int value);
    virtual void minimizeIntPropertyForCurrentUser(const std::string& key, int value);
    virtual std::string getTempWritablePath();
    virtual std::string getPatcherPath();
    virtual void setLoadImageCallback(CSMHostCallback callback);
    virtual void getWordIds(int categoryId, const std::string& locale, CSMHostCallback callback, int requestId,
                            int playCount);
    virtual int loadImage(const std::string& url);
    virtual std::string createThumbnailImage(const std::string& path, int width, int height);
    virtual bool isSoundEnabled();
    virtual void playSound(const std::string& name, const std::string& channel);
    virtual void playSound(const std::string& name, bool loop, bool interrupt);
    virtual void stopSound(const std::string& name);
    virtual void playMusic(const std::string& name, bool loop, bool crossFade);
    virtual void stopMusic();
    virtual bool isOnline();
    virtual double serverTimeNow();
    virtual void statusShow(const std::string& icon, const std::string& text, int kind, int priority, float duration);
    virtual void statusDismiss();
    // Reads the picture file at `path` into `buffer` as RGB of at most `width` × `height` pixels
    // (ImageThumbnail) and reports the size used; false, touching nothing, when it does not decode.
    virtual bool parseImage(const std::string& path, int width, int height, std::vector<unsigned char>& buffer,
                            int& outWidth, int& outHeight);
    virtual bool isSimulatorOrEmulator();
    virtual void showBanner(const std::string& placement);
    virtual void hideBanner();
    virtual void prepareInterstitial();
    virtual std::string getTrackingPage();
    virtual void setTrackingPage(const std::string& page);
    virtual void trackAction(const std::string& action, int value);
    virtual void track(const std::string& event, int value);
    virtual void trackFlarion(const std::string& event, const std::string& category, const std::string& action,
                              const std::string& label, const std::string& page, const std::string& detail, int value);
    virtual void beginPerformanceLog(const std::string& name);
    virtual void completePerformanceLog(const std::string& name, const std::string& detail);
    virtual bool toggleLikeForFeedItem(const std::string& itemId);
    virtual bool setLiked(const std::string& userId, const std::string& moveTimestamp, const std::string& word);
    virtual void showFeedSharingOptions(const std::string& itemId);
    virtual std::string getRuntimeModelStringForKey(const std::string& key);
    virtual int getRuntimeModelIntForKey(const std::string& key);
    virtual bool getRuntimeModelBoolForKey(const std::string& key, bool fallback);
    // The auto-recovery saves. The core hands over the bytes (copied before the call returns) and
    // never waits; the host must keep this contract, on which "nothing drawn is lost" rests:
    // - writes and deletes run in the order they were asked, on one worker (a delete asked after
    //   a write removes what that write made; a deleted drawing never comes back);
    // - a write goes to a temporary file in the target's folder, is flushed to the disk (fsync)
    //   and renamed over the target, so a process killed at any moment leaves the previous file
    //   or the new one, whole, never a torn file;
    // - a failed write or delete leaves the previous file and is not reported back.
    // The desktop host's AtomicDiskWriter is a reference implementation.
    virtual void writeDataToDiskAsync(const std::vector<unsigned char>& data, const std::string& path);
    virtual void deleteFromDiskAsync(const std::string& path);
    virtual int getExperimentVariant(const std::string& name);
    virtual bool isFollowingUser(const std::string& userId);
    virtual void followUser(const std::string& userId);
};

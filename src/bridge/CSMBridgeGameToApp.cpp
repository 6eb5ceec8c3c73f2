/*
 * Turns game requests into calls on host methods. A request typically builds a HostCall from a
 * method name and a JNI type descriptor, appends the arguments in the descriptor's order and ends
 * with the call that matches the return type. The C++ parameter order does not always equal the
 * host's, so the descriptor and the chain must be changed together. One bridge object is shared by
 * the process; it is created on demand and can be replaced through setBridge(). The bridge methods
 * here keep no data between calls; user, match and shop data are fetched from the host each time.
 */
#include "bridge/CSMBridgeGameToApp.h"

#include "bridge/Flarion.h"
#include "bridge/HostCall.h"
#include "bridge/ImageThumbnail.h"

#include <memory>

using flarion::HostCall;

namespace {

// Holds the one bridge. As a function-local static it is constructed on first use, so code that
// runs during static initialisation can already ask for it.
std::unique_ptr<CSMBridgeGameToApp>& installed()
{
    static std::unique_ptr<CSMBridgeGameToApp> bridge;
    return bridge;
}

} // namespace

CSMBridgeGameToApp::~CSMBridgeGameToApp() = default;

CSMBridgeGameToApp* CSMBridgeGameToApp::getBridge()
{
    // Covers both the first request and a request after setBridge(nullptr): in either case a
    // default bridge is created, so the result is never null.
    if (!installed()) {
        installed().reset(new CSMBridgeGameToApp());
    }
    return installed().get();
}

// Takes ownership of the given bridge and deletes the one installed before, so pointers obtained
// earlier from getBridge() must not be used afterwards. Null removes the current bridge, and the
// next getBridge() creates a default one.
void CSMBridgeGameToApp::setBridge(CSMBridgeGameToApp* bridge)
{
    // Needed because reset() with the pointer already held would delete the object and go on
    // holding its address.
    if (bridge == installed().get()) {
        return;
    }
    installed().reset(bridge);
}

int64_t CSMBridgeGameToApp::getDeviceTotalMemory()
{
    return 0;
}

void CSMBridgeGameToApp::returnToMenu()
{
    // In a descriptor the argument types stand in the parentheses and the return type follows:
    // "()V" takes nothing and returns nothing.
    HostCall("returnToMenu", "()V").callVoid();
}

void CSMBridgeGameToApp::returnToMenuAndShowInterstitial(const std::string& reason)
{
    HostCall("returnToMenuAndShowInterstitial", "(Ljava/lang/String;)V").string(reason).callVoid();
}

void CSMBridgeGameToApp::returnToItemDetail(const std::string& itemId, bool animated)
{
    // Z is a JNI boolean and Ljava/lang/String; a string, so string() must come before boolean()
    // here.
    HostCall("returnToItemDetail", "(Ljava/lang/String;Z)V").string(itemId).boolean(animated).callVoid();
}

void CSMBridgeGameToApp::returnToItemLikes(const std::string& itemId)
{
    HostCall("returnToItemLikes", "(Ljava/lang/String;)V").string(itemId).callVoid();
}

void CSMBridgeGameToApp::returnToUserDetails(const std::string& userId)
{
    HostCall("returnToUserDetails", "(Ljava/lang/String;)V").string(userId).callVoid();
}

void CSMBridgeGameToApp::returnToMenuWithMatchId(const std::string& matchId)
{
    HostCall("returnToMenuWithMatchId", "(Ljava/lang/String;)V").string(matchId).callVoid();
}

void CSMBridgeGameToApp::setLanguage(CSMHostCallback callback)
{
    // The callback travels to the host as an int (I), not as an object. The answer therefore
    // arrives later through that number and not as a return value.
    HostCall("setLanguage", "(I)V").callback(callback).callVoid();
}

void CSMBridgeGameToApp::chooseRecycleDrawing(CSMHostCallback callback)
{
    HostCall("chooseRecycleDrawing", "(I)V").callback(callback).callVoid();
}

void CSMBridgeGameToApp::notifyGameInitialized()
{
    HostCall("notifyGameInitialized", "()V").callVoid();
}

void CSMBridgeGameToApp::showChat(const std::string& otherUserId, CSMHostCallback callback)
{
    // The host takes the callback first and the user second, the reverse of this method's own
    // parameters.
    HostCall("showChat", "(ILjava/lang/String;)V").callback(callback).string(otherUserId).callVoid();
}

int CSMBridgeGameToApp::getNumUnreadChats()
{
    return HostCall("getNumUnreadChats", "()I").callInt();
}

void CSMBridgeGameToApp::showShop(int section, int category, CSMHostCallback callback)
{
    // All three arguments are ints to the host, so the descriptor would still match if section and
    // category were swapped; only the order of the chain keeps them apart.
    HostCall("showShop", "(III)V")
        .callback(callback)
        .integer(section)
        .integer(category)
        .callVoid("showing shop failed..");
}

void CSMBridgeGameToApp::sendHardwareInfo(const std::string& info)
{
    // The host method is called setHardwareInfo, unlike this one. The lookup goes by the string,
    // so renaming the C++ method does not affect it, while changing the string does.
    HostCall("setHardwareInfo", "(Ljava/lang/String;)V")
        .string(info, "Out of memory when trying to create string")
        .callVoid("sending hardware info failed..");
}

void CSMBridgeGameToApp::showConfirmation(CSMHostCallback callback, bool modal, const std::string& title,
                                          const std::string& confirmTitle, const std::string& cancelTitle)
{
    // The three texts are indistinguishable to the descriptor: title, confirm and cancel are told
    // apart by position alone. Each has its own error text, so that a failed string can be
    // identified.
    HostCall("showConfirmation", "(IZLjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V")
        .callback(callback)
        .boolean(modal)
        .string(title, "Out of memory when trying to create title")
        .string(confirmTitle, "Out of memory when trying to create confirmButtonTitle")
        .string(cancelTitle, "Out of memory when trying to create cancelButtonTitle")
        .callVoid("showing confirmation failed..");
}

void CSMBridgeGameToApp::showImagePicker(CSMHostCallback callback, bool fromCamera, bool fromLibrary, float width,
                                         float height)
{
    // The descriptor reads callback, two booleans, two floats. The size goes over as F, so
    // floating() is needed; integer() would not match the host method.
    HostCall("showImagePicker", "(IZZFF)V")
        .callback(callback)
        .boolean(fromCamera)
        .boolean(fromLibrary)
        .floating(width)
        .floating(height)
        .callVoid("showImagePicker failed..");
}

void CSMBridgeGameToApp::showPurchaseConfirmation(CSMHostCallback callback, const std::string& productKey)
{
    HostCall("showPurchaseConfirmation", "(ILjava/lang/String;)V")
        .callback(callback)
        .string(productKey, "Out of memory when trying to create productKey")
        .callVoid("showPurchaseConfirmation failed..");
}

std::string CSMBridgeGameToApp::getVeryShortStringValue(int value)
{
    return HostCall("getVeryShortStringValue", "(I)Ljava/lang/String;").integer(value).callString();
}

std::string CSMBridgeGameToApp::getLocalizedString(const std::string& table, const std::string& key)
{
    // The table comes first, then the key within it; LoadingScene, for example, asks for table
    // "Game" and key "LOADING_TITLE". The text is fetched anew on each call, so code that needs it
    // every frame should keep the result.
    return HostCall("getLocalizedString", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;")
        .string(table)
        .string(key)
        .callString();
}

std::string CSMBridgeGameToApp::formatLocalizedStringWithName(const std::string& table, const std::string& key,
                                                              const std::string& name, const std::string& value)
{
    // Name and value are passed separately and the host puts them into the text; nothing is
    // formatted on this side.
    return HostCall("formatLocalizedStringWithName",
                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;")
        .string(table)
        .string(key)
        .string(name)
        .string(value)
        .callString();
}

std::string CSMBridgeGameToApp::formatLocalizedStringWithInt(const std::string& table, const std::string& key,
                                                             const std::string& unitKey, const std::string& name,
                                                             int value)
{
    // Differs from the variant above in two ways: a unit key stands between the key and the name,
    // and the value stays an int, so the descriptor ends in I.
    return HostCall("formatLocalizedStringWithInt",
                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)Ljava/lang/String;")
        .string(table)
        .string(key)
        .string(unitKey)
        .string(name)
        .integer(value)
        .callString();
}

std::string CSMBridgeGameToApp::formatLocalizedStringWithTwoStrings(const std::string& table,
                                                                    const std::string& key,
                                                                    const std::string& name1,
                                                                    const std::string& value1,
                                                                    const std::string& name2,
                                                                    const std::string& value2)
{
    // Two adjacent literals form a single descriptor with six strings. The pairs are interleaved
    // as name1, value1, name2, value2; passing both names first would still match the descriptor
    // but mix up the pairs.
    return HostCall("formatLocalizedStringWithTwoStrings",
                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                    "Ljava/lang/String;)Ljava/lang/String;")
        .string(table)
        .string(key)
        .string(name1)
        .string(value1)
        .string(name2)
        .string(value2)
        .callString();
}

std::string CSMBridgeGameToApp::formatLocalizedStringWithTwoInts(const std::string& table, const std::string& key,
                                                                 const std::string& name1, int value1,
                                                                 const std::string& name2, int value2)
{
    return HostCall("formatLocalizedStringWithTwoInts",
                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;I)Ljava/lang/String;")
        .string(table)
        .string(key)
        .string(name1)
        .integer(value1)
        .string(name2)
        .integer(value2)
        .callString();
}

std::string CSMBridgeGameToApp::formatLocalizedStringWithThreeInts(const std::string& table, const std::string& key,
                                                                   const std::string& name1, int value1,
                                                                   const std::string& name2, int value2,
                                                                   const std::string& name3, int value3)
{
    return HostCall("formatLocalizedStringWithThreeInts",
                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;ILjava/lang/String;I)"
                    "Ljava/lang/String;")
        .string(table)
        .string(key)
        .string(name1)
        .integer(value1)
        .string(name2)
        .integer(value2)
        .string(name3)
        .integer(value3)
        .callString();
}

std::string CSMBridgeGameToApp::getCurrentUserData()
{
    // Makes two host calls, first for the id and then for the data. Code that already has the id
    // saves one by calling getUserData() directly.
    return getUserData(getCurrentUserId());
}

std::string CSMBridgeGameToApp::getCurrentUserId()
{
    return HostCall("getCurrentUserId", "()Ljava/lang/String;").callString();
}

std::string CSMBridgeGameToApp::getUserData(const std::string& userId)
{
    return HostCall("getUserData", "(Ljava/lang/String;)Ljava/lang/String;").string(userId).callString();
}

std::string CSMBridgeGameToApp::getMatchData(const std::string& matchId)
{
    return HostCall("getMatchData", "(Ljava/lang/String;)Ljava/lang/String;").string(matchId).callString();
}

// Fetches a byte array from the host. A failed call is raised as an exception, so an empty result
// means that the host call succeeded without giving any bytes.
std::vector<unsigned char> CSMBridgeGameToApp::getTrack(const std::string& key)
{
    std::vector<unsigned char> track;
    if (!HostCall("getTrack", "(Ljava/lang/String;)[B").string(key).callBytes(track, "draw track exception")) {
        // The thrown value is a string literal, so it is caught as const char*; a handler for
        // std::exception does not see it.
        throw "draw track exception";
    }
    return track;
}

void CSMBridgeGameToApp::submitMove(const std::string& matchId, const std::vector<unsigned char>& track,
                                    const std::string& moveJson, const std::string& gameDataJson,
                                    const std::string& message, const std::string& contextJson, bool drawingMove)
{
    // [B is the JNI byte array for the track, which must stay second. Four strings follow it, told
    // apart by order alone: move, game data, message and context. The boolean comes last.
    HostCall("submitMove",
             "(Ljava/lang/String;[BLjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Z)V")
        .string(matchId)
        .bytes(track, "Size of vector is wrong..")
        .string(moveJson)
        .string(gameDataJson)
        .string(message)
        .string(contextJson)
        .boolean(drawingMove)
        .callVoid("submitMove failed..");
}

void CSMBridgeGameToApp::updateGameData(const std::string& matchId, const std::string& gameDataJson)
{
    // Sends the game data by itself, without the track and move that submitMove() carries along
    // with it.
    HostCall("updateGameData", "(Ljava/lang/String;Ljava/lang/String;)V")
        .string(matchId)
        .string(gameDataJson)
        .callVoid("updateGameData failed..");
}

void CSMBridgeGameToApp::returnToSubmitAndShareMove(const std::string& matchId, const std::vector<unsigned char>& track,
                                                    const std::string& imagePath, const std::string& moveJson,
                                                    const std::string& gameDataJson, const std::string& shareJson,
                                                    bool drawingMove)
{
    // This descriptor is identical to submitMove's, yet the strings after the track mean something
    // else: image path, move, game data, share data. A chain copied from one to the other would
    // still match and deliver the wrong values.
    HostCall("returnToSubmitAndShareMove",
             "(Ljava/lang/String;[BLjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Z)V")
        .string(matchId)
        .bytes(track, "Size of vector is wrong..")
        .string(imagePath)
        .string(moveJson)
        .string(gameDataJson)
        .string(shareJson)
        .boolean(drawingMove)
        .callVoid("returnToSubmitAndShareMove failed..");
}

void CSMBridgeGameToApp::returnToShareMedia(const std::string& title, const std::string& kind,
                                            const std::vector<unsigned char>& track, const std::string& imagePath,
                                            const std::string& shareJson)
{
    // The track is third here, after title and kind, not second as in the move calls. bytes() has
    // to stay at that place in the chain to line up with [B.
    HostCall("returnToShareMedia", "(Ljava/lang/String;Ljava/lang/String;[BLjava/lang/String;Ljava/lang/String;)V")
        .string(title)
        .string(kind)
        .bytes(track, "Size of vector is wrong..")
        .string(imagePath)
        .string(shareJson)
        .callVoid("returnToShareMedia failed..");
}

std::string CSMBridgeGameToApp::getFeedData(const std::string& feedKey)
{
    return HostCall("getFeedData", "(Ljava/lang/String;)Ljava/lang/String;").string(feedKey).callString();
}

std::string CSMBridgeGameToApp::getCurrentUserInventoryItems(int type, int category)
{
    // Looks up the user id with one host call and passes it to the general query, which makes a
    // second.
    return getInventoryItems(getCurrentUserId(), type, category);
}

int CSMBridgeGameToApp::getCurrentUserCurrencyQuantity(const std::string& kind)
{
    // Unlike the inventory query above, this needs no user id: the host method is itself specific
    // to the current user, so a single call is enough.
    return HostCall("getCurrentUserCurrencyQuantity", "(Ljava/lang/String;)I").string(kind).callInt();
}

int CSMBridgeGameToApp::grantCurrentUserCurrency(const std::string& kind, int amount, const std::string& reason)
{
    // The int comes straight from the host. The balance is not tracked on this side, so nothing
    // here needs updating after a grant.
    return HostCall("grantCurrentUserCurrency", "(Ljava/lang/String;ILjava/lang/String;)I")
        .string(kind)
        .integer(amount)
        .string(reason)
        .callInt();
}

std::string CSMBridgeGameToApp::getInventoryItems(const std::string& userId, int type, int category)
{
    return HostCall("getInventoryItems", "(Ljava/lang/String;II)Ljava/lang/String;")
        .string(userId)
        .integer(type)
        .integer(category)
        .callString();
}

std::string CSMBridgeGameToApp::getShopProducts(int type, int category, bool includeOwned)
{
    // Type and category are neighbouring ints and can be swapped without a mismatch; the order is
    // type first, as in getInventoryItems().
    return HostCall("getShopProducts", "(IIZ)Ljava/lang/String;")
        .integer(type)
        .integer(category)
        .boolean(includeOwned)
        .callString();
}

std::string CSMBridgeGameToApp::getShopProduct(const std::string& productKey)
{
    return HostCall("getShopProduct", "(Ljava/lang/String;)Ljava/lang/String;").string(productKey).callString();
}

std::string CSMBridgeGameToApp::getShopCategory(int id)
{
    return HostCall("getShopCategory", "(I)Ljava/lang/String;").integer(id).callString();
}

std::string CSMBridgeGameToApp::getShopProductType(int id)
{
    return HostCall("getShopProductType", "(I)Ljava/lang/String;").integer(id).callString();
}

void CSMBridgeGameToApp::acquireProduct(const std::string& productKey)
{
    // Returns nothing, so the caller learns no outcome from this call. It does not consult
    // canCurrentUserAcquireProduct() either; a caller that wants the check, or the message for a
    // refusal, makes those calls itself.
    HostCall("acquireProduct", "(Ljava/lang/String;)V").string(productKey).callVoid();
}

bool CSMBridgeGameToApp::canCurrentUserAcquireProduct(const std::string& productKey)
{
    return HostCall("canCurrentUserAcquireProduct", "(Ljava/lang/String;)Z").string(productKey).callBoolean();
}

void CSMBridgeGameToApp::showCantAcquireMessage(const std::string& productKey)
{
    HostCall("showCantAcquireMessage", "(Ljava/lang/String;)V").string(productKey).callVoid();
}

void CSMBridgeGameToApp::showError(const std::string& message)
{
    HostCall("showError", "(Ljava/lang/String;)V").string(message).callVoid();
}

int CSMBridgeGameToApp::deductCurrentUserCurrency(const std::string& kind, int amount, const std::string& reason)
{
    // Has the same argument list and return type as grantCurrentUserCurrency(); only the method
    // name decides the direction. The amount is passed on unchanged, with no sign or range check
    // here.
    return HostCall("deductCurrentUserCurrency", "(Ljava/lang/String;ILjava/lang/String;)I")
        .string(kind)
        .integer(amount)
        .string(reason)
        .callInt();
}

bool CSMBridgeGameToApp::canDeductCurrentUserCurrency(const std::string& kind, int amount)
{
    // Only asks the question and reserves nothing, so the answer can be out of date by the time
    // deductCurrentUserCurrency() is called.
    return HostCall("canDeductCurrentUserCurrency", "(Ljava/lang/String;I)Z").string(kind).integer(amount).callBoolean();
}

void CSMBridgeGameToApp::showCantDeductMessage(const std::string& kind, int amount)
{
    HostCall("showCantDeductMessage", "(Ljava/lang/String;I)V").string(kind).integer(amount).callVoid();
}

std::string CSMBridgeGameToApp::getStringPropertyForUser(const std::string& userId, const std::string& key)
{
    // Both arguments are strings, user id first and key second. The stored type is chosen by
    // method: text properties are read here, numbers through getIntPropertyForUser().
    return HostCall("getStringPropertyForUser", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;")
        .string(userId)
        .string(key)
        .callString();
}

int CSMBridgeGameToApp::getIntPropertyForUser(const std::string& userId, const std::string& key)
{
    return HostCall("getIntPropertyForUser", "(Ljava/lang/String;Ljava/lang/String;)I")
        .string(userId)
        .string(key)
        .callInt();
}

std::string CSMBridgeGameToApp::getStringPropertyForCurrentUser(const std::string& key)
{
    // Built on the per-user read, at the price of an extra host call for the id. The setters below
    // have no per-user form and leave it to the host to determine the user.
    return getStringPropertyForUser(getCurrentUserId(), key);
}

int CSMBridgeGameToApp::getIntPropertyForCurrentUser(const std::string& key)
{
    return getIntPropertyForUser(getCurrentUserId(), key);
}

void CSMBridgeGameToApp::setStringPropertyForCurrentUser(const std::string& key, const std::string& value)
{
    HostCall("setStringPropertyForCurrentUser", "(Ljava/lang/String;Ljava/lang/String;)V")
        .string(key)
        .string(value)
        .callVoid();
}

void CSMBridgeGameToApp::setIntPropertyForCurrentUser(const std::string& key, int value)
{
    HostCall("setIntPropertyForCurrentUser", "(Ljava/lang/String;I)V").string(key).integer(value).callVoid();
}

void CSMBridgeGameToApp::incrementIntPropertyForCurrentUser(const std::string& key, int amount)
{
    // Sends the amount, not a new total. The stored value is not read here first, which spares the
    // caller a separate read and write.
    HostCall("incrementIntPropertyForCurrentUser", "(Ljava/lang/String;I)V").string(key).integer(amount).callVoid();
}

void CSMBridgeGameToApp::maximizeIntPropertyForCurrentUser(const std::string& key, int value)
{
    // The value is a candidate that goes to the host as it is; no comparison with the stored
    // property takes place here. The same holds for the minimize call below.
    HostCall("maximizeIntPropertyForCurrentUser", "(Ljava/lang/String;I)V").string(key).integer(value).callVoid();
}

void CSMBridgeGameToApp::minimizeIntPropertyForCurrentUser(const std::string& key, int value)
{
    HostCall("minimizeIntPropertyForCurrentUser", "(Ljava/lang/String;I)V").string(key).integer(value).callVoid();
}

std::string CSMBridgeGameToApp::getTempWritablePath()
{
    return HostCall("getTempWritablePath", "()Ljava/lang/String;").callString();
}

std::string CSMBridgeGameToApp::getPatcherPath()
{
    return HostCall("getPatcherPath", "()Ljava/lang/String;").callString();
}

void CSMBridgeGameToApp::setLoadImageCallback(CSMHostCallback callback)
{
    // The qualification matters: an unqualified call would find this member function itself and
    // recurse without end.
    flarion::setLoadImageCallback(callback);
}

void CSMBridgeGameToApp::getWordIds(int categoryId, const std::string& locale, CSMHostCallback callback, int requestId,
                                    int playCount)
{
    // The host order is callback, category, request id, play count, locale, while this method
    // takes the locale second. The four ints look alike to the descriptor, so a swap among them
    // would go unnoticed by the lookup.
    HostCall("getWordIds", "(IIIILjava/lang/String;)V")
        .callback(callback)
        .integer(categoryId)
        .integer(requestId)
        .integer(playCount)
        .string(locale, "Out of memory when trying to create title")
        .callVoid("getWordIds failed..");
}

int CSMBridgeGameToApp::loadImage(const std::string& url)
{
    // Calls the free function at the end of the file, so code without a bridge object can load
    // images too. Without flarion:: the member would call itself.
    return flarion::loadImage(url);
}

std::string CSMBridgeGameToApp::createThumbnailImage(const std::string& path, int width, int height)
{
    // Width and height go over as two ints in that order, and the answer is a string, not image
    // data. parseImage() is the call that fills a pixel buffer.
    return HostCall("createThumbnailImage", "(Ljava/lang/String;II)Ljava/lang/String;")
        .string(path)
        .integer(width)
        .integer(height)
        .callString();
}

bool CSMBridgeGameToApp::isSoundEnabled()
{
    return HostCall("isSoundEnabled", "()Z").callBoolean();
}

void CSMBridgeGameToApp::playSound(const std::string& name, const std::string& channel)
{
    // Two host methods share the name playSound and the descriptor alone selects between them: two
    // strings mean name and channel, a string and two booleans mean name, loop and interrupt.
    HostCall("playSound", "(Ljava/lang/String;Ljava/lang/String;)V").string(name).string(channel).callVoid();
}

void CSMBridgeGameToApp::playSound(const std::string& name, bool loop, bool interrupt)
{
    HostCall("playSound", "(Ljava/lang/String;ZZ)V").string(name).boolean(loop).boolean(interrupt).callVoid();
}

void CSMBridgeGameToApp::stopSound(const std::string& name)
{
    HostCall("stopSound", "(Ljava/lang/String;)V").string(name).callVoid();
}

void CSMBridgeGameToApp::playMusic(const std::string& name, bool loop, bool crossFade)
{
    // Has the same argument shape as the looping playSound, but the second flag means cross-fade
    // here, not interrupt.
    HostCall("playMusic", "(Ljava/lang/String;ZZ)V").string(name).boolean(loop).boolean(crossFade).callVoid();
}

void CSMBridgeGameToApp::stopMusic()
{
    HostCall("stopMusic", "()V").callVoid();
}

bool CSMBridgeGameToApp::isOnline()
{
    return HostCall("isOnline", "()Z").callBoolean();
}

double CSMBridgeGameToApp::serverTimeNow()
{
    // The host method has a different name, getServerTimeNow, and returns D, a JNI double, which
    // is why the chain ends in callDouble().
    return HostCall("getServerTimeNow", "()D").callDouble();
}

void CSMBridgeGameToApp::statusShow(const std::string& icon, const std::string& text, int kind, int priority,
                                    float duration)
{
    // Kind and priority are both ints and differ only by position; the duration is a float and
    // must stay last to match F.
    HostCall("statusShow", "(Ljava/lang/String;Ljava/lang/String;IIF)V")
        .string(icon)
        .string(text)
        .integer(kind)
        .integer(priority)
        .floating(duration)
        .callVoid();
}

void CSMBridgeGameToApp::statusDismiss()
{
    HostCall("statusDismiss", "()V").callVoid();
}

bool CSMBridgeGameToApp::parseImage(const std::string& path, int width, int height, std::vector<unsigned char>& buffer,
                                    int& outWidth, int& outHeight)
{
    // Goes to ImageThumbnail directly instead of building a HostCall. The results come back
    // through the three reference parameters, and the returned bool has to be checked before they
    // are used.
    return ImageThumbnail::read(path, width, height, buffer, outWidth, outHeight);
}

bool CSMBridgeGameToApp::isSimulatorOrEmulator()
{
    return false;
}

void CSMBridgeGameToApp::showBanner(const std::string& placement)
{
    HostCall("showBanner", "(Ljava/lang/String;)V").string(placement).callVoid();
}

void CSMBridgeGameToApp::hideBanner()
{
    HostCall("hideBanner", "()V").callVoid();
}

void CSMBridgeGameToApp::prepareInterstitial()
{
    HostCall("prepareInterstitial", "()V").callVoid();
}

std::string CSMBridgeGameToApp::getTrackingPage()
{
    return HostCall("getTrackingPage", "()Ljava/lang/String;").callString();
}

void CSMBridgeGameToApp::setTrackingPage(const std::string& page)
{
    HostCall("setTrackingPage", "(Ljava/lang/String;)V").string(page).callVoid();
}

void CSMBridgeGameToApp::trackAction(const std::string& action, int value)
{
    // trackAction and track take the same arguments but name two separate host methods, so one
    // cannot stand in for the other.
    HostCall("trackAction", "(Ljava/lang/String;I)V").string(action).integer(value).callVoid();
}

void CSMBridgeGameToApp::track(const std::string& event, int value)
{
    HostCall("track", "(Ljava/lang/String;I)V").string(event).integer(value).callVoid();
}

void CSMBridgeGameToApp::trackFlarion(const std::string&, const std::string&, const std::string&, const std::string&,
                                      const std::string&, const std::string&, int)
{
}

void CSMBridgeGameToApp::beginPerformanceLog(const std::string& name)
{
    HostCall("beginPerformanceLog", "(Ljava/lang/String;)V").string(name).callVoid();
}

void CSMBridgeGameToApp::completePerformanceLog(const std::string& name, const std::string& detail)
{
    // The name is the only link to beginPerformanceLog() in these calls, since neither returns a
    // handle; pass the same string to both.
    HostCall("completePerformanceLog", "(Ljava/lang/String;Ljava/lang/String;)V")
        .string(name)
        .string(detail)
        .callVoid();
}

bool CSMBridgeGameToApp::toggleLikeForFeedItem(const std::string& itemId)
{
    return HostCall("toggleLikeForFeedItem", "(Ljava/lang/String;)Z").string(itemId).callBoolean();
}

bool CSMBridgeGameToApp::setLiked(const std::string& userId, const std::string& moveTimestamp,
                                  const std::string& word)
{
    // Identifies the liked drawing by user, move timestamp and word, where toggleLikeForFeedItem()
    // needs only an item id. The timestamp is passed as text, so it undergoes no numeric
    // conversion here.
    return HostCall("setLiked", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z")
        .string(userId)
        .string(moveTimestamp)
        .string(word)
        .callBoolean();
}

void CSMBridgeGameToApp::showFeedSharingOptions(const std::string& itemId)
{
    HostCall("showFeedSharingOptions", "(Ljava/lang/String;)V").string(itemId).callVoid();
}

std::string CSMBridgeGameToApp::getRuntimeModelStringForKey(const std::string& key)
{
    return HostCall("getRuntimeModelStringForKey", "(Ljava/lang/String;)Ljava/lang/String;").string(key).callString();
}

int CSMBridgeGameToApp::getRuntimeModelIntForKey(const std::string& key)
{
    return HostCall("getRuntimeModelIntForKey", "(Ljava/lang/String;)I").string(key).callInt();
}

bool CSMBridgeGameToApp::getRuntimeModelBoolForKey(const std::string& key, bool fallback)
{
    // The fallback is sent along with the key, and the host's answer is returned as it is. The
    // string and int variants above have no such parameter.
    return HostCall("getRuntimeModelBoolForKey", "(Ljava/lang/String;Z)Z").string(key).boolean(fallback).callBoolean();
}

void CSMBridgeGameToApp::writeDataToDiskAsync(const std::vector<unsigned char>& data, const std::string& path)
{
    // The bytes come before the path in the descriptor. Nothing is returned, so a caller cannot
    // tell from this call whether or when the file was written.
    HostCall("writeDataToDiskAsync", "([BLjava/lang/String;)V")
        .bytes(data, "Size of vector is wrong..")
        .string(path)
        .callVoid();
}

void CSMBridgeGameToApp::deleteFromDiskAsync(const std::string& path)
{
    HostCall("deleteFromDiskAsync", "(Ljava/lang/String;)V").string(path).callVoid();
}

int CSMBridgeGameToApp::getExperimentVariant(const std::string& name)
{
    return HostCall("getExperimentVariant", "(Ljava/lang/String;)I").string(name).callInt();
}

bool CSMBridgeGameToApp::isFollowingUser(const std::string& userId)
{
    // Asks the host each time, so a followUser() call needs no cached state to be refreshed on
    // this side.
    return HostCall("isFollowingUser", "(Ljava/lang/String;)Z").string(userId).callBoolean();
}

void CSMBridgeGameToApp::followUser(const std::string& userId)
{
    HostCall("followUser", "(Ljava/lang/String;)V").string(userId).callVoid();
}

namespace flarion {

// The HostCall behind the member loadImage(). The host's int is returned unchanged, and the image
// itself is not part of this result.
int loadImage(const std::string& url)
{
    return HostCall("loadImage", "(Ljava/lang/String;)I").string(url).callInt();
}

} // namespace flarion

/*
 * Answers the game's requests for words, daily data and inks by forwarding nearly all of them to
 * the host activity, each as a single HostCall chain. The category operations are the exception
 * and never leave this code. One owning pointer holds the current bridge, which getBridge creates
 * when it is empty and setBridge replaces.
 */
#include "bridge/PXBridgeGameToApp.h"

#include "bridge/HostCall.h"

#include <memory>

using flarion::HostCall;

namespace {

// A static inside a function is built on first use, so the pointer is ready even if another file's
// static initialiser asks for the bridge.
std::unique_ptr<PXBridgeGameToApp>& installed()
{
    static std::unique_ptr<PXBridgeGameToApp> bridge;
    return bridge;
}

} // namespace

PXBridgeGameToApp::~PXBridgeGameToApp() = default;

PXBridgeGameToApp* PXBridgeGameToApp::getBridge()
{
    if (!installed()) {
        installed().reset(new PXBridgeGameToApp());
    }
    return installed().get();
}

void PXBridgeGameToApp::setBridge(PXBridgeGameToApp* bridge)
{
    // Resetting the pointer to the object it already owns would delete that object and keep its
    // dangling address.
    if (bridge == installed().get()) {
        return;
    }
    // Deletes the previous bridge, so a pointer taken earlier from getBridge must not be used
    // after this.
    installed().reset(bridge);
}

std::string PXBridgeGameToApp::getWordListPath(const std::string& locale)
{
    // The temporary HostCall lives until the end of the full expression, so the result is already
    // a C++ string when its Java references are freed.
    return HostCall("getWordListPath", "(Ljava/lang/String;)Ljava/lang/String;").string(locale).callString();
}

std::string PXBridgeGameToApp::getWordExclusionList(const std::string& userId)
{
    return HostCall("getWordExclusionList", "(Ljava/lang/String;)Ljava/lang/String;").string(userId).callString();
}

void PXBridgeGameToApp::setWordSeen(int wordId)
{
    HostCall("setWordSeen", "(I)V").integer(wordId).callVoid();
}

void PXBridgeGameToApp::setWordDrawn(int wordId)
{
    HostCall("setWordDrawn", "(I)V").integer(wordId).callVoid();
}

void PXBridgeGameToApp::setWordGuessed(int wordId, bool correct)
{
    HostCall("setWordGuessed", "(IZ)V").integer(wordId).boolean(correct).callVoid();
}

// Does nothing and makes no host call, like setCategoryShown below, so the counts further down do
// not change.
void PXBridgeGameToApp::setCategoryUsed(int)
{
}

void PXBridgeGameToApp::setCategoryShown(int)
{
}

std::string PXBridgeGameToApp::getCategoryUsedCount()
{
    return kCategoryCountText;
}

std::string PXBridgeGameToApp::getCategoryShownCount()
{
    return kCategoryCountText;
}

std::string PXBridgeGameToApp::getDailyGuessData()
{
    // Empty text can mean that the host could not be reached, threw, answered null or really had
    // nothing. Callers cannot tell these apart.
    return HostCall("getDailyGuessData", "()Ljava/lang/String;").callString();
}

std::string PXBridgeGameToApp::getDailyDrawData()
{
    return HostCall("getDailyDrawData", "()Ljava/lang/String;").callString();
}

std::string PXBridgeGameToApp::getQueuedGuessData()
{
    return HostCall("getQueuedGuessData", "()Ljava/lang/String;").callString();
}

std::string PXBridgeGameToApp::getGuessChallengeData()
{
    return HostCall("getGuessChallengeData", "()Ljava/lang/String;").callString();
}

void PXBridgeGameToApp::completeDailyDraw()
{
    HostCall("completeDailyDraw", "()V").callVoid();
}

void PXBridgeGameToApp::completeDailyGuess(bool won)
{
    HostCall("completeDailyGuess", "(Z)V").boolean(won).callVoid();
}

void PXBridgeGameToApp::completeQueuedGuess(bool won)
{
    HostCall("completeQueuedGuess", "(Z)V").boolean(won).callVoid();
}

void PXBridgeGameToApp::completeGuessChallenge(int32_t result)
{
    // The host method takes J, so the value must go in as a long. integer() would fill only the
    // 32-bit member of the argument.
    HostCall("completeGuessChallenge", "(J)V").longInteger(static_cast<int64_t>(result)).callVoid();
}

std::string PXBridgeGameToApp::getPromotedInkPack(int index)
{
    // The index goes to the host as given, and empty text comes back if the call fails.
    return HostCall("getPromotedInkPack", "(I)Ljava/lang/String;").integer(index).callString();
}

std::string PXBridgeGameToApp::getInksForPack(const std::string& packId)
{
    return HostCall("getInksForPack", "(Ljava/lang/String;)Ljava/lang/String;").string(packId).callString();
}

std::string PXBridgeGameToApp::getToolConfiguration()
{
    return HostCall("getToolConfiguration", "()Ljava/lang/String;").callString();
}

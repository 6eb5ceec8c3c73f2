package com.brenk.quill.test;

import com.brenk.quill.host.Fixtures;
import com.brenk.quill.host.HostActivity;
import com.brenk.quill.jni.JNI;

import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;

/**
 * Every game-to-host operation once, from native code, against the host call table: the Java
 * method's name, its descriptor (read by reflection from the method that ran) and the arguments
 * in Java order. Written from the call table, not from the C++ code. Operations answered inside
 * the core must reach the host not at all; the composites reach it as their parts.
 */
public final class ConformanceTest {
    private ConformanceTest() {
    }

    private static String line(String name, String descriptor, Object... arguments) {
        StringBuilder text = new StringBuilder(name).append(' ').append(descriptor).append(" [");
        for (int i = 0; i < arguments.length; i++) {
            text.append(i == 0 ? "" : ", ").append(arguments[i]);
        }
        return text.append(']').toString();
    }

    private static String format(HostActivity.Call call) {
        Object[] arguments = call.arguments.toArray();
        for (int i = 0; i < arguments.length; i++) {
            if (arguments[i] instanceof byte[]) {
                StringBuilder hex = new StringBuilder("bytes:");
                for (byte b : (byte[]) arguments[i]) {
                    hex.append(String.format("%02x", b));
                }
                arguments[i] = hex.toString();
            }
        }
        return line(call.name, call.descriptor, arguments);
    }

    private static List<String> expected() {
        List<String> e = new ArrayList<>();
        e.add(line("returnToMenu", "()V"));
        e.add(line("returnToMenuAndShowInterstitial", "(Ljava/lang/String;)V", "recycledDrawing"));
        e.add(line("returnToItemDetail", "(Ljava/lang/String;Z)V", "item1", true));
        e.add(line("returnToItemLikes", "(Ljava/lang/String;)V", "item2"));
        e.add(line("returnToUserDetails", "(Ljava/lang/String;)V", "user3"));
        e.add(line("returnToMenuWithMatchId", "(Ljava/lang/String;)V", "match4"));
        e.add(line("setLanguage", "(I)V", 1));
        e.add(line("chooseRecycleDrawing", "(I)V", 2));
        e.add(line("notifyGameInitialized", "()V"));
        e.add(line("showChat", "(ILjava/lang/String;)V", 3, "user5"));
        e.add(line("getNumUnreadChats", "()I"));
        e.add(line("showShop", "(III)V", 4, 1, 50));
        e.add(line("setHardwareInfo", "(Ljava/lang/String;)V", "gl6"));
        e.add(line("showConfirmation", "(IZLjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                5, true, "title7", "yes7", "no7"));
        e.add(line("showImagePicker", "(IZZFF)V", 6, false, true, 500.0f, 250.5f));
        e.add(line("showPurchaseConfirmation", "(ILjava/lang/String;)V", 7, "product8"));
        e.add(line("getVeryShortStringValue", "(I)Ljava/lang/String;", 1500));
        e.add(line("getLocalizedString", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                "Game", "RECYCLE_SENT"));
        e.add(line("formatLocalizedStringWithName",
                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                "Game", "AUTORECOVERY_TITLE", "drawingWord", "APPLE"));
        e.add(line("formatLocalizedStringWithInt",
                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)Ljava/lang/String;",
                "Shop", "PRICE", "COIN", "item", 9));
        e.add(line("formatLocalizedStringWithTwoStrings",
                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                        + "Ljava/lang/String;)Ljava/lang/String;",
                "App", "K2", "n1", "v1", "n2", "v2"));
        e.add(line("formatLocalizedStringWithTwoInts",
                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;I)Ljava/lang/String;",
                "App", "K3", "n1", 10, "n2", 11));
        e.add(line("formatLocalizedStringWithThreeInts",
                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;ILjava/lang/String;I)"
                        + "Ljava/lang/String;",
                "Game", "NEW_WORDS_IN", "num1", 1, "num2", 2, "num3", 3));
        // getCurrentUserData: the current user's id, then that user's data.
        e.add(line("getCurrentUserId", "()Ljava/lang/String;"));
        e.add(line("getUserData", "(Ljava/lang/String;)Ljava/lang/String;", "1001"));
        e.add(line("getCurrentUserId", "()Ljava/lang/String;"));
        e.add(line("getUserData", "(Ljava/lang/String;)Ljava/lang/String;", "user12"));
        e.add(line("getMatchData", "(Ljava/lang/String;)Ljava/lang/String;", "match13"));
        e.add(line("getTrack", "(Ljava/lang/String;)[B", "track14"));
        e.add(line("submitMove", "(Ljava/lang/String;[BLjava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                + "Ljava/lang/String;Z)V", "match15", "bytes:010203", "{\"type\":\"draw\"}", "{}", "", "ctx15", true));
        e.add(line("updateGameData", "(Ljava/lang/String;Ljava/lang/String;)V", "match16", "data16"));
        e.add(line("returnToSubmitAndShareMove", "(Ljava/lang/String;[BLjava/lang/String;Ljava/lang/String;"
                + "Ljava/lang/String;Ljava/lang/String;Z)V",
                "match17", "bytes:09090909", "img17", "move17", "data17", "share17", true));
        e.add(line("returnToShareMedia",
                "(Ljava/lang/String;Ljava/lang/String;[BLjava/lang/String;Ljava/lang/String;)V",
                "APPLE", "media", "bytes:0808080808", "img18", "share18"));
        e.add(line("getFeedData", "(Ljava/lang/String;)Ljava/lang/String;", "featured/f1"));
        // getCurrentUserInventoryItems: the id, then the inventory of that user.
        e.add(line("getCurrentUserId", "()Ljava/lang/String;"));
        e.add(line("getInventoryItems", "(Ljava/lang/String;II)Ljava/lang/String;", "1001", 5, -1));
        e.add(line("getCurrentUserCurrencyQuantity", "(Ljava/lang/String;)I", "hard"));
        e.add(line("grantCurrentUserCurrency", "(Ljava/lang/String;ILjava/lang/String;)I", "soft", 19, "guess/19"));
        e.add(line("getInventoryItems", "(Ljava/lang/String;II)Ljava/lang/String;", "user20", 6, 10));
        e.add(line("getShopProducts", "(IIZ)Ljava/lang/String;", -1, 100, false));
        e.add(line("getShopProduct", "(Ljava/lang/String;)Ljava/lang/String;", "product21"));
        e.add(line("getShopCategory", "(I)Ljava/lang/String;", 22));
        e.add(line("getShopProductType", "(I)Ljava/lang/String;", 23));
        e.add(line("acquireProduct", "(Ljava/lang/String;)V", "product24"));
        e.add(line("canCurrentUserAcquireProduct", "(Ljava/lang/String;)Z", "product25"));
        e.add(line("showCantAcquireMessage", "(Ljava/lang/String;)V", "product26"));
        e.add(line("showError", "(Ljava/lang/String;)V", "error27"));
        e.add(line("deductCurrentUserCurrency", "(Ljava/lang/String;ILjava/lang/String;)I",
                "hard", 28, "game/category_picked/28/"));
        e.add(line("canDeductCurrentUserCurrency", "(Ljava/lang/String;I)Z", "soft", 29));
        e.add(line("showCantDeductMessage", "(Ljava/lang/String;I)V", "hard", 30));
        e.add(line("getStringPropertyForUser", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                "user31", "key31"));
        e.add(line("getIntPropertyForUser", "(Ljava/lang/String;Ljava/lang/String;)I", "user32", "key32"));
        e.add(line("getCurrentUserId", "()Ljava/lang/String;"));
        e.add(line("getStringPropertyForUser", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                "1001", "key33"));
        e.add(line("getCurrentUserId", "()Ljava/lang/String;"));
        e.add(line("getIntPropertyForUser", "(Ljava/lang/String;Ljava/lang/String;)I", "1001", "key34"));
        e.add(line("setStringPropertyForCurrentUser", "(Ljava/lang/String;Ljava/lang/String;)V",
                "lastWordDrawn", "APPLE"));
        e.add(line("setIntPropertyForCurrentUser", "(Ljava/lang/String;I)V", "key35", 35));
        e.add(line("incrementIntPropertyForCurrentUser", "(Ljava/lang/String;I)V", "totalDrawings", 1));
        e.add(line("maximizeIntPropertyForCurrentUser", "(Ljava/lang/String;I)V", "maxTurnStreak", 36));
        e.add(line("minimizeIntPropertyForCurrentUser", "(Ljava/lang/String;I)V", "key37", -37));
        e.add(line("getTempWritablePath", "()Ljava/lang/String;"));
        e.add(line("getPatcherPath", "()Ljava/lang/String;"));
        e.add(line("getWordIds", "(IIIILjava/lang/String;)V", 8, 38, 39, -1, "de_de"));
        e.add(line("loadImage", "(Ljava/lang/String;)I", "https://example.invalid/u/40.png"));
        e.add(line("createThumbnailImage", "(Ljava/lang/String;II)Ljava/lang/String;", "path41", 41, 42));
        e.add(line("isSoundEnabled", "()Z"));
        e.add(line("playSound", "(Ljava/lang/String;Ljava/lang/String;)V", "tap_button.caf", ""));
        e.add(line("playSound", "(Ljava/lang/String;ZZ)V", "word_choice_rotate.caf", true, false));
        e.add(line("stopSound", "(Ljava/lang/String;)V", "word_choice_rotate.caf"));
        e.add(line("playMusic", "(Ljava/lang/String;ZZ)V", "music43", true, false));
        e.add(line("stopMusic", "()V"));
        e.add(line("isOnline", "()Z"));
        e.add(line("getServerTimeNow", "()D"));
        e.add(line("statusShow", "(Ljava/lang/String;Ljava/lang/String;IIF)V", "Icon-Check.png", "sent44", 1, 2, 2.0f));
        e.add(line("statusDismiss", "()V"));
        e.add(line("showBanner", "(Ljava/lang/String;)V", "wordselect"));
        e.add(line("hideBanner", "()V"));
        e.add(line("prepareInterstitial", "()V"));
        e.add(line("getTrackingPage", "()Ljava/lang/String;"));
        e.add(line("setTrackingPage", "(Ljava/lang/String;)V", "matchdraw"));
        e.add(line("trackAction", "(Ljava/lang/String;I)V", "start", 46));
        e.add(line("track", "(Ljava/lang/String;I)V", "guess_challenge/x", -1));
        e.add(line("beginPerformanceLog", "(Ljava/lang/String;)V", "GameController/processGameUrl"));
        e.add(line("completePerformanceLog", "(Ljava/lang/String;Ljava/lang/String;)V",
                "GameController/processGameUrl", ""));
        e.add(line("toggleLikeForFeedItem", "(Ljava/lang/String;)Z", "item47"));
        e.add(line("setLiked", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z",
                "user48", "1734990000", "APPLE"));
        e.add(line("showFeedSharingOptions", "(Ljava/lang/String;)V", "item49"));
        e.add(line("getRuntimeModelStringForKey", "(Ljava/lang/String;)Ljava/lang/String;", "key50"));
        e.add(line("getRuntimeModelIntForKey", "(Ljava/lang/String;)I", "values.inkLimit.game"));
        e.add(line("getRuntimeModelBoolForKey", "(Ljava/lang/String;Z)Z", "values.game.bigChatButtonAfterGuess", true));
        e.add(line("writeDataToDiskAsync", "([BLjava/lang/String;)V", "bytes:070707070707",
                "/nonexistent-dir/ar-51-1.bin"));
        e.add(line("deleteFromDiskAsync", "(Ljava/lang/String;)V", "/nonexistent-dir/ar-52-1.bin"));
        e.add(line("getExperimentVariant", "(Ljava/lang/String;)I", "px2_unlimited_ink"));
        e.add(line("isFollowingUser", "(Ljava/lang/String;)Z", "user53"));
        e.add(line("followUser", "(Ljava/lang/String;)V", "user54"));

        e.add(line("getWordListPath", "(Ljava/lang/String;)Ljava/lang/String;", "en"));
        e.add(line("getWordExclusionList", "(Ljava/lang/String;)Ljava/lang/String;", "user55"));
        e.add(line("setWordSeen", "(I)V", 56));
        e.add(line("setWordDrawn", "(I)V", 57));
        e.add(line("setWordGuessed", "(IZ)V", 58, true));
        e.add(line("getDailyGuessData", "()Ljava/lang/String;"));
        e.add(line("getDailyDrawData", "()Ljava/lang/String;"));
        e.add(line("getQueuedGuessData", "()Ljava/lang/String;"));
        e.add(line("getGuessChallengeData", "()Ljava/lang/String;"));
        e.add(line("completeDailyDraw", "()V"));
        e.add(line("completeDailyGuess", "(Z)V", true));
        e.add(line("completeQueuedGuess", "(Z)V", false));
        e.add(line("completeGuessChallenge", "(J)V", -2L));
        e.add(line("getPromotedInkPack", "(I)Ljava/lang/String;", 61));
        e.add(line("getInksForPack", "(Ljava/lang/String;)Ljava/lang/String;", "pack_pastels"));
        e.add(line("getToolConfiguration", "()Ljava/lang/String;"));
        return e;
    }

    public static void main(String[] args) {
        System.loadLibrary("quillprobe");
        // No fixtures: every answer is the host's neutral one, which is all this test needs.
        HostActivity activity = new HostActivity(new Fixtures(Paths.get("/nonexistent-fixtures")));
        JNI.onCreate(activity);
        Probe.callEveryOperation();

        List<String> actual = new ArrayList<>();
        for (HostActivity.Call call : activity.calls()) {
            actual.add(format(call));
        }
        List<String> expected = expected();
        int shown = 0;
        for (int i = 0; i < Math.max(expected.size(), actual.size()) && shown < 5; i++) {
            String want = i < expected.size() ? expected.get(i) : "(nothing)";
            String got = i < actual.size() ? actual.get(i) : "(nothing)";
            if (!want.equals(got)) {
                Check.equal(want, got, "host call " + (i + 1));
                shown++;
            }
        }
        Check.equal(expected.size(), actual.size(), "number of host calls");
        Check.isTrue(activity.calls().stream().allMatch(c -> c.thread == Thread.currentThread()),
                "every call arrives on the calling thread");
        Check.done("ConformanceTest");
    }
}

package com.brenk.quill.host;

import android.content.Context;
import com.brenk.quill.app.FlarionApplication;
import com.brenk.quill.jni.JNI;

import java.io.IOException;
import java.lang.StackWalker.StackFrame;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.Deque;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * The desktop host activity: every method the core calls, by its exact name and descriptor,
 * answering from {@link Fixtures} and recording each call (name, descriptor taken from the
 * method itself, arguments, thread). Callback answers are queued and delivered between frames
 * by {@link #deliverAnswers}, the way a real host answers. Tests may script an answer for a
 * method ({@link #script}) or make it throw ({@link #failWith}).
 */
public class HostActivity {
    /** One call as the host received it. */
    public static final class Call {
        public final String name;
        public final String descriptor;
        public final List<Object> arguments;
        public final Thread thread;

        Call(String name, String descriptor, List<Object> arguments, Thread thread) {
            this.name = name;
            this.descriptor = descriptor;
            this.arguments = arguments;
            this.thread = thread;
        }

        /** Name, descriptor and arguments as one line; byte arrays show as "bytes[LENGTH]". */
        @Override
        public String toString() {
            StringBuilder text = new StringBuilder(name).append(' ').append(descriptor);
            for (Object argument : arguments) {
                text.append(' ').append(argument instanceof byte[] ? "bytes[" + ((byte[]) argument).length + "]"
                        : String.valueOf(argument));
            }
            return text.toString();
        }
    }

    private static final Object NULL_ANSWER = new Object();
    private static final StackWalker WALKER = StackWalker.getInstance(StackWalker.Option.RETAIN_CLASS_REFERENCE);

    private final Fixtures fixtures;
    private final MatchStore store;
    private final StringTable strings;
    private final Shop shop;
    private final FlarionApplication application;
    private final List<Call> calls = Collections.synchronizedList(new ArrayList<>());
    private final Map<String, Object> scripted = new ConcurrentHashMap<>();
    private final Set<String> failing = ConcurrentHashMap.newKeySet();
    private final Deque<Runnable> answers = new ArrayDeque<>();
    private final AtomicDiskWriter disk = new AtomicDiskWriter();
    private final AtomicInteger imageRequests = new AtomicInteger();
    private final AtomicInteger challengeIndex = new AtomicInteger();
    private volatile String trackingPage = "";
    private volatile boolean liked;

    public HostActivity(Fixtures fixtures) {
        this.fixtures = fixtures;
        this.store = MatchStore.open(fixtures);
        this.application = new FlarionApplication(DeviceFolder.of(store));
        this.strings = new StringTable(fixtures.root().resolve("strings").resolve("en.properties"));
        this.shop = new Shop(fixtures);
    }

    /** Where matches, moves and tracks are kept (see {@link MatchStore}). */
    public MatchStore store() {
        return store;
    }

    // What the core asks of the activity at onCreate.

    public Context getApplicationContext() {
        return application;
    }

    public ClassLoader getClassLoader() {
        return HostActivity.class.getClassLoader();
    }

    // Recording, scripting and the answer queue.

    public List<Call> calls() {
        synchronized (calls) {
            return new ArrayList<>(calls);
        }
    }

    public void clearCalls() {
        calls.clear();
    }

    /** Answers every later call of {@code method} with {@code answer} (null answers null). */
    public void script(String method, Object answer) {
        scripted.put(method, answer == null ? NULL_ANSWER : answer);
    }

    /** Makes every later call of {@code method} throw an unchecked exception. */
    public void failWith(String method) {
        failing.add(method);
    }

    public void stopFailing(String method) {
        failing.remove(method);
    }

    /** Runs the answers queued so far, on the calling thread (the game's, between frames). */
    public int deliverAnswers() {
        List<Runnable> due;
        synchronized (answers) {
            due = new ArrayList<>(answers);
            answers.clear();
        }
        due.forEach(Runnable::run);
        return due.size();
    }

    public int pendingAnswers() {
        synchronized (answers) {
            return answers.size();
        }
    }

    /** Waits until the files handed to writeDataToDiskAsync and deleteFromDiskAsync are done. */
    public void flushDisk() throws Exception {
        disk.flush();
    }

    public AtomicDiskWriter disk() {
        return disk;
    }

    private void answerLater(int callbackId, String answer) {
        if (answer == null) {
            return;
        }
        synchronized (answers) {
            answers.add(() -> JNI.executeCallback(callbackId, answer));
        }
    }

    private String callbackAnswer(String method) {
        return fixtures.text("callbacks", method, ".json");
    }

    /** Records the calling host method and returns its answer: scripted, or else {@code fixture}. */
    private Object handle(Object fixture, Object... arguments) {
        StackFrame frame = WALKER.walk(frames -> frames.skip(1).findFirst()).orElseThrow();
        String name = frame.getMethodName();
        List<Object> copy = new ArrayList<>(Arrays.asList(arguments));
        calls.add(new Call(name, frame.getMethodType().toMethodDescriptorString(), copy, Thread.currentThread()));
        if (failing.contains(name)) {
            throw new IllegalStateException("host failure in " + name);
        }
        Object answer = scripted.get(name);
        if (answer != null) {
            return answer == NULL_ANSWER ? null : answer;
        }
        return fixture;
    }

    private String currentUser() {
        return store.user();
    }

    // Hand-back and navigation.

    public void returnToMenu() {
        handle(null);
    }

    public void returnToMenuAndShowInterstitial(String reason) {
        handle(null, reason);
    }

    public void returnToItemDetail(String itemId, boolean animated) {
        handle(null, itemId, animated);
    }

    public void returnToItemLikes(String itemId) {
        handle(null, itemId);
    }

    public void returnToUserDetails(String userId) {
        handle(null, userId);
    }

    public void returnToMenuWithMatchId(String matchId) {
        handle(null, matchId);
    }

    // Dialogs and other asynchronous questions: the answer comes back through executeCallback.

    public void setLanguage(int callbackId) {
        handle(null, callbackId);
        answerLater(callbackId, callbackAnswer("setLanguage"));
    }

    public void chooseRecycleDrawing(int callbackId) {
        handle(null, callbackId);
        answerLater(callbackId, callbackAnswer("chooseRecycleDrawing"));
    }

    public void notifyGameInitialized() {
        handle(null);
    }

    public void showChat(int callbackId, String otherUserId) {
        handle(null, callbackId, otherUserId);
        answerLater(callbackId, callbackAnswer("showChat"));
    }

    public int getNumUnreadChats() {
        return (Integer) handle(fixtures.intSetting("unreadChats", 0));
    }

    public void showShop(int callbackId, int section, int category) {
        handle(null, callbackId, section, category);
        answerLater(callbackId, callbackAnswer("showShop"));
    }

    public void setHardwareInfo(String info) {
        handle(null, info);
    }

    public void showConfirmation(int callbackId, boolean modal, String title, String confirmTitle,
            String cancelTitle) {
        handle(null, callbackId, modal, title, confirmTitle, cancelTitle);
        answerLater(callbackId, callbackAnswer("showConfirmation"));
    }

    public void showImagePicker(int callbackId, boolean fromCamera, boolean fromLibrary, float width, float height) {
        handle(null, callbackId, fromCamera, fromLibrary, width, height);
        String answer = callbackAnswer("showImagePicker");
        if (answer != null) {
            answerLater(callbackId, answer.replace("@FIXTURES@", fixtures.root().toString()));
        }
    }

    public void showPurchaseConfirmation(int callbackId, String productKey) {
        handle(null, callbackId, productKey);
        answerLater(callbackId, callbackAnswer("showPurchaseConfirmation"));
    }

    // Localisation: the English texts of fixtures/strings/en.properties (see StringTable).

    public String getVeryShortStringValue(int value) {
        return (String) handle(value >= 1000 ? (value / 1000) + "k" : Integer.toString(value), value);
    }

    public String getLocalizedString(String table, String key) {
        return (String) handle(strings.text(table, key), table, key);
    }

    public String formatLocalizedStringWithName(String table, String key, String name, String value) {
        return (String) handle(strings.format(table, key, name, value), table, key, name, value);
    }

    public String formatLocalizedStringWithInt(String table, String key, String unitKey, String name, int value) {
        String unit = unitKey.isEmpty() ? "" : strings.text(table, unitKey);
        return (String) handle(strings.format(table, key, name, value, "unit", unit), table, key, unitKey, name, value);
    }

    public String formatLocalizedStringWithTwoStrings(String table, String key, String name1, String value1,
            String name2, String value2) {
        return (String) handle(strings.format(table, key, name1, value1, name2, value2),
                table, key, name1, value1, name2, value2);
    }

    public String formatLocalizedStringWithTwoInts(String table, String key, String name1, int value1,
            String name2, int value2) {
        return (String) handle(strings.format(table, key, name1, value1, name2, value2),
                table, key, name1, value1, name2, value2);
    }

    public String formatLocalizedStringWithThreeInts(String table, String key, String name1, int value1,
            String name2, int value2, String name3, int value3) {
        return (String) handle(strings.format(table, key, name1, value1, name2, value2, name3, value3),
                table, key, name1, value1, name2, value2, name3, value3);
    }

    /** The host's English texts. */
    public StringTable strings() {
        return strings;
    }

    // Players, matches, feed and tracks.

    public String getCurrentUserId() {
        return (String) handle(currentUser());
    }

    public String getUserData(String userId) {
        return (String) handle(store.userData(userId), userId);
    }

    public String getMatchData(String matchId) {
        return (String) handle(store.matchData(matchId), matchId);
    }

    public byte[] getTrack(String key) {
        return (byte[]) handle(store.track(key), key);
    }

    public void submitMove(String matchId, byte[] track, String moveJson, String gameDataJson, String message,
            String contextJson, boolean drawingMove) {
        handle(null, matchId, track, moveJson, gameDataJson, message, contextJson, drawingMove);
        store.submitMove(matchId, track, moveJson, gameDataJson, contextJson, null, null);
    }

    public void updateGameData(String matchId, String gameDataJson) {
        handle(null, matchId, gameDataJson);
        store.updateGameData(matchId, gameDataJson);
    }

    public void returnToSubmitAndShareMove(String matchId, byte[] track, String imagePath, String moveJson,
            String gameDataJson, String shareJson, boolean drawingMove) {
        handle(null, matchId, track, imagePath, moveJson, gameDataJson, shareJson, drawingMove);
        store.submitMove(matchId, track, moveJson, gameDataJson, "", shareJson, imagePath);
    }

    public void returnToShareMedia(String title, String kind, byte[] track, String imagePath, String shareJson) {
        handle(null, title, kind, track, imagePath, shareJson);
    }

    public String getFeedData(String feedKey) {
        return (String) handle(fixtures.text("feed", feedKey, ".json"), feedKey);
    }

    // Currency, shop and inventory.

    public int getCurrentUserCurrencyQuantity(String kind) {
        return (Integer) handle(shop.balance(kind), kind);
    }

    public int grantCurrentUserCurrency(String kind, int amount, String reason) {
        return (Integer) handle(shop.grant(kind, amount), kind, amount, reason);
    }

    public String getInventoryItems(String userId, int type, int category) {
        String answer = currentUser().equals(userId) ? fixtures.inventory(type, category) : "[]";
        return (String) handle(answer, userId, type, category);
    }

    public String getShopProducts(int type, int category, boolean includeOwned) {
        String answer = fixtures.text("shop/products", type + "_" + category, ".json");
        return (String) handle(answer == null ? "[]" : answer, type, category, includeOwned);
    }

    public String getShopProduct(String productKey) {
        return (String) handle(fixtures.text("shop/product", productKey, ".json"), productKey);
    }

    public String getShopCategory(int id) {
        return (String) handle("{}", id);
    }

    public String getShopProductType(int id) {
        return (String) handle("{}", id);
    }

    public void acquireProduct(String productKey) {
        handle(null, productKey);
        shop.acquire(productKey);
    }

    public boolean canCurrentUserAcquireProduct(String productKey) {
        return (Boolean) handle(shop.canAcquire(productKey), productKey);
    }

    public void showCantAcquireMessage(String productKey) {
        handle(null, productKey);
    }

    public void showError(String message) {
        handle(null, message);
    }

    public int deductCurrentUserCurrency(String kind, int amount, String reason) {
        return (Integer) handle(shop.deduct(kind, amount), kind, amount, reason);
    }

    public boolean canDeductCurrentUserCurrency(String kind, int amount) {
        boolean can = amount <= 0 || amount <= shop.balance(kind);
        return (Boolean) handle(can, kind, amount);
    }

    public void showCantDeductMessage(String kind, int amount) {
        handle(null, kind, amount);
    }

    // User properties.

    public String getStringPropertyForUser(String userId, String key) {
        return (String) handle(fixtures.userProperties().getOrDefault(userId + "." + key, ""), userId, key);
    }

    public int getIntPropertyForUser(String userId, String key) {
        return (Integer) handle(intProperty(userId, key), userId, key);
    }

    public void setStringPropertyForCurrentUser(String key, String value) {
        handle(null, key, value);
        fixtures.userProperties().put(currentUser() + "." + key, value);
    }

    public void setIntPropertyForCurrentUser(String key, int value) {
        handle(null, key, value);
        fixtures.userProperties().put(currentUser() + "." + key, Integer.toString(value));
    }

    public void incrementIntPropertyForCurrentUser(String key, int amount) {
        handle(null, key, amount);
        setProperty(key, intProperty(currentUser(), key) + amount);
    }

    public void maximizeIntPropertyForCurrentUser(String key, int value) {
        handle(null, key, value);
        setProperty(key, Math.max(intProperty(currentUser(), key), value));
    }

    public void minimizeIntPropertyForCurrentUser(String key, int value) {
        handle(null, key, value);
        setProperty(key, Math.min(intProperty(currentUser(), key), value));
    }

    private int intProperty(String userId, String key) {
        String value = fixtures.userProperties().get(userId + "." + key);
        try {
            return value == null ? 0 : Integer.parseInt(value.trim());
        } catch (NumberFormatException e) {
            return 0;
        }
    }

    private void setProperty(String key, int value) {
        fixtures.userProperties().put(currentUser() + "." + key, Integer.toString(value));
    }

    // Files and paths.

    public String getTempWritablePath() {
        Path temp = application.getCacheDir().toPath();
        try {
            Files.createDirectories(temp);
        } catch (IOException e) {
            return (String) handle("");
        }
        return (String) handle(temp.toString());
    }

    public String getPatcherPath() {
        return (String) handle(fixtures.root().resolve("patcher") + "/");
    }

    public void getWordIds(int callbackId, int categoryId, int requestId, int playCount, String locale) {
        handle(null, callbackId, categoryId, requestId, playCount, locale);
        String answer = fixtures.text("words/ids", Integer.toString(categoryId), ".json");
        if (answer == null) {
            answer = fixtures.text("words/ids", "default", ".json");
        }
        if (answer != null) {
            answerLater(callbackId, answer.replace("\"@PID@\"", Integer.toString(requestId)));
        }
    }

    /** Only web addresses are fetched; the answer names a fixture image by the address's last part. */
    public int loadImage(String url) {
        boolean web = url != null && (url.startsWith("https://") || url.startsWith("http://"));
        int id = web ? imageRequests.incrementAndGet() : -1;
        int answer = (Integer) handle(id, url);
        if (answer > 0) {
            String name = url.substring(url.lastIndexOf('/') + 1);
            Path image = fixtures.file("images", name, "");
            String json = image != null && Files.isRegularFile(image)
                    ? "{\"pid\":\"" + answer + "\",\"localPath\":\"" + image + "\"}"
                    : "{\"pid\":\"" + answer + "\",\"localPath\":\"\"}";
            synchronized (answers) {
                answers.add(() -> JNI.executeLoadImageCallback(json));
            }
        }
        return answer;
    }

    public String createThumbnailImage(String path, int width, int height) {
        return (String) handle(path, path, width, height);
    }

    // Sound, status, banners.

    public boolean isSoundEnabled() {
        return (Boolean) handle(true);
    }

    public void playSound(String name, String channel) {
        handle(null, name, channel);
    }

    public void playSound(String name, boolean loop, boolean interrupt) {
        handle(null, name, loop, interrupt);
    }

    public void stopSound(String name) {
        handle(null, name);
    }

    public void playMusic(String name, boolean loop, boolean crossFade) {
        handle(null, name, loop, crossFade);
    }

    public void stopMusic() {
        handle(null);
    }

    public boolean isOnline() {
        return (Boolean) handle(fixtures.boolSetting("online", true));
    }

    public double getServerTimeNow() {
        return (Double) handle(fixtures.doubleSetting("serverTime", 1735000000.0));
    }

    public void statusShow(String icon, String text, int kind, int priority, float duration) {
        handle(null, icon, text, kind, priority, duration);
    }

    public void statusDismiss() {
        handle(null);
    }

    public void showBanner(String placement) {
        handle(null, placement);
    }

    public void hideBanner() {
        handle(null);
    }

    public void prepareInterstitial() {
        handle(null);
    }

    // Tracking.

    public String getTrackingPage() {
        return (String) handle(trackingPage);
    }

    public void setTrackingPage(String page) {
        handle(null, page);
        trackingPage = page;
    }

    public void trackAction(String action, int value) {
        handle(null, action, value);
    }

    public void track(String event, int value) {
        handle(null, event, value);
    }

    public void beginPerformanceLog(String name) {
        handle(null, name);
    }

    public void completePerformanceLog(String name, String detail) {
        handle(null, name, detail);
    }

    // Feed and social.

    public boolean toggleLikeForFeedItem(String itemId) {
        liked = !liked;
        return (Boolean) handle(liked, itemId);
    }

    public boolean setLiked(String userId, String moveTimestamp, String word) {
        return (Boolean) handle(true, userId, moveTimestamp, word);
    }

    public void showFeedSharingOptions(String itemId) {
        handle(null, itemId);
    }

    // Runtime settings and experiments.

    public String getRuntimeModelStringForKey(String key) {
        return (String) handle(fixtures.setting("runtime." + key, ""), key);
    }

    public int getRuntimeModelIntForKey(String key) {
        return (Integer) handle(fixtures.intSetting("runtime." + key, 0), key);
    }

    public boolean getRuntimeModelBoolForKey(String key, boolean fallback) {
        return (Boolean) handle(fixtures.boolSetting("runtime." + key, fallback), key, fallback);
    }

    /** Writes for real: the core reads its auto-recovery files back itself. */
    public void writeDataToDiskAsync(byte[] data, String path) {
        handle(null, data, path);
        disk.write(data, path);
    }

    public void deleteFromDiskAsync(String path) {
        handle(null, path);
        disk.delete(path);
    }

    public int getExperimentVariant(String name) {
        return (Integer) handle(fixtures.intSetting("experiment." + name, 0), name);
    }

    public boolean isFollowingUser(String userId) {
        return (Boolean) handle(false, userId);
    }

    public void followUser(String userId) {
        handle(null, userId);
    }

    // Word list and solo modes (the game-specific bridge).

    // The word databases are built with the core at build time; "quill.words" names the folder
    // that holds them ("<locale>.sqlite"). Without it the fixture folder's "words/" is used.
    public String getWordListPath(String locale) {
        Path database = builtWordDatabase(locale);
        if (database == null) {
            database = fixtures.file("words", "words-" + locale, ".db");
        }
        String answer = database != null && Files.isRegularFile(database) ? database.toString() : "";
        return (String) handle(answer, locale);
    }

    private static Path builtWordDatabase(String locale) {
        String folder = System.getProperty("quill.words");
        if (folder == null || locale == null || !locale.matches("[A-Za-z_]{1,16}")) {
            return null;
        }
        return Paths.get(folder, locale + ".sqlite");
    }

    public String getWordExclusionList(String userId) {
        String answer = fixtures.text("words/exclusions", userId, ".txt");
        return (String) handle(answer == null ? "" : answer.trim(), userId);
    }

    public void setWordSeen(int wordId) {
        handle(null, wordId);
    }

    public void setWordDrawn(int wordId) {
        handle(null, wordId);
    }

    public void setWordGuessed(int wordId, boolean correct) {
        handle(null, wordId, correct);
    }

    public String getDailyGuessData() {
        return (String) handle(fixtures.text("daily", "guess", ".json"));
    }

    public String getDailyDrawData() {
        return (String) handle(fixtures.text("daily", "draw", ".json"));
    }

    public String getQueuedGuessData() {
        return (String) handle(fixtures.text("queued", "guess", ".json"));
    }

    /** The challenges are served in turn, so that "again" finds the next one. */
    public String getGuessChallengeData() {
        int count = fixtures.intSetting("challenges", 1);
        int index = Math.floorMod(challengeIndex.getAndIncrement(), Math.max(count, 1)) + 1;
        return (String) handle(fixtures.text("challenge", Integer.toString(index), ".json"));
    }

    public void completeDailyDraw() {
        handle(null);
    }

    public void completeDailyGuess(boolean won) {
        handle(null, won);
    }

    public void completeQueuedGuess(boolean won) {
        handle(null, won);
    }

    public void completeGuessChallenge(long result) {
        handle(null, result);
    }

    public String getPromotedInkPack(int index) {
        return (String) handle("", index);
    }

    public String getInksForPack(String packId) {
        String answer = fixtures.text("packs", packId, ".json");
        return (String) handle(answer == null ? "[]" : answer, packId);
    }

    public String getToolConfiguration() {
        return (String) handle(fixtures.text("tools", "configuration", ".json"));
    }
}

package com.brenk.quill.host;

import java.io.IOException;
import java.nio.channels.FileChannel;
import java.nio.channels.FileLock;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardOpenOption;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * The match server of the desktop host: a folder shared by several host processes, one per
 * device, each playing as its own user. A submitted move is kept as the server would keep it:
 * its track under {@code tracks/att/MATCH/N.bin}, the move as the core sent it under
 * {@code moves/MATCH/N.json}, the shared image beside it, and last the updated match under
 * {@code matches/MATCH.json}, which is what makes the move visible. Every file is written to a
 * temporary file in its folder and renamed over the old one, and each read-modify-write holds an
 * exclusive lock on {@code store.lock}, so readers in other processes see a match either before
 * or after a move, never in between, and two writers never lose each other's moves.
 *
 * <p>Without a folder, or for anything the folder does not hold, the answers come from the
 * fixtures, and a submitted move goes nowhere. A new store is seeded with the fixture match
 * named by the setting {@code store.match} and its players' user documents.
 */
public final class MatchStore {
    /** The system property naming the store's folder. */
    public static final String STORE_PROPERTY = "quill.store";
    /** The system property naming the user this process plays as. */
    public static final String USER_PROPERTY = "quill.user";

    // A file lock is held by the process, so threads of one JVM take turns here first.
    private static final Object PROCESS_LOCK = new Object();

    private final Fixtures fixtures;
    private final Path root;
    private final Fixtures files;
    private volatile String user;

    public MatchStore(Fixtures fixtures, Path directory, String user) {
        this.fixtures = fixtures;
        this.user = user != null ? user : fixtures.setting("currentUserId", "1001");
        if (directory == null) {
            root = null;
            files = null;
            return;
        }
        root = directory.toAbsolutePath().normalize();
        try {
            Files.createDirectories(root);
        } catch (IOException e) {
            throw new IllegalStateException("cannot make the match store " + root, e);
        }
        files = new Fixtures(root);
        seed();
    }

    /** The store the system properties name, or one answering from the fixtures alone. */
    public static MatchStore open(Fixtures fixtures) {
        String directory = System.getProperty(STORE_PROPERTY);
        return new MatchStore(fixtures, directory == null || directory.isEmpty() ? null : Paths.get(directory),
                System.getProperty(USER_PROPERTY));
    }

    public boolean isShared() {
        return root != null;
    }

    public Path root() {
        return root;
    }

    public String user() {
        return user;
    }

    /** Plays as another user from now on, as a second device would. */
    public void actAs(String userId) {
        user = userId;
    }

    public String userData(String userId) {
        String stored = files == null ? null : files.text("users", userId, ".json");
        return stored != null ? stored : fixtures.text("users", userId, ".json");
    }

    public String matchData(String matchId) {
        String stored = files == null ? null : files.text("matches", matchId, ".json");
        return stored != null ? stored : fixtures.text("matches", matchId, ".json");
    }

    public byte[] track(String key) {
        byte[] stored = files == null ? null : files.bytes("tracks", key, ".bin");
        return stored != null ? stored : fixtures.bytes("tracks", key, ".bin");
    }

    /**
     * Adds a move by the current user to the match and returns its track key, or null when the
     * store refuses it: no folder, an unknown match or one this user does not play, a move
     * that is neither "draw" nor "guess", no track. {@code shareJson} and {@code imagePath} come
     * with the hand-back that submits and shares, null otherwise.
     */
    public String submitMove(String matchId, byte[] track, String moveJson, String gameDataJson, String contextJson,
            String shareJson, String imagePath) {
        if (root == null) {
            return null;
        }
        String player = user;
        return locked(() -> {
            Map<String, Object> match = Json.object(matchData(matchId));
            Map<String, Object> move = Json.object(moveJson);
            Object type = move.get("type");
            if (!players(match).contains(player) || track == null || !("draw".equals(type) || "guess".equals(type))) {
                refuse("move by " + player + " in " + matchId);
                return null;
            }
            List<Object> moves = listMember(match, "moves");
            int moveNum = moves.size() + 1;
            String key = "att/" + matchId + "/" + moveNum;
            Path trackFile = files.file("tracks", key, ".bin");
            if (trackFile == null) {
                refuse("match id " + matchId);
                return null;
            }
            writeAtomically(trackFile, track);

            Map<String, Object> record = new LinkedHashMap<>();
            record.put("creator", player);
            record.put("attachment", key);
            record.put("move", Json.object(moveJson));
            record.put("gameData", Json.object(gameDataJson));
            record.put("context", Json.object(contextJson));
            if (shareJson != null) {
                record.put("share", Json.object(shareJson));
            }
            Path image = imagePath == null || imagePath.isEmpty() ? null : Paths.get(imagePath);
            if (image != null && Files.isRegularFile(image)) {
                Path copy = files.file("moves", matchId + "/" + moveNum, ".jpg");
                writeAtomically(copy, Files.readAllBytes(image));
                record.put("image", root.relativize(copy).toString());
            }
            writeAtomically(files.file("moves", matchId + "/" + moveNum, ".json"), utf8(Json.print(record)));

            double now = fixtures.doubleSetting("serverTime", 1735000000.0);
            Map<String, Object> data = new LinkedHashMap<>();
            data.put("type", type);
            data.put("word", word(move, Json.object(contextJson), shareJson == null ? null : Json.object(shareJson)));
            data.put("wordId", move.getOrDefault("wordId", 0L));
            data.put("timestamp", Long.toString((long) now));
            Map<String, Object> stored = new LinkedHashMap<>();
            stored.put("moveNum", (long) moveNum);
            stored.put("creator", player);
            stored.put("endsTurn", "draw".equals(type) ? 1L : 0L);
            stored.put("attachmentUrls", new ArrayList<Object>(List.of(key)));
            stored.put("data", data);
            moves.add(stored);

            match.put("moveCount", (long) moves.size());
            match.put("currentTurn", "draw".equals(type) ? opponentOf(match, player) : player);
            mergeGameData(match, gameDataJson);
            commit(matchId, match, now);
            return key;
        });
    }

    /** Replaces the members of the match's game data that the core sent; false when refused. */
    public boolean updateGameData(String matchId, String gameDataJson) {
        if (root == null) {
            return false;
        }
        String player = user;
        Boolean done = locked(() -> {
            Map<String, Object> match = Json.object(matchData(matchId));
            if (!players(match).contains(player)) {
                refuse("game data by " + player + " for " + matchId);
                return false;
            }
            mergeGameData(match, gameDataJson);
            commit(matchId, match, fixtures.doubleSetting("serverTime", 1735000000.0));
            return true;
        });
        return done != null && done;
    }

    private void commit(String matchId, Map<String, Object> match, double now) throws IOException {
        Object version = match.get("updateVersion");
        match.put("updateVersion", (version instanceof Number ? ((Number) version).longValue() : 0L) + 1);
        match.put("modTimestamp", (long) (now * 1000));
        writeAtomically(files.file("matches", matchId, ".json"), utf8(Json.print(match)));
    }

    private interface Locked<T> {
        T run() throws IOException;
    }

    private <T> T locked(Locked<T> action) {
        synchronized (PROCESS_LOCK) {
            try (FileChannel channel = FileChannel.open(root.resolve("store.lock"), StandardOpenOption.CREATE,
                    StandardOpenOption.WRITE)) {
                // Closing the channel releases the lock, also when the process dies holding it.
                FileLock lock = channel.lock();
                T result = action.run();
                lock.release();
                return result;
            } catch (IOException e) {
                System.err.println("match store: " + e.getMessage());
                return null;
            }
        }
    }

    /** The seed match and its players, unless the store has them already. */
    private void seed() {
        String matchId = fixtures.setting("store.match", "");
        if (matchId.isEmpty()) {
            return;
        }
        locked(() -> {
            String match = fixtures.text("matches", matchId, ".json");
            Path target = files.file("matches", matchId, ".json");
            if (match == null || target == null) {
                return null;
            }
            if (!Files.exists(target)) {
                writeAtomically(target, utf8(match));
            }
            for (String player : players(Json.object(match))) {
                String document = fixtures.text("users", player, ".json");
                Path file = files.file("users", player, ".json");
                if (document != null && file != null && !Files.exists(file)) {
                    writeAtomically(file, utf8(document));
                }
            }
            return null;
        });
    }

    // Under the store's lock no two writers meet, so the writer's one temporary name is enough.
    private static void writeAtomically(Path target, byte[] bytes) throws IOException {
        Files.createDirectories(target.getParent());
        AtomicDiskWriter.replace(target, bytes);
    }

    private static byte[] utf8(String text) {
        return text.getBytes(StandardCharsets.UTF_8);
    }

    private static void refuse(String what) {
        System.err.println("match store: refused " + what);
    }

    @SuppressWarnings("unchecked")
    private static List<Object> listMember(Map<String, Object> object, String name) {
        Object value = object.get(name);
        if (!(value instanceof List)) {
            value = new ArrayList<>();
            object.put(name, value);
        }
        return (List<Object>) value;
    }

    private static List<String> players(Map<String, Object> match) {
        List<String> players = new ArrayList<>();
        Object ids = match.get("playerIds");
        if (ids instanceof List) {
            for (Object id : (List<?>) ids) {
                if (id instanceof String) {
                    players.add((String) id);
                }
            }
        }
        return players;
    }

    private static String opponentOf(Map<String, Object> match, String player) {
        return players(match).stream().filter(id -> !id.equals(player)).findFirst().orElse(player);
    }

    /** The word a move names: its own, the guess context's, or the shared drawing's. */
    @SafeVarargs
    private static String word(Map<String, Object>... sources) {
        for (Map<String, Object> source : sources) {
            Object word = source == null ? null : source.get("word");
            if (word instanceof String && !((String) word).isEmpty()) {
                return (String) word;
            }
        }
        return "";
    }

    @SuppressWarnings("unchecked")
    private static void mergeGameData(Map<String, Object> match, String gameDataJson) {
        Object data = match.get("data");
        if (!(data instanceof Map)) {
            data = new LinkedHashMap<String, Object>();
            match.put("data", data);
        }
        ((Map<String, Object>) data).putAll(Json.object(gameDataJson));
    }
}

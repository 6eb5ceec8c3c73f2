package com.brenk.quill.test;

import com.brenk.quill.host.Fixtures;
import com.brenk.quill.host.HostActivity;
import com.brenk.quill.host.Json;
import com.brenk.quill.host.MatchStore;

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.Map;
import java.util.concurrent.atomic.AtomicReference;
import java.util.stream.Stream;

/**
 * The host's match store shared by several processes: a move one device submits is what the
 * other device's getMatchData and getTrack answer; two processes writing at once lose nothing;
 * a reader never sees a half-written match or a match naming a track not yet written, even
 * when a writer is killed in the middle; moves the store must not take change nothing.
 */
public final class MatchStoreTest {
    private static final String MATCH = "m700";

    private MatchStoreTest() {
    }

    private static Process device(Path store, String user, String... command) throws IOException {
        List<String> line = new ArrayList<>(List.of(Paths.get(System.getProperty("java.home"), "bin", "java").toString(),
                "-cp", System.getProperty("java.class.path"), "-Dquill.fixtures=" + Check.fixtures(),
                "-D" + MatchStore.STORE_PROPERTY + "=" + store, "-D" + MatchStore.USER_PROPERTY + "=" + user,
                StoreDevice.class.getName()));
        line.addAll(Arrays.asList(command));
        return new ProcessBuilder(line).redirectError(ProcessBuilder.Redirect.INHERIT).start();
    }

    private static List<String> output(Process process) throws Exception {
        List<String> lines = new ArrayList<>();
        try (BufferedReader in = new BufferedReader(new InputStreamReader(process.getInputStream(),
                StandardCharsets.UTF_8))) {
            for (String line = in.readLine(); line != null; line = in.readLine()) {
                lines.add(line);
            }
        }
        Check.equal(0, process.waitFor(), "a device process ends well");
        return lines;
    }

    private static List<String> run(Path store, String user, String... command) throws Exception {
        return output(device(store, user, command));
    }

    @SuppressWarnings("unchecked")
    private static List<Map<String, Object>> moves(Map<String, Object> match) {
        return (List<Map<String, Object>>) (List<?>) match.get("moves");
    }

    @SuppressWarnings("unchecked")
    private static Map<String, Object> data(Map<String, Object> object) {
        return (Map<String, Object>) object.get("data");
    }

    private static String attachment(Map<String, Object> move) {
        return (String) ((List<?>) move.get("attachmentUrls")).get(0);
    }

    private static Map<String, Object> match(MatchStore store) {
        return Json.object(store.matchData(MATCH));
    }

    /** Device A draws in this process, device B reads and guesses in another. */
    private static void twoDevices(Fixtures fixtures, Path root) throws Exception {
        System.setProperty(MatchStore.STORE_PROPERTY, root.toString());
        System.setProperty(MatchStore.USER_PROPERTY, "1001");
        HostActivity deviceA = new HostActivity(fixtures);
        Check.equal("1001", deviceA.getCurrentUserId(), "device A plays as the user quill.user names");
        Check.equal(fixtures.text("matches", MATCH, ".json"), deviceA.getMatchData(MATCH), "the store starts with the new match");
        Check.isTrue(Files.isRegularFile(root.resolve("users/1001.json")) && Files.isRegularFile(root.resolve("users/1002.json")),
                "the store starts with both players");

        byte[] drawing = StoreDevice.track("1001", 0, 5000);
        deviceA.returnToSubmitAndShareMove(MATCH, drawing, "/nonexistent.jpg", "{\"type\":\"draw\",\"wordId\":10}",
                StoreDevice.DRAW_GAME_DATA, "{\"word\":\"FLOWERS\",\"interestingness\":\"12\"}", true);
        Check.equal(List.of("turn 1002", "move 1 1001 draw FLOWERS " + StoreDevice.digest(drawing)),
                run(root, "1002", "show", MATCH), "device B reads A's drawing, with the word A shared");

        run(root, "1002", "guess", MATCH, "FLOWERS");
        Map<String, Object> match = Json.object(deviceA.getMatchData(MATCH));
        List<Map<String, Object>> moves = moves(match);
        Check.equal(2, moves.size(), "device A reads B's guess");
        Map<String, Object> guess = moves.get(1);
        Check.equal(List.of(2L, "1002", 0L, "att/m700/2"), List.of(guess.get("moveNum"), guess.get("creator"),
                guess.get("endsTurn"), attachment(guess)), "the guess as a move of the match");
        Check.equal(List.of("guess", "FLOWERS", 10L, "1735000000"), List.of(data(guess).get("type"), data(guess).get("word"),
                data(guess).get("wordId"), data(guess).get("timestamp")), "the guess's data: the word from its context");
        Check.equal(StoreDevice.digest(StoreDevice.track("1002", 0, 300)), StoreDevice.digest(deviceA.getTrack("att/m700/2")),
                "device A gets B's guessing track");
        Check.equal(List.of(2L, "1002", 2L, 1L, true), List.of(match.get("moveCount"), match.get("currentTurn"),
                data(match).get("currentStreak"), data(match).get("playbackSeen"), data(match).get("guessComplete")),
                "the match after the guess: the guesser draws next, with the game data the guess sent");
        Check.equal(false, data(match).get("isTutorial"), "game data without isTutorial keeps the match's");
        Check.equal(2L, match.get("updateVersion"), "every move is a new version");

        deviceA.updateGameData(MATCH, "{\"playbackSeen\":0}");
        Check.equal(0L, data(Json.object(deviceA.getMatchData(MATCH))).get("playbackSeen"), "updateGameData is kept");
        Check.equal(3L, Json.object(deviceA.getMatchData(MATCH)).get("updateVersion"), "and makes a new version");
    }

    /**
     * Two processes submit at once while this one reads: every read is a whole match whose
     * tracks are all there, and in the end every move of both is in, numbered in turn, each
     * with the track its device wrote.
     */
    private static void concurrentWriters(MatchStore store) throws Exception {
        int before = moves(match(store)).size();
        int count = 40;
        int size = 20000;
        Process first = device(store.root(), "1001", "submit", MATCH, "draw", Integer.toString(count), Integer.toString(size));
        Process second = device(store.root(), "1002", "submit", MATCH, "guess", Integer.toString(count), Integer.toString(size));
        AtomicReference<String> torn = new AtomicReference<>();
        Thread reader = new Thread(() -> {
            int seen = before;
            while (seen < before + 2 * count && torn.get() == null) {
                try {
                    @SuppressWarnings("unchecked")
                    Map<String, Object> read = (Map<String, Object>) Json.parse(store.matchData(MATCH));
                    List<Map<String, Object>> moves = moves(read);
                    if (moves.size() < seen) {
                        torn.set("the moves went back from " + seen);
                    }
                    for (Map<String, Object> move : moves.subList(before, moves.size())) {
                        byte[] track = store.track(attachment(move));
                        if (track == null || track.length != size) {
                            torn.set("move " + move.get("moveNum") + " names a track not fully written");
                        }
                    }
                    seen = Math.max(seen, moves.size());
                } catch (RuntimeException e) {
                    torn.set("a read match does not parse: " + e.getMessage());
                }
            }
        });
        reader.start();
        output(first);
        output(second);
        reader.join(60000);
        Check.equal(null, torn.get(), "a reader sees whole matches only");

        List<Map<String, Object>> moves = moves(match(store));
        Check.equal(before + 2 * count, moves.size(), "no move of either writer is lost");
        Check.equal((long) moves.size(), match(store).get("moveCount"), "moveCount counts the moves");
        int[] next = {0, 0};
        boolean numbered = true;
        boolean intact = true;
        for (int i = before; i < moves.size(); i++) {
            Map<String, Object> move = moves.get(i);
            numbered &= Long.valueOf(i + 1).equals(move.get("moveNum")) && ("att/m700/" + (i + 1)).equals(attachment(move));
            String creator = (String) move.get("creator");
            int index = next[creator.equals("1001") ? 0 : 1]++;
            intact &= Arrays.equals(StoreDevice.track(creator, index, size), store.track(attachment(move)));
        }
        Check.isTrue(numbered, "moves are numbered in the order they were taken, each with its own attachment");
        Check.isTrue(intact, "every attachment holds the track its device wrote, in that device's order");
        Check.equal(List.of(count, count), List.of(next[0], next[1]), "each writer's moves are all in");
    }

    /** A writer killed while it writes leaves the last whole match and a store others can write. */
    private static void killedWriter(MatchStore store) throws Exception {
        int size = 1 << 20;
        int before = moves(match(store)).size();
        Process writer = device(store.root(), "1002", "submit", MATCH, "draw", "-1", Integer.toString(size));
        try (BufferedReader in = new BufferedReader(new InputStreamReader(writer.getInputStream(), StandardCharsets.UTF_8))) {
            for (int committed = 0; committed < 3; committed++) {
                Check.isTrue(in.readLine() != null, "the writer commits moves");
            }
            writer.destroyForcibly();
            writer.waitFor();
        }
        List<Map<String, Object>> moves = moves(match(store));
        Check.isTrue(moves.size() >= before + 3, "the match is whole after the kill, with the moves committed");
        boolean whole = true;
        for (int i = before; i < moves.size(); i++) {
            whole &= Arrays.equals(StoreDevice.track("1002", i - before, size), store.track(attachment(moves.get(i))));
        }
        Check.isTrue(whole, "every track the match names is there and whole");
        store.actAs("1001");
        String key = store.submitMove(MATCH, new byte[] {1, 2, 3}, "{\"type\":\"draw\",\"wordId\":3}", "{}", "", null, null);
        Check.equal("att/m700/" + (moves.size() + 1), key, "the next move goes in after the killed writer's lock is gone");
        Check.equal(moves.size() + 1, moves(match(store)).size(), "and is kept");
    }

    /** Moves the store does not take leave the match as it was. */
    private static void refused(MatchStore store) {
        String draw = "{\"type\":\"draw\",\"wordId\":3}";
        Object[][] rows = {
            // user, match, move, track, why
            {"1003", MATCH, draw, new byte[1], "a user who does not play the match"},
            {"1001", MATCH, "{\"type\":\"pass\",\"wordId\":3}", new byte[1], "a move that is neither draw nor guess"},
            {"1001", MATCH, "not json", new byte[1], "a move that is not JSON"},
            {"1001", MATCH, draw, null, "a move without a track"},
            {"1001", "m999", draw, new byte[1], "a match nobody has"},
            {"1001", "../m700", draw, new byte[1], "a match id that leaves the store"},
        };
        String before = store.matchData(MATCH);
        for (Object[] row : rows) {
            store.actAs((String) row[0]);
            Check.equal(null, store.submitMove((String) row[1], (byte[]) row[3], (String) row[2], "{}", "", null, null),
                    "refused: " + row[4]);
        }
        store.actAs("1003");
        Check.isTrue(!store.updateGameData(MATCH, "{\"playbackSeen\":1}"), "refused: game data by a user who does not play");
        Check.equal(before, store.matchData(MATCH), "the match is as it was");
        Check.isTrue(!Files.exists(store.root().resolve("matches/m999.json")), "no match is made by a refused move");
    }

    public static void main(String[] args) throws Exception {
        Fixtures fixtures = new Fixtures(Check.fixtures());
        MatchStore alone = new MatchStore(fixtures, null, null);
        Check.equal(fixtures.text("matches", "m200", ".json"), alone.matchData("m200"), "without a folder: the fixtures");
        Check.equal(null, alone.submitMove("m200", new byte[1], "{\"type\":\"draw\"}", "{}", "", null, null),
                "without a folder a move goes nowhere");

        Path root = Files.createTempDirectory("quill-store");
        try {
            twoDevices(fixtures, root);
            MatchStore store = new MatchStore(fixtures, root, "1001");
            Check.equal(3L, match(store).get("updateVersion"), "opening the store again keeps its match");
            Check.equal(fixtures.text("matches", "m200", ".json"), store.matchData("m200"),
                    "matches the store does not hold come from the fixtures");
            concurrentWriters(store);
            killedWriter(store);
            refused(store);
        } finally {
            try (Stream<Path> files = Files.walk(root)) {
                files.sorted(Comparator.reverseOrder()).forEach(path -> path.toFile().delete());
            }
        }
        Check.done("MatchStoreTest");
    }
}

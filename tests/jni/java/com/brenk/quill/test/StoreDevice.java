package com.brenk.quill.test;

import com.brenk.quill.host.Fixtures;
import com.brenk.quill.host.HostActivity;
import com.brenk.quill.host.Json;

import java.security.MessageDigest;
import java.util.HexFormat;
import java.util.List;
import java.util.Map;

/**
 * One device of MatchStoreTest in a process of its own, playing as the user and in the store
 * that the properties quill.user and quill.store name, through the host activity's calls:
 * <ul>
 * <li>{@code show MATCH}: prints "turn USER" and one line "move NUM CREATOR TYPE WORD DIGEST" a
 * move, DIGEST being the SHA-256 of the track getTrack answers;</li>
 * <li>{@code submit MATCH TYPE COUNT SIZE}: submits COUNT moves whose tracks are
 * {@link #track}(user, i, SIZE), printing "committed I" after each;</li>
 * <li>{@code guess MATCH WORD}: submits one guess of WORD with the game data a guess sends.</li>
 * </ul>
 */
public final class StoreDevice {
    private StoreDevice() {
    }

    /** The track bytes of a device's i-th move: its user and index, then a pattern of both. */
    static byte[] track(String user, int index, int size) {
        byte[] bytes = new byte[size];
        byte[] head = (user + ":" + index + ":").getBytes(java.nio.charset.StandardCharsets.US_ASCII);
        for (int i = 0; i < size; i++) {
            bytes[i] = i < head.length ? head[i] : (byte) (i * 31 + index * 7 + user.hashCode());
        }
        return bytes;
    }

    static String digest(byte[] bytes) throws Exception {
        return bytes == null ? "null" : HexFormat.of().formatHex(MessageDigest.getInstance("SHA-256").digest(bytes));
    }

    static final String DRAW_GAME_DATA =
            "{\"lastStreak\":1,\"currentStreak\":1,\"playbackSeen\":0,\"guessComplete\":false,\"locale\":\"en\"}";
    static final String GUESS_GAME_DATA =
            "{\"lastStreak\":1,\"currentStreak\":2,\"playbackSeen\":1,\"guessComplete\":true,\"locale\":\"en\"}";

    public static void main(String[] args) throws Exception {
        HostActivity device = new HostActivity(new Fixtures(Check.fixtures()));
        String user = device.getCurrentUserId();
        String match = args[1];
        switch (args[0]) {
            case "show": {
                Map<String, Object> data = Json.object(device.getMatchData(match));
                System.out.println("turn " + data.get("currentTurn"));
                for (Object element : (List<?>) data.get("moves")) {
                    Map<?, ?> move = (Map<?, ?>) element;
                    Map<?, ?> moveData = (Map<?, ?>) move.get("data");
                    String key = (String) ((List<?>) move.get("attachmentUrls")).get(0);
                    System.out.println("move " + move.get("moveNum") + " " + move.get("creator") + " "
                            + moveData.get("type") + " " + moveData.get("word") + " " + digest(device.getTrack(key)));
                }
                break;
            }
            case "submit": {
                String type = args[2];
                int count = Integer.parseInt(args[3]);
                int size = Integer.parseInt(args[4]);
                for (int i = 0; count < 0 || i < count; i++) {
                    device.submitMove(match, track(user, i, size), "{\"type\":\"" + type + "\",\"wordId\":10}",
                            DRAW_GAME_DATA, "", "", "draw".equals(type));
                    System.out.println("committed " + i);
                }
                break;
            }
            case "guess":
                device.submitMove(match, track(user, 0, 300), "{\"type\":\"guess\",\"wordId\":10}", GUESS_GAME_DATA, "",
                        "{\"word\":\"" + args[2] + "\",\"opponentId\":\"1001\",\"skipFreeDrawOnFailure\":true}", false);
                break;
            default:
                throw new IllegalArgumentException("unknown command " + args[0]);
        }
    }
}

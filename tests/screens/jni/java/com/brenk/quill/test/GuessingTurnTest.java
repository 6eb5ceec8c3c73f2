package com.brenk.quill.test;

import com.brenk.quill.host.HostActivity;

import java.util.List;

/**
 * A match guess in the desktop host as a player plays it, at one window size (property
 * quill.size): match m200 routed, the opponent's drawing (host/fixtures/tracks/att/m200/3.bin)
 * played back, the information view tapped away, the rack shuffled, two letters placed and
 * recalled, a letter bought with the star, then FLOWERS spelled tile by tile with taps through
 * the renderer's touch natives.
 * The host must receive one move with the guessing track of exactly those actions, and the
 * solved rack is photographed (property quill.screenshots).
 */
public final class GuessingTurnTest {
    private static final String WORD = "FLOWERS";
    private static final int GUESSING = 11;

    private GuessingTurnTest() {
    }

    private static int count(String text, String what) {
        return GuessingDriver.count(text, what);
    }

    public static void main(String[] args) throws Exception {
        GuessingDriver host = new GuessingDriver();
        host.createSurface();
        host.frames(0.3);

        host.show("match/m200", GUESSING);
        host.frames(0.3);
        String dealt = GuessingProbe.rack();
        Check.isTrue(dealt.startsWith("_______|") && dealt.length() == 8 + 13, "seven empty slots over 13 tiles: " + dealt);

        host.tapInformation();
        host.tapButton("shuffle");
        host.place('F');
        host.place('L');
        Check.isTrue(GuessingProbe.rack().startsWith("FL_____|"), "two letters in the slots: " + GuessingProbe.rack());
        host.tapButton("recall");
        Check.isTrue(GuessingProbe.rack().startsWith("_______|"), "recalled: " + GuessingProbe.rack());
        Check.isTrue(count(GuessingProbe.rack(), "_") == 7, "the recalled letters are back on the rack: " + GuessingProbe.rack());
        // A paid letter: the host charges the reveal, a letter flies to its slot and is locked.
        host.tapButton("star");
        host.frames(1.0);
        String revealed = GuessingProbe.rack();
        Check.isTrue(revealed.contains("*") && count(revealed.substring(0, revealed.indexOf('|')), "_") == 6,
                "one letter revealed and locked in its slot: " + revealed);
        Check.isTrue(host.called("acquireProduct", a -> "reveal_1".equals(a.get(0))), "the first reveal bought");
        host.spell(WORD);
        host.frames(2.0);
        Check.isTrue(GuessingProbe.rack().replace("*", "").startsWith(WORD + "|"), "the word spelled: " + GuessingProbe.rack());

        List<HostActivity.Call> moves = host.calls("submitMove");
        Check.isTrue(moves.size() == 1, "one move submitted, not " + moves.size());
        if (!moves.isEmpty()) {
            List<Object> move = moves.get(0).arguments;
            Check.equal("m200", move.get(0), "the move is m200's");
            Check.equal("{\"type\":\"guess\",\"wordId\":10}", move.get(2), "the move");
            String track = GuessingProbe.describeGuessTrack((byte[]) move.get(1));
            Check.isTrue(track.startsWith("tiles=" + dealt.substring(8)), "the track keeps the dealt rack: " + track);
            Check.isTrue(count(track, "Shuffle") == 1 && count(track, "Recall") == 1, "one shuffle, one recall:\n" + track);
            Check.isTrue(count(track, "Move Tiles") == 9 && count(track, "Lock Letter") == 1,
                    "nine tile moves and one locked letter:\n" + track);
            Check.isTrue(track.strip().endsWith("Win"), "the right answer ends the track:\n" + track);
        }
        host.photograph("guessing-solved");

        host.close();
        Check.done("GuessingTurnTest " + host.size, "the word was guessed and the move submitted");
    }
}

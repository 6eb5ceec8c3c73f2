package com.brenk.quill.test;

import com.brenk.quill.host.HostActivity;

import java.util.List;

/**
 * The daily guess, the queued guess and the guess challenge in the desktop host as a player plays
 * them, at one window size (property quill.size), each from its game URL to the hand-back: the
 * intro's start pressed, the drawing of its fixture (host/fixtures/tracks/daily, queue, challenge)
 * played, then the word spelled with taps, or the pass confirmed. The host must hear the outcome
 * once, grant the reward and be handed the player back with the interstitial; the challenge plays
 * a second round through "again". The completion layers are photographed (property quill.screenshots).
 */
public final class SoloGuessTurnTest {
    private static final int DAILY_GUESS = 16;
    private static final int QUEUED_GUESS = 17;
    private static final int GUESS_CHALLENGE = 18;
    private static GuessingDriver host;
    // The calls of the host before the round under test.
    private static int seen;

    private SoloGuessTurnTest() {
    }

    private static void route(String url, int screen) throws InterruptedException {
        seen = host.activity.calls().size();
        host.show(url, screen);
        host.frames(0.5);
    }

    private static List<HostActivity.Call> callsOf(String name) {
        List<HostActivity.Call> all = host.activity.calls();
        return all.subList(seen, all.size()).stream().filter(c -> c.name.equals(name)).toList();
    }

    private static void expectOnce(String name, Object... arguments) {
        List<HostActivity.Call> calls = callsOf(name);
        Check.equal(1, calls.size(), "one " + name);
        if (calls.size() == 1) {
            Check.equal(List.of(arguments), calls.get(0).arguments, name + "'s arguments");
        }
    }

    private static void photograph(String name) throws InterruptedException {
        host.frames(0.6);
        host.photograph(name);
    }

    // The results are up: continue hands the player back with the interstitial.
    private static void leave() throws InterruptedException {
        host.tapButton("continue");
        host.frames(0.3);
        expectOnce("returnToMenuAndShowInterstitial", "dailyguess");
    }

    public static void main(String[] args) throws Exception {
        host = new GuessingDriver();
        host.createSurface();
        host.frames(0.3);

        // The daily guess, streak 4: BANANA spelled wins the reward of day 5.
        route("dailyguess", DAILY_GUESS);
        expectOnce("getTrack", "daily/2024-12-23");
        host.tapButton("start");
        // The information view: its tap lets the drawing play.
        host.tapInformation();
        host.spell("BANANA");
        host.frames(4.5);
        expectOnce("completeDailyGuess", true);
        List<HostActivity.Call> grants = callsOf("grantCurrentUserCurrency");
        Check.isTrue(grants.size() == 1 && grants.get(0).arguments.get(0).equals("soft")
                && grants.get(0).arguments.get(2).equals("daily_guess/BANANA/4"), "the day's reward granted: " + grants);
        photograph("dailyguess-won");
        leave();

        // The queued guess given up: no reward.
        route("queuedguess", QUEUED_GUESS);
        expectOnce("getTrack", "queue/7");
        host.tapButton("start");
        host.tapInformation();
        host.tapButton("pass");
        host.frames(1.0);
        expectOnce("completeQueuedGuess", false);
        Check.isTrue(callsOf("grantCurrentUserCurrency").isEmpty(), "nothing granted for a pass");
        photograph("queuedguess-lost");
        leave();

        // The countdown challenge, streak 4: SUN spelled reports 5; "again" plays the streak
        // challenge at once, whose CAT reports 2.
        route("guesschallenge", GUESS_CHALLENGE);
        expectOnce("getTrack", "challenge/1");
        host.tapButton("start");
        host.tapButton("start");
        host.frames(1.2);
        host.spell("SUN");
        host.frames(4.5);
        expectOnce("completeGuessChallenge", 5L);
        Check.isTrue(callsOf("grantCurrentUserCurrency").isEmpty(), "a challenge grants nothing itself");
        photograph("challenge-won");
        seen = host.activity.calls().size();
        host.tapButton("again");
        host.frames(1.0);
        Check.equal(GUESS_CHALLENGE, ScreenProbe.settledScreenId(), "the next round on the challenge screen");
        expectOnce("getTrack", "challenge/2");
        host.spell("CAT");
        host.frames(4.5);
        expectOnce("completeGuessChallenge", 2L);
        leave();

        host.close();
        Check.done("SoloGuessTurnTest " + host.size, "the daily, queued and challenge guesses went back to the host");
    }
}

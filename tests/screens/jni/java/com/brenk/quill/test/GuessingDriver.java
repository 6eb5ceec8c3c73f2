package com.brenk.quill.test;

/**
 * The screen driver with the guessing rack of GuessingProbe (libquillguessprobe.so): letters
 * placed by tapping a rack tile that holds them, so a letter missing from the rack is a failed
 * check rather than a tap somewhere else.
 */
final class GuessingDriver extends ScreenDriver {
    GuessingDriver() {
        super("quillguessprobe");
    }

    /** How often `what` stands in `text`. */
    static int count(String text, String what) {
        int n = 0;
        for (int at = text.indexOf(what); at >= 0; at = text.indexOf(what, at + 1)) {
            n++;
        }
        return n;
    }

    // The position of a rack tile (below the slots) holding `letter`; -1 when none does. The
    // listing marks a locked letter with "*", which takes no position.
    private static int rackPositionOf(char letter) {
        String rack = GuessingProbe.rack();
        int bar = rack.indexOf('|');
        int slots = bar - count(rack.substring(0, bar), "*");
        int index = rack.indexOf(letter, bar + 1);
        return index < 0 ? -1 : slots + (index - bar - 1);
    }

    /** What slot `slot` holds: its letter, or '_' when empty. */
    static char slotLetter(int slot) {
        String slots = GuessingProbe.rack();
        slots = slots.substring(0, slots.indexOf('|')).replace("*", "");
        return slots.charAt(slot);
    }

    /** A tap on a rack tile holding `letter`, which sends it to the first empty slot. */
    void place(char letter) throws InterruptedException {
        int position = rackPositionOf(letter);
        Check.isTrue(position >= 0, "a tile " + letter + " on the rack " + GuessingProbe.rack());
        if (position >= 0) {
            tap(GuessingProbe.positionInView(position), "the rack's " + letter);
        }
    }

    /** `word` spelled into the slots still empty, slot by slot. */
    void spell(String word) throws InterruptedException {
        for (int slot = 0; slot < word.length(); ++slot) {
            if (slotLetter(slot) == '_') {
                place(word.charAt(slot));
            }
        }
    }

    /** A tap on the guessing screen's button `name` (see GuessingProbe.buttonInView). */
    void tapButton(String name) throws InterruptedException {
        tap(GuessingProbe.buttonInView(name), "the " + name + " button");
    }

    /** A tap on the information view over the canvas, which starts the guess and the drawing. */
    void tapInformation() throws InterruptedException {
        tap(new float[] {width / 2f, height / 3f}, "the information view");
    }
}

package com.brenk.quill.host;

import java.io.IOException;
import java.io.Reader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Collections;
import java.util.Properties;
import java.util.Set;
import java.util.TreeSet;

/**
 * The host's texts for {@code getLocalizedString} and the format calls, read from a UTF-8
 * properties file whose keys are {@code <table>.<key>} ({@code Game.NEW_WORDS}). A placeholder
 * {@code {name}} in a text is replaced by the value given for that name. A key the table does
 * not have answers {@code <table>:<key>}, so a missing text stands out on screen, and is
 * remembered in {@link #missing()} for the tests that check every key the core asks for.
 */
public final class StringTable {
    private final Properties texts = new Properties();
    private final Set<String> missing = Collections.synchronizedSet(new TreeSet<>());

    public StringTable(Path file) {
        if (Files.isRegularFile(file)) {
            try (Reader reader = Files.newBufferedReader(file, StandardCharsets.UTF_8)) {
                texts.load(reader);
            } catch (IOException e) {
                throw new IllegalStateException("cannot read the string table " + file, e);
            }
        }
    }

    public boolean has(String table, String key) {
        return texts.containsKey(table + "." + key);
    }

    public String text(String table, String key) {
        String text = texts.getProperty(table + "." + key);
        if (text == null) {
            missing.add(table + "." + key);
            return table + ":" + key;
        }
        return text;
    }

    /** The text of the key with each {@code {name}} of the (name, value) pairs filled in. */
    public String format(String table, String key, Object... namesAndValues) {
        String text = text(table, key);
        for (int i = 0; i + 1 < namesAndValues.length; i += 2) {
            text = text.replace("{" + namesAndValues[i] + "}", String.valueOf(namesAndValues[i + 1]));
        }
        return text;
    }

    /** The keys asked for that the table lacks, as {@code <table>.<key>}. */
    public Set<String> missing() {
        synchronized (missing) {
            return new TreeSet<>(missing);
        }
    }
}

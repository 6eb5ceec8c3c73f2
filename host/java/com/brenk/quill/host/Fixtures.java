package com.brenk.quill.host;

import java.io.IOException;
import java.io.InputStream;
import java.io.Reader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Map;
import java.util.Properties;
import java.util.concurrent.ConcurrentHashMap;
import java.util.regex.Pattern;

/**
 * The host's data, read from a fixture directory (see host/fixtures/README.md). Keys that come
 * from the core name files only through {@link #file}, which accepts nothing outside the
 * directory. A missing file reads as null; callers turn that into their neutral answer.
 */
public final class Fixtures {
    private static final Pattern SAFE_KEY = Pattern.compile("[A-Za-z0-9_.\\-]+(/[A-Za-z0-9_.\\-]+)*");

    private final Path root;
    private final Properties state = new Properties();
    private final Map<String, String> userProperties = new ConcurrentHashMap<>();
    private final Map<String, String> inventory = new ConcurrentHashMap<>();

    public Fixtures(Path root) {
        this.root = root.toAbsolutePath().normalize();
        Path properties = this.root.resolve("host.properties");
        if (Files.isRegularFile(properties)) {
            try (Reader reader = Files.newBufferedReader(properties, StandardCharsets.UTF_8)) {
                state.load(reader);
            } catch (IOException e) {
                throw new IllegalStateException("unreadable " + properties, e);
            }
        }
        for (String name : state.stringPropertyNames()) {
            if (name.startsWith("property.")) {
                userProperties.put(name.substring("property.".length()), state.getProperty(name));
            }
        }
    }

    public Path root() {
        return root;
    }

    /** The file a key names under {@code folder}, or null when the key could leave the directory. */
    public Path file(String folder, String key, String suffix) {
        if (key == null || !SAFE_KEY.matcher(key).matches() || key.contains("..")) {
            return null;
        }
        Path path = root.resolve(folder).resolve(key + suffix).normalize();
        return path.startsWith(root) ? path : null;
    }

    public String text(String folder, String key, String suffix) {
        byte[] bytes = bytes(folder, key, suffix);
        return bytes == null ? null : new String(bytes, StandardCharsets.UTF_8);
    }

    public byte[] bytes(String folder, String key, String suffix) {
        Path path = file(folder, key, suffix);
        if (path == null || !Files.isRegularFile(path)) {
            return null;
        }
        try (InputStream in = Files.newInputStream(path)) {
            return in.readAllBytes();
        } catch (IOException e) {
            return null;
        }
    }

    public String setting(String key, String fallback) {
        return state.getProperty(key, fallback);
    }

    public int intSetting(String key, int fallback) {
        String value = state.getProperty(key);
        return value == null ? fallback : Integer.parseInt(value.trim());
    }

    public double doubleSetting(String key, double fallback) {
        String value = state.getProperty(key);
        return value == null ? fallback : Double.parseDouble(value.trim());
    }

    public boolean boolSetting(String key, boolean fallback) {
        String value = state.getProperty(key);
        return value == null ? fallback : Boolean.parseBoolean(value.trim());
    }

    /** User properties, keyed "userId.key"; the set, increment and maximize calls change them. */
    public Map<String, String> userProperties() {
        return userProperties;
    }

    /** The inventory answer for (type, category), with whatever was acquired since. */
    public String inventory(int type, int category) {
        String key = type + "_" + category;
        return inventory.computeIfAbsent(key, k -> {
            String text = text("inventory", k, ".json");
            return text == null ? "[]" : text.trim();
        });
    }

    /**
     * Adds what acquiring {@code productKey} brings: host.properties names the inventory it goes
     * to ("acquire.KEY=TYPE_CATEGORY") and shop/acquire/KEY.json holds the items.
     */
    public void acquire(String productKey) {
        String target = state.getProperty("acquire." + productKey);
        String added = text("shop/acquire", productKey, ".json");
        if (target == null || added == null) {
            return;
        }
        String key = target.trim();
        String base = inventory(Integer.parseInt(key.substring(0, key.indexOf('_', 1))),
                Integer.parseInt(key.substring(key.indexOf('_', 1) + 1)));
        inventory.put(key, appendArray(base, added.trim()));
    }

    static String appendArray(String array, String more) {
        String head = array.substring(0, array.lastIndexOf(']')).trim();
        String tail = more.substring(more.indexOf('[') + 1, more.lastIndexOf(']')).trim();
        if (tail.isEmpty()) {
            return array;
        }
        return head + (head.endsWith("[") ? "" : ",") + tail + "]";
    }
}

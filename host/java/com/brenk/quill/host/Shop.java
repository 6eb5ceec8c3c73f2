package com.brenk.quill.host;

import java.io.IOException;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/**
 * The player's purse and purchases in the desktop host. Balances start from host.properties
 * ("balance.KIND") and change with every grant, deduction and purchase. A product with an
 * acquirePrice in the catalogue (shop/products/) costs its soft price, or else its hard price,
 * and can be acquired while that balance covers it; acquiring it takes the price and adds what it
 * brings to the inventory (see Fixtures#acquire) before the call returns, so the game sees it at
 * once. A purchase the player cannot afford changes nothing. "canAcquire.KEY" overrides the answer.
 */
public final class Shop {
    private final Fixtures fixtures;
    private final Map<String, Integer> balances = new ConcurrentHashMap<>();
    private Map<String, Price> prices;

    private record Price(String kind, int amount) {
    }

    public Shop(Fixtures fixtures) {
        this.fixtures = fixtures;
    }

    public int balance(String kind) {
        return balances.computeIfAbsent(kind, k -> fixtures.intSetting("balance." + k, 0));
    }

    public int grant(String kind, int amount) {
        int now = balance(kind) + Math.max(0, amount);
        balances.put(kind, now);
        return now;
    }

    public int deduct(String kind, int amount) {
        int left = balance(kind) - Math.max(0, amount);
        balances.put(kind, left);
        return left;
    }

    public boolean canAcquire(String productKey) {
        String forced = fixtures.setting("canAcquire." + productKey, null);
        if (forced != null) {
            return Boolean.parseBoolean(forced.trim());
        }
        Price price = prices().get(productKey);
        return price == null || balance(price.kind) >= price.amount;
    }

    /** Takes the price and grants the product; false (and nothing changed) when refused. */
    public boolean acquire(String productKey) {
        if (!canAcquire(productKey)) {
            return false;
        }
        Price price = prices().get(productKey);
        if (price != null) {
            deduct(price.kind, price.amount);
        }
        fixtures.acquire(productKey);
        return true;
    }

    private synchronized Map<String, Price> prices() {
        if (prices == null) {
            prices = readPrices(fixtures.root().resolve("shop").resolve("products"));
        }
        return prices;
    }

    @SuppressWarnings("unchecked")
    private static Map<String, Price> readPrices(Path folder) {
        Map<String, Price> found = new HashMap<>();
        if (!Files.isDirectory(folder)) {
            return found;
        }
        try (DirectoryStream<Path> files = Files.newDirectoryStream(folder, "*.json")) {
            for (Path file : files) {
                Object list = Json.parse(Files.readString(file));
                if (!(list instanceof List)) {
                    continue;
                }
                for (Object entry : (List<Object>) list) {
                    if (!(entry instanceof Map)) {
                        continue;
                    }
                    Map<String, Object> product = (Map<String, Object>) entry;
                    Object price = product.get("acquirePrice");
                    if (product.get("key") instanceof String key && price instanceof Map) {
                        int soft = amount(((Map<String, Object>) price).get("soft"));
                        int hard = amount(((Map<String, Object>) price).get("hard"));
                        if (soft > 0 || hard > 0) {
                            found.put(key, soft > 0 ? new Price("soft", soft) : new Price("hard", hard));
                        }
                    }
                }
            }
        } catch (IOException | IllegalArgumentException e) {
            throw new IllegalStateException("unreadable shop catalogue in " + folder, e);
        }
        return found;
    }

    private static int amount(Object value) {
        return value instanceof Number number ? number.intValue() : 0;
    }
}

package com.brenk.quill.test;

import com.brenk.quill.host.Fixtures;
import com.brenk.quill.host.Shop;

/**
 * The desktop host's purchases: the ink pack costs its catalogue price in stars, buying it adds
 * its inks to the inventory before the call returns, and a purchase the stars no longer cover is
 * refused and changes nothing.
 */
public final class ShopTest {
    private ShopTest() {
    }

    public static void main(String[] args) {
        Fixtures fixtures = new Fixtures(Check.fixtures());
        Shop shop = new Shop(fixtures);
        String before = fixtures.inventory(6, 10);
        Check.equal(5, shop.balance("hard"), "the stars the player starts with");
        Check.isTrue(shop.canAcquire("pack_pastels"), "three stars buy the pastel pack");
        Check.isTrue(shop.acquire("pack_pastels"), "the pack is bought");
        Check.equal(2, shop.balance("hard"), "the pack took its price");
        String after = fixtures.inventory(6, 10);
        Check.isTrue(after.contains("ink_pastel_1") && after.contains("ink_pastel_3"), "its inks are owned at once");
        Check.isTrue(!before.contains("ink_pastel_1"), "they were not owned before");

        Check.isTrue(!shop.canAcquire("pack_pastels"), "two stars do not buy it again");
        Check.isTrue(!shop.acquire("pack_pastels"), "the second purchase is refused");
        Check.equal(2, shop.balance("hard"), "a refused purchase takes nothing");
        Check.equal(after, fixtures.inventory(6, 10), "and adds nothing");

        Check.equal(100, shop.balance("soft"), "coins are another purse");
        Check.equal(110, shop.grant("soft", 10), "a grant adds");
        Check.equal(105, shop.deduct("soft", 5), "a deduction takes");
        Check.isTrue(shop.canAcquire("tool_unpriced"), "a product without a price is free to take");
        Check.done("ShopTest");
    }
}

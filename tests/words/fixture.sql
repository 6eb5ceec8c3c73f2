-- Word database fixture of the word tests, row checks made with the check text
-- 00000000-0000-0000-0000-000000000000. The server time of the tests is 1700000000.
CREATE TABLE categories(category_id INTEGER PRIMARY KEY, name TEXT, hidden INTEGER NOT NULL DEFAULT 0,
    od INTEGER DEFAULT 0, weight INTEGER DEFAULT 0, image TEXT, sponsor_name TEXT,
    price_hard INTEGER DEFAULT 0, release_date REAL DEFAULT 0);
CREATE TABLE words(word_id INTEGER PRIMARY KEY, word TEXT, display_word TEXT, weight INTEGER DEFAULT 1,
    reward_soft INTEGER DEFAULT 0, category_reward_soft INTEGER DEFAULT 0, achievement_ids TEXT,
    image TEXT, country TEXT, tier INTEGER, difficulty INTEGER, hash TEXT, hidden INTEGER NOT NULL DEFAULT 0);
CREATE TABLE wc(word_id INTEGER NOT NULL, category_id INTEGER NOT NULL);
CREATE INDEX wc_category ON wc(category_id, word_id);
INSERT INTO categories VALUES(1, 'Everyday', 0, 0, 0, NULL, NULL, 0, 0);
INSERT INTO categories VALUES(2, 'Everyday Two', 0, 0, 0, NULL, NULL, 0, 0);
INSERT INTO categories VALUES(3, 'Animals', 0, 1, 5, 'animals.png', NULL, 0, 0);
INSERT INTO categories VALUES(4, 'Food', 0, 2, 10, 'food.png', NULL, 0, 0);
INSERT INTO categories VALUES(5, NULL, 0, 3, 1, NULL, NULL, 0, 0);
INSERT INTO categories VALUES(6, 'Space', 0, 4, 20, 'space.png', NULL, 0, 0);
INSERT INTO categories VALUES(7, 'Music', 0, 5, 3, 'music.png', 'Acme Drums', 50, 1700000000);
INSERT INTO categories VALUES(8, 'Hidden', 1, 6, 4, NULL, NULL, 99999999999, 0);
INSERT INTO categories VALUES(10, 'Future', 0, 7, 8, NULL, NULL, -3, 1700000001);
INSERT INTO categories VALUES(1000, 'Tutorial', 0, 8, 0, 'tutorial.png', NULL, 0, 0);
INSERT INTO words VALUES(12, 'CAT', 'Cat', 5, 3, 7, NULL, 'cat.png', 'us', 1, 1, 'f5f649dee68a24496f90828c2ef664dd', 0);
INSERT INTO wc VALUES(12, 3);
INSERT INTO wc VALUES(12, 1);
INSERT INTO words VALUES(13, 'KäSE', 'Käse', 1, 0, 0, NULL, NULL, 'us', 2, 2, 'be3a11088a26bc26edad1ca086ba031b', 0);
INSERT INTO wc VALUES(13, 4);
INSERT INTO wc VALUES(13, 1);
INSERT INTO words VALUES(14, 'HOUSE', NULL, 1000000, 2, 0, NULL, NULL, 'us', 3, 1, '7c3cab8395c4d8c667280637ab51fa2f', 0);
INSERT INTO wc VALUES(14, 1);
INSERT INTO wc VALUES(14, 2);
INSERT INTO words VALUES(15, 'DOG', 'Dog', 1, 1, 0, NULL, 'dog.png', 'us', 1, 1, NULL, 0);
INSERT INTO wc VALUES(15, 3);
INSERT INTO words VALUES(16, 'MOOSE', 'Mouse', 1, 2, 0, NULL, NULL, 'us', 1, 2, '33de91aa8c5615d6d7fc6cd0b7be152f', 0);
INSERT INTO wc VALUES(16, 3);
INSERT INTO words VALUES(17, 'HORSE', 'Horse', 1, 4, 9, NULL, NULL, 'us', 2, 2, '2283ad433a9f9063259b8d6bdeb61958', 0);
INSERT INTO wc VALUES(17, 3);
INSERT INTO words VALUES(18, 'PIZZA', 'Pizza', 2, 2, 2, NULL, NULL, 'us', 1, 1, '833d5612b1972b86bf26abec5dee4148', 0);
INSERT INTO wc VALUES(18, 4);
INSERT INTO words VALUES(19, 'SOUP', 'Soup', 1, 1, 1, NULL, NULL, 'us', 3, 3, '3797d0863c78f4fd1f48664a0d676e78', 0);
INSERT INTO wc VALUES(19, 4);
INSERT INTO words VALUES(20, 'BALL', 'Ball', 1, 1, 1, NULL, NULL, 'us', 1, 1, '89009825b710e3c78102cfdd57808159', 0);
INSERT INTO wc VALUES(20, 5);
INSERT INTO words VALUES(21, 'GOAL', 'Goal', 1, 1, 1, NULL, NULL, 'us', 2, 1, '89e7faac504963d59cd9755fe258696e', 1);
INSERT INTO wc VALUES(21, 5);
INSERT INTO words VALUES(22, 'NET', 'Net', 1, 1, 1, NULL, NULL, 'us', 3, 1, '0f4eb94c74d86ad2bedc082ecec07543', 0);
INSERT INTO wc VALUES(22, 5);
INSERT INTO words VALUES(23, 'ROCKET', 'Rocket', 1, 1, 1, NULL, NULL, 'us', 1, 1, '9320fbcc9e7282376a1da75812fc71ff', 0);
INSERT INTO wc VALUES(23, 6);
INSERT INTO words VALUES(24, 'MOON', 'Moon', 1, 1, 1, NULL, NULL, 'us', 2, 1, '31153f7fd51eb2d728afb4693da6ae9a', 0);
INSERT INTO wc VALUES(24, 6);
INSERT INTO words VALUES(25, 'STAR', 'Star', 1, 1, 1, NULL, NULL, 'us', 3, 1, '588bc48ebaff312a158beb8c52b8fe62', 0);
INSERT INTO wc VALUES(25, 6);
INSERT INTO words VALUES(26, 'DRUM', 'Drum', 1, 1, 1, NULL, NULL, 'us', 1, 1, '6ea006389c1e71751f827e717f64f313', 0);
INSERT INTO wc VALUES(26, 7);
INSERT INTO words VALUES(27, 'PIANO', 'Piano', 1, 1, 1, NULL, NULL, 'us', 2, 1, '80c832572d0796a2c31d6dcaa3e227f8', 0);
INSERT INTO wc VALUES(27, 7);
INSERT INTO words VALUES(28, 'FLUTE', 'Flute', 1, 1, 1, NULL, NULL, 'us', 3, 1, 'a8168761208de1122b390b32d205a836', 0);
INSERT INTO wc VALUES(28, 7);
INSERT INTO words VALUES(29, 'TREE', 'Tree', 1, 0, 0, NULL, NULL, 'us', 1, 1, '806ee6840355bcdc3341b9a2416287cf', 0);
INSERT INTO wc VALUES(29, 1000);
INSERT INTO words VALUES(30, 'GOLD', 'Gold', 1, -5, 5000000000, NULL, NULL, 'us', 1, 1, 'ea5a3dbe7b8c7eb60c112fee027505a5', 0);
INSERT INTO wc VALUES(30, 3);
INSERT INTO wc VALUES(30, 1);

#!/usr/bin/env python3
"""Checks that the desktop host's fixtures are well formed and agree with each other: the JSON
types the core's readers expect, the ids one document uses and another defines, and the answers
the modes need to run (a tool product for every ink category the screens set, no empty word tier)."""

import json
import pathlib
import sys

root = pathlib.Path(sys.argv[1])
problems = []


def check(condition, text):
    if not condition:
        problems.append(text)


def load(relative):
    path = root / relative
    text = path.read_text(encoding="utf-8").replace('"@PID@"', "7")
    return json.loads(text)


def of_type(document, key, kind, where):
    check(key in document and type(document[key]) is kind,
          f"{where}: {key} must be a JSON {kind.__name__}, got {type(document.get(key)).__name__}")


for path in sorted(root.rglob("*.json")):
    try:
        load(path.relative_to(root))
    except ValueError as error:
        problems.append(f"{path.relative_to(root)}: not JSON ({error})")
if problems:
    sys.exit("\n".join(problems))

properties = {}
for line in (root / "host.properties").read_text(encoding="utf-8").splitlines():
    if line and not line.startswith("#"):
        key, _, value = line.partition("=")
        properties[key] = value
current = properties["currentUserId"]

users = {p.stem: load(p.relative_to(root)) for p in (root / "users").glob("*.json")}
for name, user in users.items():
    check(user.get("userId") == name, f"users/{name}.json: userId must be {name}")
    for key in ("userId", "displayName", "displayImageUrl", "gameLocale"):
        of_type(user, key, str, f"users/{name}.json")
check(current in users, "the current user has no user document")

for path in sorted((root / "matches").glob("*.json")):
    where = f"matches/{path.name}"
    match = load(path.relative_to(root))
    for key in ("updateVersion", "moveCount", "modTimestamp"):
        of_type(match, key, int, where)
    of_type(match, "playerIds", list, where)
    check(current in match["playerIds"], f"{where}: the current user does not play")
    for player in match["playerIds"]:
        check(player in users, f"{where}: player {player} has no user document")
    data = match["data"]
    for key in ("lastStreak", "currentStreak", "playbackSeen"):
        of_type(data, key, int, where + " data")
    for key in ("isTutorial", "guessComplete"):
        of_type(data, key, bool, where + " data")
    of_type(data, "locale", str, where + " data")
    for move in match["moves"]:
        of_type(move, "endsTurn", int, where + " move")
        of_type(move, "moveNum", int, where + " move")
        check(move["creator"] in match["playerIds"], f"{where}: a move by someone who does not play")
        check(all(a.startswith(f"att/{path.stem}/") for a in move["attachmentUrls"]), f"{where}: foreign attachment")
        check(move["data"]["type"] in ("draw", "guess"), f"{where}: move type")
        of_type(move["data"], "timestamp", str, where + " move data")
        of_type(move["data"], "wordId", int, where + " move data")
    check(match["moveCount"] >= len(match["moves"]), f"{where}: moveCount below the number of moves")

for path in (root / "feed").rglob("*.json"):
    where = str(path.relative_to(root))
    item = load(path.relative_to(root))
    check(item["userId"] in users, f"{where}: the author has no user document")
    of_type(item, "isLikedByMe", str, where)
    for key in ("allowComments", "isPrivate", "totalLikes", "numComments", "type"):
        of_type(item, key, int, where)
    of_type(item["meta"], "attachmentUrl", str, where + " meta")

kinds = set()
for index in range(1, int(properties["challenges"]) + 1):
    where = f"challenge/{index}.json"
    challenge = load(where)
    kinds.add(challenge["guessType"])
    of_type(challenge, "timeConstraint", int, where)
    of_type(challenge, "nextWordAvailable", bool, where)
    of_type(challenge, "assetID", str, where)
    check(all(type(f["name"]) is str and type(f["score"]) is int for f in challenge["friends"]), f"{where}: friends")
check(kinds == {"streak", "countdown", "stopwatch"}, f"challenges must cover every timer type, got {sorted(kinds)}")
for where in ("daily/draw.json", "daily/guess.json", "queued/guess.json"):
    document = load(where)
    of_type(document, "word", str, where)
    if "drawingUrls" in document:
        check(len(document["drawingUrls"]) > 0, f"{where}: no drawing to play")

configuration = load("tools/configuration.json")
looks = set()
brush_keys = {"identifier", "assetId", "offsetScale", "randomizeRotation", "randomizeTexture", "opacity",
              "stepSizeScale", "brushSizeScale", "rotMin", "rotMax", "densityMin", "densityMax", "tintColor",
              "headingRotation", "brushSizeMin", "brushSizeMax", "variableBrushSize", "variableBrushSizeMaxScale",
              "variableBrushSizeSlope"}
for entry in configuration["tools"]:
    looks.add(entry["identifier"])
    if entry["toolId"] in (3, 12):
        check(brush_keys <= entry.keys(), f"brush look {entry['identifier']} lacks {sorted(brush_keys - entry.keys())}")
        check(entry["brushSizeScale"] > 0 and entry["stepSizeScale"] > 0, f"{entry['identifier']}: stamp step")
        check(0 <= entry["brushSizeMin"] <= entry["brushSizeMax"] <= 5, f"{entry['identifier']}: size range")
    elif entry["toolId"] == 4:
        check(entry.get("scaleX", 0) > 0 and entry.get("scaleY", 0) > 0, f"{entry['identifier']}: pattern scale")

catalogue = load("shop/products/5_-1.json")
tool_for_category = {p["categoryId"]: p["toolId"] for p in catalogue}
keys = {p["key"] for p in catalogue}
for category in (10, 20, 21):
    check(category in tool_for_category, f"no tool product for ink category {category}")
check("tool_pixel" in keys, "the pixel tool's key must be tool_pixel")
for item in load("inventory/5_-1.json"):
    check(item["productKey"] in keys, f"owned tool {item['productKey']} is not in the catalogue")

for path in sorted((root / "inventory").glob("6_*.json")):
    category = int(path.stem.split("_", 1)[1])
    for ink in load(path.relative_to(root)):
        where = f"{path.name} {ink['productKey']}"
        check(ink["hexColor"] == int(ink["color"][1:], 16), f"{where}: color and hexColor disagree")
        check(ink["toolId"] == tool_for_category.get(category), f"{where}: not an ink of the category's tool")
        check(ink["visualId"] == "" or ink["visualId"] in looks, f"{where}: unknown look {ink['visualId']}")

for key, value in properties.items():
    if key.startswith("acquire."):
        product = key[len("acquire."):]
        check((root / "inventory" / f"{value}.json").exists(), f"{key}: no inventory {value}")
        added = {i["productKey"] for i in load(f"shop/acquire/{product}.json")}
        if (root / "packs" / f"{product}.json").exists():
            check(added == {i["key"] for i in load(f"packs/{product}.json")}, f"{key}: the pack and what it adds differ")

for where, count in (("shop/products/-1_100.json", 3), ("shop/products/-1_101.json", 7),
                     ("shop/products/-1_103.json", 7)):
    check(sorted(p["order"] for p in load(where)) == list(range(1, count + 1)), f"{where}: orders 1..{count}")

for path in sorted((root / "words" / "ids").glob("*.json")):
    ids = load(path.relative_to(root))
    of_type(ids, "pid", int, str(path.relative_to(root)))
    for tier in ("tier1", "tier2", "tier3"):
        check(len(ids[tier]) > 0 and all(type(i) is int for i in ids[tier]), f"{path.name}: {tier} empty or not ids")

answers = {"setLanguage": ("locale", str), "chooseRecycleDrawing": ("drawingTrack", str),
           "showConfirmation": ("confirmed", bool), "showImagePicker": ("cachedFile", str)}
for method, (key, kind) in answers.items():
    of_type(load(f"callbacks/{method}.json"), key, kind, f"callbacks/{method}.json")

if problems:
    sys.exit("\n".join(problems))
print("fixtures agree")

#!/bin/sh
# quill-words end to end: the shipped list builds and checks clean; a row edited by hand is reported
# by id and makes check exit 1; pick shows a reproducible page of an edited database too; wrong
# usage exits 2.
set -u
tool=$1 csv=$2 dir=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$dir" && mkdir -p "$dir" || fail "cannot make $dir"

"$tool" build "$csv" -o "$dir/en.sqlite" || fail "build of the shipped list"
"$tool" check "$dir/en.sqlite" > "$dir/clean.txt" || fail "check of the fresh database"
grep -q ' 0 bad' "$dir/clean.txt" || fail "fresh database not reported clean"

sqlite3 "$dir/en.sqlite" "UPDATE words SET reward_soft = 500 WHERE word = 'TIGER'; UPDATE words SET hash = NULL WHERE word = 'KITE';" \
    || fail "cannot edit the copy"
"$tool" check "$dir/en.sqlite" > "$dir/tampered.txt"
[ $? -eq 1 ] || fail "check of an edited database must exit 1"
grep -q '"TIGER": row check does not match' "$dir/tampered.txt" || fail "edited row not reported"
grep -q '"KITE": no row check' "$dir/tampered.txt" || fail "row without check not reported"
grep -q ' 2 bad' "$dir/tampered.txt" || fail "only the two edited rows are bad"

"$tool" pick "$dir/en.sqlite" --seed 1495530812 --time 1800000000 --start 0 > "$dir/pick.txt" || fail "pick"
grep -q '^seed 1495530812$' "$dir/pick.txt" || fail "pick shows the seed"
grep -q '^category 1 Everyday$' "$dir/pick.txt" || fail "pick ends with the general list"
[ "$(grep -c '^page [0-9]* start 0: tier1 [0-9]*:[A-Z]' "$dir/pick.txt")" -eq 3 ] || fail "pick shows three pages of words"
"$tool" pick "$dir/en.sqlite" --seed 1495530812 --time 1800000000 --start 0 | cmp -s - "$dir/pick.txt" \
    || fail "pick is reproducible"
"$tool" pick "$dir/en.sqlite" --seed 1495530812 --time 1800000000 --start 0 --exclude 1001=100 > /dev/null \
    || fail "pick with exclusions"
"$tool" pick "$dir/missing.sqlite" > /dev/null 2>&1
[ $? -eq 1 ] || fail "pick of a missing database must exit 1"

"$tool" check "$csv" > /dev/null 2>&1
[ $? -eq 1 ] || fail "a file that is not a database must exit 1"
"$tool" frobnicate > /dev/null 2>&1
[ $? -eq 2 ] || fail "wrong usage must exit 2"
printf 'word,1,A,A,1,1,1,1,1,,0,77\n' > "$dir/bad.csv"
"$tool" build "$dir/bad.csv" -o "$dir/bad.sqlite" 2> "$dir/bad.txt"
[ $? -eq 1 ] || fail "a word of an unknown category must exit 1"
[ ! -e "$dir/bad.sqlite" ] || fail "a failed build must leave no database"
echo ok

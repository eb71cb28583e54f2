#!/usr/bin/env bash
# The stand-in check against a small tree: a tag whose owner is missing
# passes, and fails once the owner's class, or the member it names, exists.
set -euo pipefail
check="$(cd "$(dirname "$0")/.." && pwd)/scripts/check-stand-ins"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/game/screens" "$tree/game/models"
printf '// The list stays empty: pending(ItemWindow::FillList).\n' > "$tree/game/screens/Shelf.h"
printf '// pending(Ledger)\n' > "$tree/game/models/Purse.cpp"
printf 'class ItemWindow {\n  void Show();\n};\n' > "$tree/game/screens/ItemWindow.h"
fail() { echo "FAILED: $*"; exit 1; }

"$check" "$tree" > "$tree/out" || fail "missing owners were refused: $(cat "$tree/out")"
grep -q '^game/screens/Shelf.h:1: pending(ItemWindow::FillList)$' "$tree/out" || fail "the tag was not listed"

printf 'class ItemWindow {\n  void Show();\n  void FillList(int page);\n};\n' > "$tree/game/screens/ItemWindow.h"
if "$check" "$tree" > "$tree/out"; then fail "a built member passed"; fi
grep -q 'Shelf.h:1: pending(ItemWindow::FillList): its owner exists now' "$tree/out" || fail "the built member was not named"

# A tagged data member expires the same way, also one of a template type.
printf '// The badge waits: pending(ItemWindow::BadgeShown).\n' > "$tree/game/screens/Badge.h"
printf 'class ItemWindow {\n  void Show();\n  // BadgeShown stays\n};\n' > "$tree/game/screens/ItemWindow.h"
"$check" "$tree" > "$tree/out" 2>/dev/null || fail "a comment counted as the member: $(cat "$tree/out")"
for field in '  bool BadgeShown = false;' '  std::map<int, bool> BadgeShown;' '  int* BadgeShown{};'; do
  printf 'class ItemWindow {\n%s\n};\n' "$field" > "$tree/game/screens/ItemWindow.h"
  if "$check" "$tree" > "$tree/out"; then fail "a built data member passed: $field"; fi
  grep -q 'Badge.h:1: pending(ItemWindow::BadgeShown): its owner exists now' "$tree/out" ||
    fail "the built data member was not named: $field"
done
rm "$tree/game/screens/Badge.h"

printf '#pragma once\n' > "$tree/game/screens/ItemWindow.h"
printf 'class Ledger {};\n' > "$tree/game/models/Ledger.h"
if "$check" "$tree" > "$tree/out"; then fail "a built class passed"; fi
grep -q 'Purse.cpp:1: pending(Ledger): its owner exists now' "$tree/out" || fail "the built class was not named"

# A class the history removed (folded into another, or renamed) no longer
# owns a tag; one never built still does.
rm -f "$tree/game/models/Ledger.h"
git -C "$tree" init -q
git -C "$tree" -c user.name=t -c user.email=t@t add -A
git -C "$tree" -c user.name=t -c user.email=t@t commit -qm one
printf 'class Till {};\n' > "$tree/game/models/Till.h"
printf '// pending(Till)\n' > "$tree/game/models/Drawer.cpp"
git -C "$tree" -c user.name=t -c user.email=t@t add -A
git -C "$tree" -c user.name=t -c user.email=t@t commit -qm two
git -C "$tree" mv game/models/Till.h game/models/Counter.h
git -C "$tree" -c user.name=t -c user.email=t@t commit -qm three
if "$check" "$tree" > "$tree/out"; then fail "a tag naming a removed class passed"; fi
grep -q 'Drawer.cpp:1: pending(Till): its class no longer exists under that name' "$tree/out" ||
  fail "the removed class was not named: $(cat "$tree/out")"
grep -q '^game/models/Purse.cpp:1: pending(Ledger)$' "$tree/out" || fail "a class never built was refused"
# A comment that waits for something without a tag is refused, also when
# its words run over two lines; with a tag in the same comment it passes,
# and a test's comment is not read.
printf '// The list fills once the shelf comes; until\n// then it stays empty.\nint a;\n' > "$tree/game/models/Shelf.cpp"
printf '// Nothing is built yet... until then.\n' > "$tree/game/models/Shelf_test.cpp"
if "$check" "$tree" > "$tree/out"; then fail "an untagged stand-in comment passed"; fi
grep -q '^game/models/Shelf.cpp:1: untagged stand-in comment' "$tree/out" || fail "the untagged comment was not named: $(cat "$tree/out")"
grep -q 'Shelf_test.cpp' "$tree/out" && fail "a test's comment was read"
printf '// The list fills once the shelf comes; until\n// then it stays empty: pending(Rack).\n' > "$tree/game/models/Shelf.cpp"
"$check" "$tree" > "$tree/out" 2>/dev/null || true
grep -q 'untagged' "$tree/out" && fail "a tagged comment was refused: $(cat "$tree/out")"
echo "stand-in check: all cases passed"

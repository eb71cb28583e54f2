#!/usr/bin/env bash
# The mention check on a small tree: plain comments and class names that
# hold the word pass; a numbered section, a section spoken of as a thing
# and the documents' names fail, each with its file and line. The failing
# lines are put together from pieces, so this file passes the check itself.
set -euo pipefail
check="$(cd "$(dirname "$0")/.." && pwd)/scripts/check-mentions"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/game/core"
file="$tree/game/core/Sample.cpp"
fail() { echo "FAILED: $*"; exit 1; }
cat > "$file" <<'CODE'
// Each part of the session goes back to its start.
struct Part { int index = 0; };
class ClientSession { class Part; };  // enters the session as a `Part`
CODE
"$check" "$tree" > "$tree/out" || fail "plain words were refused: $(cat "$tree/out")"
section="P""art"
{
  printf '// As %s 15.102 says.\n' "$section"
  printf "// The tour says no %s's opener is in reach.\n" "$section"
  printf '// Built per the %s.\n' "s""pec"
} >> "$file"
if "$check" "$tree" > "$tree/out"; then fail "mentions passed"; fi
grep -q 'Sample.cpp:4:' "$tree/out" || fail "the numbered section was not named: $(cat "$tree/out")"
grep -q 'Sample.cpp:5:' "$tree/out" || fail "the section as a thing was not named: $(cat "$tree/out")"
grep -q 'Sample.cpp:6:' "$tree/out" || fail "the documents were not named: $(cat "$tree/out")"
[ "$(wc -l < "$tree/out")" -eq 3 ] || fail "expected three lines: $(cat "$tree/out")"
echo "mention check: all cases passed"

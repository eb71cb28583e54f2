#!/usr/bin/env bash
# The header check against a small tree: headers that compile alone pass;
# one that leans on an include its includer happened to make fails, named
# with its error, and the others stay quiet.
set -euo pipefail
check="$(cd "$(dirname "$0")/.." && pwd)/scripts/check-headers"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/game/core" "$tree/engine"
printf '#pragma once\n#include <cstdint>\nstruct Clock { std::int32_t tick = 0; };\n' > "$tree/game/core/Clock.h"
printf '#pragma once\n#include "game/core/Clock.h"\nstruct Timer { Clock clock; };\n' > "$tree/engine/Timer.h"
fail() { echo "FAILED: $*"; exit 1; }

"$check" "$tree" > "$tree/out" || fail "headers that compile alone were refused: $(cat "$tree/out")"

printf '#pragma once\nstruct Table { std::size_t rows = 0; };\n' > "$tree/game/core/Table.h"
if "$check" "$tree" > "$tree/out"; then fail "a header that does not compile alone passed"; fi
grep -q '^game/core/Table.h: does not compile alone$' "$tree/out" || fail "the header was not named: $(cat "$tree/out")"
grep -q 'size_t' "$tree/out" || fail "its error was not shown: $(cat "$tree/out")"
[ "$(grep -c 'does not compile' "$tree/out")" -eq 1 ] || fail "expected one header: $(cat "$tree/out")"
echo "header check: all cases passed"

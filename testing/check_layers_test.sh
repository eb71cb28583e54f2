#!/usr/bin/env bash
# The layer check against a small tree: a clean tree passes; an include of a
# client header from the battle, or a foundation file reaching the net, fails
# naming the file and line; a forward declaration of a class only an upper
# library defines fails the same way; a row naming one file moves that file
# alone; a folder missing from the table fails too.
set -euo pipefail
check="$(cd "$(dirname "$0")/.." && pwd)/scripts/check-layers"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/game/battle/core" "$tree/game/flow" "$tree/game/core" "$tree/game/net"
cat > "$tree/game/layers.txt" <<'TABLE'
library game_foundation:
library game_net: game_foundation
library game_battle: game_foundation
library game_client: game_battle game_net game_foundation
core          game_foundation
net           game_net
battle/core   game_battle
flow          game_client   # a comment
TABLE
printf '#include "game/core/Clock.h"\n' > "$tree/game/battle/core/World.cpp"
printf '#include "game/battle/core/World.h"\n#include "game/net/Sender.h"\n' > "$tree/game/flow/Flow.cpp"
printf '#pragma once\n' > "$tree/game/core/Clock.h"
fail() { echo "FAILED: $*"; exit 1; }

"$check" "$tree" > "$tree/out" || fail "a clean tree was refused: $(cat "$tree/out")"

printf '#pragma once\n\n  #include "game/flow/Flow.h"\n' > "$tree/game/battle/core/Unit.h"
printf '#include "game/net/Sender.h"\n' > "$tree/game/core/Clock.cpp"
if "$check" "$tree" > "$tree/out"; then fail "climbing includes passed"; fi
grep -q '^game/battle/core/Unit.h:3: includes game/flow/Flow.h (game_battle may not include game_client)$' "$tree/out" ||
  fail "the battle's climb was not named: $(cat "$tree/out")"
grep -q '^game/core/Clock.cpp:1: includes game/net/Sender.h' "$tree/out" || fail "the foundation's climb was not named"
[ "$(wc -l < "$tree/out")" -eq 2 ] || fail "expected two lines: $(cat "$tree/out")"

rm "$tree/game/battle/core/Unit.h" "$tree/game/core/Clock.cpp"

# The client's class declared ahead in the battle climbs; the battle's own
# class declared ahead in the client, and a name no library defines, do not.
printf '#pragma once\nnamespace game {\nclass MapObject : public Base {\n};\n}\n' > "$tree/game/flow/MapObject.h"
printf '#pragma once\nnamespace game {\nstruct Sensor final {\n  class MapObject;\n};\n}\n' > "$tree/game/battle/core/Sensor.h"
"$check" "$tree" > "$tree/out" || fail "a nested declaration was refused: $(cat "$tree/out")"
printf '#pragma once\nnamespace game {\n\nclass MapObject;\nclass Elsewhere;\n}\n' > "$tree/game/battle/core/Target.h"
printf 'namespace game {\nstruct Sensor;\n}\n' > "$tree/game/flow/Flow.cpp"
if "$check" "$tree" > "$tree/out"; then fail "a declared climb passed"; fi
grep -q '^game/battle/core/Target.h:4: declares class MapObject of game_client (game_battle may not include game_client)$' "$tree/out" ||
  fail "the declared climb was not named: $(cat "$tree/out")"
[ "$(wc -l < "$tree/out")" -eq 1 ] || fail "expected one line: $(cat "$tree/out")"
rm "$tree/game/battle/core/Target.h" "$tree/game/battle/core/Sensor.h" "$tree/game/flow/MapObject.h"
# Test support reaches the tests alone.
mkdir -p "$tree/app" "$tree/tools/server"
printf '#include "testing/FaultProxy.h"\n' > "$tree/app/Job_test.cpp"
printf '#include "testing/RuntimeFixture.h"\n' > "$tree/tools/server/Fixture_test.h"
"$check" "$tree" > "$tree/out" || fail "a test's test support was refused: $(cat "$tree/out")"
printf '#include "game/core/Clock.h"\n\n#include "testing/FaultProxy.h"\n' > "$tree/app/Job.cpp"
if "$check" "$tree" > "$tree/out"; then fail "test support in the client passed"; fi
grep -q '^app/Job.cpp:3: includes testing/FaultProxy.h (test support' "$tree/out" ||
  fail "the client's test support was not named: $(cat "$tree/out")"
[ "$(wc -l < "$tree/out")" -eq 1 ] || fail "expected one line: $(cat "$tree/out")"
rm -r "$tree/app" "$tree/tools"
# A row naming one file takes it out of its folder's row: the core's file
# that reaches the net may, once the table puts it in the net's library,
# and the row of the file wins over its folder's both ways.
printf '#include "game/net/Sender.h"\n' > "$tree/game/core/Reach.cpp"
if "$check" "$tree" > "$tree/out"; then fail "the core's climb passed"; fi
printf 'core/Reach.cpp  game_net\n' >> "$tree/game/layers.txt"
"$check" "$tree" > "$tree/out" || fail "a file's own row was not taken: $(cat "$tree/out")"
printf '#include "game/core/Reach.h"\n' > "$tree/game/core/Other.cpp"
printf '#pragma once\n' > "$tree/game/core/Reach.h"
printf 'core/Reach.h    game_net\n' >> "$tree/game/layers.txt"
if "$check" "$tree" > "$tree/out"; then fail "an include of a file the table lifted passed"; fi
grep -q '^game/core/Other.cpp:1: includes game/core/Reach.h (game_foundation may not include game_net)$' "$tree/out" ||
  fail "the climb to the lifted file was not named: $(cat "$tree/out")"
rm "$tree/game/core/Reach.cpp" "$tree/game/core/Reach.h" "$tree/game/core/Other.cpp"
mkdir -p "$tree/game/extra"
printf '#include "game/core/Clock.h"\n' > "$tree/game/extra/Odd.cpp"
if "$check" "$tree" > "$tree/out"; then fail "a folder outside the table passed"; fi
grep -q '^game/extra/Odd.cpp: its folder has no library' "$tree/out" || fail "the unlisted folder was not named"
echo "layer check: all cases passed"

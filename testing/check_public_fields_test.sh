#!/usr/bin/env bash
# The public-field check against a small copy of the flow's header: its
# operations, constants, types and private state pass; a public field, also
# one of a template type or with a brace initialiser, fails with its line.
set -euo pipefail
check="$(cd "$(dirname "$0")/.." && pwd)/scripts/check-public-fields"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/game/flow"
header="$tree/game/flow/GameFlowController.h"
fail() { echo "FAILED: $*"; exit 1; }
cat > "$header" <<'CLASS'
class GameFlowController;
class GameFlowController : public ModelBase {
 public:
  static GameFlowController& Instance();
  static constexpr int kLimit = 3;
  struct Entry {
    int open = 0;
  };
  using Steps = std::vector<int>;
  int32_t GetTab() const { return tab_; }
  void SetTab(int32_t tab);
  std::function<void(int)> MakeStep(int first,
                                    int second);
  bool operator==(const GameFlowController&) const = default;

 private:
  int32_t tab_ = 0;
};
CLASS
"$check" "$tree" > "$tree/out" || fail "a class without public fields was refused: $(cat "$tree/out")"
sed -i 's/^ private:$/  int32_t count = 0;  \/\/ one\n  std::function<void()> onDone;\n  std::array<int, 2> pair{1, 2};\n private:/' "$header"
if "$check" "$tree" > "$tree/out"; then fail "public fields passed"; fi
grep -q 'GameFlowController.h:16: public field in GameFlowController: int32_t count = 0;' "$tree/out" || fail "the field was not named: $(cat "$tree/out")"
[ "$(wc -l < "$tree/out")" -eq 3 ] || fail "expected three fields: $(cat "$tree/out")"
echo "public-field check: all cases passed"

#pragma once
// Whether the result of the battle about to be replayed is followed up after
// it (a lost battle of the first battle list's tab is). The battle list marks
// the flag.

namespace game {

struct ResultFollowUpState {
  static inline bool followUp = false;
  static void Mark(bool value) { followUp = value; }
};

}  // namespace game

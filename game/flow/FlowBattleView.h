#pragma once
// The client's side of what the battle shows: each queued view event
// played on the main scene's objects, windows and panels. The battle
// queues them (BattleViewEvents); the client takes them after each battle
// step, and its battle host takes them before it answers the battle, so
// the battle finds what it showed in place whenever it asks. As it plays
// them it writes what the battle reads back of the view into the battle.

#include "game/battle/core/BattleViewEvents.h"

namespace game {

class BattleAbility;

class FlowBattleView {
 public:
  // Plays everything the calling thread's battle queued, in its order,
  // then writes the aim and the hub shown into that battle.
  static void ShowPending();
  static void Show(const BattleViewEvent& event);
  // The windows the ability suspended back, each at most once.
  static void ResumeWindows(BattleAbility& ability);
};

}  // namespace game

#pragma once
// The client's side of what the battle shows: each queued view event
// played on the main scene's objects, windows and panels. The battle
// queues them (BattleViewEvents); the client takes them after each battle
// step, and its battle host takes them before it answers the battle, so
// the battle finds what it showed in place whenever it asks. As it plays
// them it writes what the battle reads back of the view into the battle.

#include "game/battle/core/BattleViewEvents.h"

namespace game {

struct AbilityView;

class FlowBattleView {
 public:
  // Plays everything the calling thread's battle queued, in its order,
  // then writes the aim and the hub shown into that battle.
  static void ShowPending();
  // Plays what is queued once an ability's end is among it. The client
  // ends abilities outside a battle step too (a panel's button, a reset of
  // the registry); their end shows at once, as a step's after the step.
  static void ShowAbilityEnds();
  static void Show(const BattleViewEvent& event);
  // The windows the ability suspended back, each at most once.
  static void ResumeWindows(AbilityView& view);
};

}  // namespace game

#pragma once
// The screen of a battle run by the battle runner. So far the members the
// battle's server replies call: the screen code's message, the selection
// offer, the bought and shown selections and the counters. Each keeps what
// it shows; the screen's elements come with its prefab.

#include <cstdint>
#include <vector>

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class BattleScreenWindow : public Screen2DHandler {
 public:
  // Hides the action items and shows the code's message.
  void ShowScreenCode(int32_t code);
  // The offer shows while BattleState has selections to sell.
  void RefreshSelectionOffer();
  void MarkSelectionBought(int32_t selectionId);
  // The wallet's premium and the battle's token.
  void RefreshCounters();
  // The selectable ids of BattleState.
  void RefreshSelections();
  void ShowSelection(int32_t selectionId);
  // Ends the ability targeting: no item selected, no ability waiting for a
  // tap. The charge for a finished targeting comes with the ability slots.
  void EndAbilityTargeting(int32_t abilityType, bool cancelOnly);
  bool targeting = false;

  int32_t shownScreenCode = 0;
  bool actionItemsShown = true;
  bool offerShown = false;
  std::vector<int32_t> boughtSelections;
  int32_t shownPremium = 0;
  int32_t shownToken = 0;
  std::vector<int32_t> shownSelections;
  int32_t shownSelection = 0;
};

}  // namespace game

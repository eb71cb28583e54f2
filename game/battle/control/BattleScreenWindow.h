#pragma once
// The screen of a battle run by the battle runner. So far the members the
// battle's server replies call: the screen code's message, the selection
// offer, the bought and shown selections and the counters. Each keeps what
// it shows; the screen's elements come with its prefab.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Element2D;
class Label2D;
class ProgressBar2D;

class BattleScreenWindow : public Screen2DHandler {
 public:
  // So far the elements of the ability slots, the points, the pick hint and
  // the result and unlock panels.
  static engine::GameObject* BuildPrefab(engine::Transform* parent);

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

  // ---- ability slots, battle points and targeting ----
  static constexpr size_t kSlotCount = 3;
  // "Not enough battle points".
  static constexpr int32_t kNoPointsText = 2339;
  // The one highlight of the slot shows; none for a slot outside 0 to 2.
  void BeginAbilityTargeting(int32_t shape, int32_t slot);
  // Ends the ability targeting: no item selected, no ability waiting for a
  // tap, no slot highlighted. Unless cancelOnly, the use is charged and the
  // targeted slot shows the next use's cost.
  void EndAbilityTargeting(int32_t abilityType, bool cancelOnly);
  // Charges one use of a selected ability; the cost of the next use, 0 for
  // an ability not in the slots, -1 when the points do not cover a first
  // use. A use never raises the cost past the points maximum.
  int32_t ChargeAbility(int32_t abilityType);
  // "points/maximum" and the bar, then the slot states.
  void RefreshPoints();
  // Each slot's icon enabled when the points cover the cost its label shows.
  void RefreshAbilityButtonStates();
  // Nothing while the results show; otherwise the battle state's speed and
  // the engine's time scale.
  void SetGameSpeed(float speed);
  // An ability gave the window back: the points redrawn and what targeting
  // left shown (slot highlights, pick hint, unlock panel) hidden.
  void RefreshAfterAbility();

  bool targeting = false;
  int32_t targetingShape = 0;
  int32_t targetingSlot = -1;
  // The cost of the next use of each ability used in this stage.
  engine::OrderedMap<int32_t, int32_t> abilityCostByType;

  // Elements of the prefab; each may be empty.
  engine::Ref<Element2D> resultPanel;
  engine::Ref<Element2D> unlockPanel;
  engine::Ref<Label2D> pickHintLabel;
  engine::Ref<Label2D> pointsLabel;
  engine::Ref<ProgressBar2D> pointsBar;
  std::array<engine::Ref<Label2D>, kSlotCount> slotCostLabels;
  std::array<engine::Ref<Element2D>, kSlotCount> slotIcons;
  std::array<engine::Ref<Element2D>, kSlotCount> slotHighlights;
  std::vector<engine::Ref<Element2D>> slotButtonArray;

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

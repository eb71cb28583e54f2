#pragma once
// The battle screen's deployment bar as the battle input sees it: what is
// armed for the next battlefield touch (a unit type, a commander, a squad
// row, a drop point, a skill's target), the commander the bar
// steers and the skill it aims. The bar writes it as the player chooses;
// the input reads it and clears what a touch used up. A new bar starts
// blank (Reset), so the state lives as long as the bar that wrote it.

#include <cstdint>

#include "game/battle/units/AimingStep.h"

namespace game {

class DeployBarModel {
 public:
  // The commander slots the bar offers at most, and each commander's skills.
  static constexpr int32_t kMaxCommanderSlots = 3;
  static constexpr int32_t kSkillSlots = 3;
  // How long (seconds) a unit choice counts as recent.
  static constexpr float kRecentSelectionSeconds = 1.0f;

  static DeployBarModel& Instance();
  // Nothing armed, nothing deployed, no commander chosen.
  void Reset() { *this = DeployBarModel(); }

  // The unit type a battlefield touch deploys; 0 for none (also while a
  // touch-aimed ability takes the touches).
  int32_t GetArmedUnitType() const;
  // A unit row was chosen (or bounced after a deployment) under a second ago.
  bool IsUnitSelectionRecent() const;
  // A free commander slot is left under the battle's limit.
  bool CanDeployCommander() const;
  // The commander a battlefield touch deploys; 0 for none.
  int32_t GetArmedCommanderId() const;
  // The skill being aimed belongs to the steered commander and still cools
  // down.
  bool IsAimedSkillCoolingDown() const;
  // Deployment is locked while a skill waits for its target: the next
  // battlefield touch is the skill's, so it neither deploys nor steers.
  bool IsDeployLocked() const { return skillAiming; }

  // The unit row chosen, armed while unitDeployArmed; the game time of the
  // choice's effect (0 when it stopped).
  bool unitDeployArmed = false;
  int32_t armedUnitType = 0;
  float selectTime = 0.0f;
  // The commander row chosen, armed while commanderDeployArmed, against the
  // commanders deployed in this battle and its slot limit (0: no limit).
  bool commanderDeployArmed = false;
  int32_t pendingCommanderId = 0;
  int32_t deployedCommanderCount = 0;
  int32_t commanderSlotLimit = 0;
  // A squad row is chosen: the next battlefield touch drops it.
  bool squadDeployArmed = false;
  // A commander skill waits for its target, and what it aims at.
  bool skillAiming = false;
  AimingStep skillAimKind = AimingStep::None;
  // The next touch places the drop point.
  bool dropPointMode = false;
  // The commander the bar steers (its battle entity id, 0 for none) and its
  // slot (below 0 for none).
  int32_t activeCommanderId = 0;
  int32_t selectedCommanderSlot = -1;
};

}  // namespace game

#pragma once
// The panel of the line strike while it is aimed: the aiming instruction
// with a hint that fades out, a cancel button that asks before it ends the
// ability, and the direction arrow the ability draws on the map as the
// finger drags. When the strikes start it hides itself and gives the battle
// view back. While it shows it holds the ability view (ExclusivePanelShowing).

#include <cstdint>

#include "engine/object/Ref.h"
#include "game/battle/abilities/LineStrikeAbility.h"
#include "game/battle/core/FixedVector.h"
#include "game/screens/battle_screen/AimLinePanel.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEvent.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class LineStrikePanel : public AimLinePanel {
 public:
  static constexpr const char* kPrefabName = LineStrikeAbility::kPanelPrefab;
  static constexpr int32_t kInstructionTextId = 1027;
  static constexpr int32_t kCancelMessageTextId = 1028;
  // The arrow floats this high over the map.
  static constexpr float kArrowHeight = 6.0f;
  // The map root's child that shows while the player aims.
  static constexpr const char* kAimGuideName = "line_strike_guide";

  static bool ExclusivePanelShowing;

  LineStrikePanel()
      : AimLinePanel({&ExclusivePanelShowing, kInstructionTextId, kCancelMessageTextId, kAimGuideName}) {}

  // ---- prefab elements (any may be missing) ----
  // Disabled whenever the panel shows; nothing enables it.
  engine::Ref<Button2D> secondButton;
  engine::Ref<Label2D> instructionLabel;
  engine::Ref<Label2D> hintElement;

  // ---- state ----
  engine::Ref<engine::GameObject> directionArrow;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  // Under the ability base's panel folder.
  static void RegisterPrefab();

  using AimLinePanel::Open;
  // Also the hint shown again at full strength and the second button off.
  void Open(bool flag) override;

  void OfferCancel(const UiEvent& event) { AskToCancel(event); }

  // ---- the ability's calls ----
  // A fresh arrow at the drag start point, from there towards `to`.
  void ShowArrow(FixedVector to, FixedVector from);
  void DestroyArrow() { DestroyAimLine(); }
  // The arrow turns red.
  void MarkArrowConfirmed() { MarkLineConfirmed(directionArrow.Get()); }
  // The panel hidden, the battle input and the main camera back.
  void OnStrikesLaunched();
  // The path's end: the panel's ability removed and destroyed.
  void EndAbility() { RemoveOwnAbility(); }

 protected:
  Label2D* TextLabel() const override { return instructionLabel.Get(); }
  Label2D* Hint() const override { return hintElement.Get(); }
  engine::Ref<engine::GameObject>& Line() override { return directionArrow; }
  void ClearAbilityMarks(BattleAbility* owner) override;
};

}  // namespace game

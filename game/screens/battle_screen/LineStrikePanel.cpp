/*
 * Builds the line strike's aiming panel, registers it and draws the direction arrow on the map.
 * Opening it resets the hint and disables the second button; each later drag step swaps the old
 * arrow for a new one, until the launch lowers the exclusive flag and releases the view. The
 * static flag, whose address the constructor hands to the base class, is shared by all panels of
 * this type.
 */
#include "game/screens/battle_screen/LineStrikePanel.h"

#include "engine/assets/Prefabs.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/abilities/LineStrikeAbility.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/core/AbilityLineMesh.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/FixedMath.h"
#include "game/core/LocalizedStringTable.h"
#include "game/models/SceneRefs.h"
#include "game/screens/battle_screen/BattleAbilityScreens.h"
#include "game/ui/kit/PrefabBuilder.h"

namespace game {

bool LineStrikePanel::ExclusivePanelShowing = false;

engine::GameObject* LineStrikePanel::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b(kPrefabName, parent);
  auto* panel = b.Window<LineStrikePanel>();
  PlaceParts(b, *panel, {"Instruction", "Hint", "Second"}, panel->instructionLabel, panel->hintElement,
             panel->secondButton);
  return b.root();
}

void LineStrikePanel::RegisterPrefab() {
  GiveBattleAbilityScreens();
  engine::Prefabs::Register(std::string(BattleAbility::kPanelFolder) + kPrefabName, &BuildPrefab);
}

void LineStrikePanel::Open(bool flag) {
  AimLinePanel::Open(flag);
  if (Label2D* hint = hintElement.Get()) {
    hint->SetVisible(true);
    hint->SetAlpha(1.0f);
  }
  if (Button2D* second = secondButton.Get()) second->Disable();
}

// An owner of another type, or null, fails the cast and nothing is cleared.
void LineStrikePanel::ClearAbilityMarks(BattleAbility* owner) {
  if (auto* strike = dynamic_cast<LineStrikeAbility*>(owner)) strike->DestroyMarkers();
}

// The two arguments give only direction and length; the arrow's place comes from the input's start
// point. A drag from (25, 0, 25) to (27, 0, 25) gives v = (2, 0, 0), so the mesh runs from its own
// origin to (2, 0, 0).
void LineStrikePanel::ShowArrow(FixedVector to, FixedVector from) {
  // Once the panel is cancelled, a late drag step must not bring an arrow back.
  if (cancelled) return;
  const FixedVector v = to - from;
  DestroyArrow();
  // The abilities' aiming line model.
  engine::GameObject* arrow = FixedMath::CreateAbilityLine();
  if (arrow == nullptr) return;
  engine::Transform* root = BattleSettings::MapRoot.Get();
  const BattleInputController* input = SceneRefs::inputController.Get();
  const engine::Vector3 start = input != nullptr ? input->GetAbilityStartPoint() : engine::Vector3::zero;
  arrow->transform()->SetParent(root, false);
  // The start is a world point, so it is turned into the map root's space. Without a root the
  // arrow has no parent, and local and world positions are the same.
  arrow->transform()->SetLocalPosition(root != nullptr ? root->InverseTransformPoint(start) : start);
  arrow->transform()->SetLocalRotation(engine::Quaternion::identity);
  arrow->SetActive(true);
  if (auto* line = arrow->GetComponent<AbilityLineMesh>()) {
    const engine::Vector3 end = v.ToVector3();
    line->SetPoints(0.0f, 0.0f, 0.0f, end.x, end.y, end.z);
  }
  arrow->transform()->SetLocalPosition(arrow->transform()->localPosition() + engine::Vector3{0.0f, kArrowHeight, 0.0f});
  // Kept so that the next step can destroy this arrow and the confirmation can recolour it; Line()
  // hands the same reference to the base class.
  directionArrow = arrow;
}

void LineStrikePanel::OnStrikesLaunched() {
  ExclusivePanelShowing = false;
  HoldView(false);
}

}  // namespace game

/*
 * Draws the bombing run's aim line on the map and holds or returns the battle view around the
 * aiming. RegisterPrefab puts the panel where abilities look for theirs. While the run is aimed,
 * DrawLine replaces the line with a fresh one, and the static Busy flag follows TakeView and
 * RestoreView.
 */
#include "game/screens/battle_screen/BombingRunPanel.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/media/LineRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/core/BattleSettings.h"
#include "game/models/SceneRefs.h"
#include "game/scene/ScreenFader.h"
#include "game/screens/battle_screen/BattleAbilityScreens.h"
#include "game/ui/kit/PrefabBuilder.h"

namespace game {

bool BombingRunPanel::Busy = false;

engine::GameObject* BombingRunPanel::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b(kPrefabName, parent);
  auto* panel = b.Window<BombingRunPanel>();
  PlaceParts(b, *panel, {"Counter", "Flash", "Confirm"}, panel->counterLabel, panel->flashElement,
             panel->confirmElement);
  return b.root();
}

void BombingRunPanel::RegisterPrefab() {
  GiveBattleAbilityScreens();
  engine::Prefabs::Register(std::string(BattleAbility::kPanelFolder) + kPrefabName, &BuildPrefab);
}

// The base opens first; the flash then starts at full alpha, and the confirm element is greyed and
// disabled.
void BombingRunPanel::Open(bool flag) {
  AimLinePanel::Open(flag);
  if (Label2D* flash = flashElement.Get()) flash->SetAlpha(1.0f);
  if (Button2D* confirm = confirmElement.Get()) {
    confirm->SetDisabledLook(true);
    confirm->Disable();
  }
}

void BombingRunPanel::ClearAbilityMarks(BattleAbility* owner) {
  // An owner of another type, or null, fails the cast and is left alone.
  if (auto* run = dynamic_cast<BombingRunAbility*>(owner)) run->ClearObjects();
}

void BombingRunPanel::DrawLine(FixedVector start, FixedVector end, int32_t kind) {
  if (cancelled) return;
  // Points from the finger back to the drag start: start z 10 and end z 13 give -3.
  const FixedVector v = start - end;
  DestroyLine();
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(kLinePrefab);
  engine::GameObject* drawn = prefab != nullptr ? engine::Instantiate(prefab) : nullptr;
  if (drawn == nullptr) return;
  engine::Transform* root = BattleSettings::MapRoot.Get();
  const BattleInputController* input = SceneRefs::inputController.Get();
  const engine::Vector3 finger = input != nullptr ? input->GetAbilityHoverPoint() : engine::Vector3::zero;
  engine::Transform* t = drawn->transform();
  t->SetParent(root, false);
  // The finger is a world point, so it is converted to the map root's space; without a root it is
  // used unchanged.
  t->SetLocalPosition(root != nullptr ? root->InverseTransformPoint(finger) : finger);
  t->SetLocalRotation(engine::Quaternion::identity);
  drawn->SetActive(true);
  if (auto* mesh = drawn->GetComponent<engine::LineRenderer>()) {
    mesh->SetPositions({engine::Vector3::zero, v.ToVector3()});
  }
  // Raising the whole object lifts both ends of the line equally, since its points are relative to
  // it.
  t->SetLocalPosition(t->localPosition() + engine::Vector3{0.0f, kLineHeight, 0.0f});
  line = drawn;
  lineKind = kind;
}

void BombingRunPanel::RestoreView() {
  Busy = false;
  ScreenFader::Instance().PlayOverlayOn();
  HoldView(false);
}

void BombingRunPanel::TakeView() {
  Busy = true;
  HoldView(true);
}

}  // namespace game

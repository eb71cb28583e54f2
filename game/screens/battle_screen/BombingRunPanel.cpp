#include "game/screens/battle_screen/BombingRunPanel.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/media/LineRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/assets/Prefabs.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/core/BattleSettings.h"
#include "game/models/SceneRefs.h"
#include "game/scene/ScreenFader.h"
#include "game/screens/battle_screen/BattleAbilityScreens.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

bool BombingRunPanel::Busy = false;

engine::GameObject* BombingRunPanel::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b(kPrefabName, parent);
  auto* panel = b.Window<BombingRunPanel>();
  b.Label("Counter", {0, 280}, {700, 48}).Bind(panel->counterLabel);
  b.Image("Flash", {0, 0}, {600, 200}).Bind(panel->flashElement);
  b.Button("Cancel", {420, -280}, {160, 64}).Text("X").Bind(panel->cancelButton);
  b.Button("Confirm", {-420, -280}, {160, 64}).Bind(panel->confirmElement);
  return b.root();
}

void BombingRunPanel::RegisterPrefab() {
  GiveBattleAbilityScreens();
  engine::Prefabs::Register(std::string(BattleAbility::kPanelFolder) + kPrefabName, &BuildPrefab);
}

void BombingRunPanel::Show() {
  AbilityPanel::Show();
  if (Button2D* button = cancelButton.Get()) {
    button->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &BombingRunPanel::OnCancel));
  }
}

void BombingRunPanel::Open(bool flag) {
  AbilityPanel::Open(flag);
  RegisterExclusiveFlag(&Busy);
  Busy = true;
  flashTime = 0.0f;
  cancelled = false;
  flashing = true;
  if (Label2D* flash = flashElement.Get()) flash->SetAlpha(1.0f);
  if (Button2D* confirm = confirmElement.Get()) {
    confirm->SetDisabledLook(true);
    confirm->Disable();
  }
  ShowMapChild(kGuideName);
  DestroyLine();
  if (Label2D* label = counterLabel.Get()) label->SetTextById(kCounterTextId);
}

void BombingRunPanel::Update() {
  if (flashing) {
    flashTime += VeskerUI::realDelta();
    if (flashTime > kFlashSeconds) {
      flashing = false;
      if (Label2D* flash = flashElement.Get()) flash->SetVisible(false);
    } else if (Label2D* flash = flashElement.Get()) {
      flash->SetAlpha(engine::Mathf::Lerp(1.0f, 0.0f, 2.0f * flashTime));
    }
  }
  if (cancelled) DestroyLine();
  if (!line) ShowMapChild(kGuideName);
}

void BombingRunPanel::OnCancel(const UiEvent& /*event*/) {
  DestroyLine();
  PopupManager& popups = PopupManager::Instance();
  popups.ShowMessageBoxById(MessageBoxStyle::TwoButtons, kCancelTitleTextId, kCancelMessageTextId,
                            UiEventHandler::Bind(this, &BombingRunPanel::OnCancelConfirmed));
  confirmBox = popups.GetMessageBox();
}

void BombingRunPanel::OnCancelConfirmed(const UiEvent& /*event*/) {
  cancelled = true;
  Busy = false;
  confirmBox.Reset();
  BattleAbility* owner = GetAbility();
  if (auto* run = dynamic_cast<BombingRunAbility*>(owner)) run->ClearObjects();
  // Ends the ability, whose end closes and destroys this panel.
  AbilityRegistry::Instance().EndAbility(owner);
}

void BombingRunPanel::DrawLine(FixedVector start, FixedVector end, int32_t kind) {
  if (cancelled) return;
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
  t->SetLocalPosition(root != nullptr ? root->InverseTransformPoint(finger) : finger);
  t->SetLocalRotation(engine::Quaternion::identity);
  drawn->SetActive(true);
  if (auto* mesh = drawn->GetComponent<engine::LineRenderer>()) {
    mesh->SetPositions({engine::Vector3::zero, v.ToVector3()});
  }
  t->SetLocalPosition(t->localPosition() + engine::Vector3{0.0f, kLineHeight, 0.0f});
  line = drawn;
  lineKind = kind;
}

void BombingRunPanel::DestroyLine() {
  if (engine::GameObject* drawn = line.Get()) engine::Object::Destroy(drawn);
  line.Reset();
}

void BombingRunPanel::ConfirmLine() { MarkLineConfirmed(line.Get()); }

void BombingRunPanel::RestoreView() {
  Busy = false;
  ScreenFader::Instance().PlayOverlayOn();
  HoldView(false);
}

void BombingRunPanel::TakeView() {
  Busy = true;
  HoldView(true);
}

void BombingRunPanel::DiscardAbility() { AbilityRegistry::Instance().RemoveAbility(GetAbility()); }

}  // namespace game

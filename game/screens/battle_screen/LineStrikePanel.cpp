#include "game/screens/battle_screen/LineStrikePanel.h"

#include "engine/assets/Prefabs.h"
#include "engine/math/Mathf.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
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
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

bool LineStrikePanel::ExclusivePanelShowing = false;

engine::GameObject* LineStrikePanel::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b(kPrefabName, parent);
  auto* panel = b.Window<LineStrikePanel>();
  b.Label("Instruction", {0, 280}, {700, 48}).Bind(panel->instructionLabel);
  b.Image("Hint", {0, 0}, {600, 200}).Bind(panel->hintElement);
  b.Button("Cancel", {420, -280}, {160, 64}).Text("X").Bind(panel->cancelButton);
  b.Button("Second", {-420, -280}, {160, 64}).Bind(panel->secondButton);
  return b.root();
}

void LineStrikePanel::RegisterPrefab() {
  GiveBattleAbilityScreens();
  engine::Prefabs::Register(std::string(BattleAbility::kPanelFolder) + kPrefabName, &BuildPrefab);
}

void LineStrikePanel::ShowAimGuide() {
  ShowMapChild(kAimGuideName);
}

void LineStrikePanel::Show() {
  AbilityPanel::Show();
  if (Button2D* button = cancelButton.Get()) {
    button->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &LineStrikePanel::OfferCancel));
  }
}

void LineStrikePanel::Open(bool flag) {
  AbilityPanel::Open(flag);
  RegisterExclusiveFlag(&ExclusivePanelShowing);
  ExclusivePanelShowing = true;
  fadeTime = 0.0f;
  removingArrow = false;
  hintFading = true;
  if (Label2D* hint = hintElement.Get()) {
    hint->SetVisible(true);
    hint->SetAlpha(1.0f);
  }
  if (Button2D* second = secondButton.Get()) second->Disable();
  ShowAimGuide();
  DestroyArrow();
  if (Label2D* label = instructionLabel.Get()) label->SetTextById(kInstructionTextId);
}

void LineStrikePanel::Update() {
  if (hintFading) {
    fadeTime += VeskerUI::realDelta();
    if (fadeTime > kHintFadeSeconds) {
      hintFading = false;
      if (Label2D* hint = hintElement.Get()) hint->SetVisible(false);
    } else if (Label2D* hint = hintElement.Get()) {
      hint->SetAlpha(engine::Mathf::Lerp(1.0f, 0.0f, 2.0f * fadeTime));
    }
  }
  if (removingArrow) DestroyArrow();
  if (!directionArrow) ShowAimGuide();
}

void LineStrikePanel::OfferCancel(const UiEvent& /*event*/) {
  DestroyArrow();
  PopupManager& popups = PopupManager::Instance();
  popups.ShowMessageBoxById(MessageBoxStyle::TwoButtons, kCancelTitleTextId, kCancelMessageTextId,
                            UiEventHandler::Bind(this, &LineStrikePanel::OnCancelConfirmed));
  confirmBox = popups.GetMessageBox();
}

void LineStrikePanel::OnCancelConfirmed(const UiEvent& /*event*/) {
  removingArrow = true;
  ExclusivePanelShowing = false;
  confirmBox.Reset();
  BattleAbility* owner = GetAbility();
  if (auto* strike = dynamic_cast<LineStrikeAbility*>(owner)) strike->DestroyMarkers();
  // Ends the ability, whose end closes and destroys this panel.
  AbilityRegistry::Instance().EndAbility(owner);
}

void LineStrikePanel::ShowArrow(FixedVector to, FixedVector from) {
  if (removingArrow) return;
  const FixedVector v = to - from;
  DestroyArrow();
  // The abilities' aiming line model.
  engine::GameObject* arrow = FixedMath::CreateAbilityLine();
  if (arrow == nullptr) return;
  engine::Transform* root = BattleSettings::MapRoot.Get();
  const BattleInputController* input = SceneRefs::inputController.Get();
  const engine::Vector3 start = input != nullptr ? input->GetAbilityStartPoint() : engine::Vector3::zero;
  arrow->transform()->SetParent(root, false);
  arrow->transform()->SetLocalPosition(root != nullptr ? root->InverseTransformPoint(start) : start);
  arrow->transform()->SetLocalRotation(engine::Quaternion::identity);
  arrow->SetActive(true);
  if (auto* line = arrow->GetComponent<AbilityLineMesh>()) {
    const engine::Vector3 end = v.ToVector3();
    line->SetPoints(0.0f, 0.0f, 0.0f, end.x, end.y, end.z);
  }
  arrow->transform()->SetLocalPosition(arrow->transform()->localPosition() + engine::Vector3{0.0f, kArrowHeight, 0.0f});
  directionArrow = arrow;
}

void LineStrikePanel::DestroyArrow() {
  if (engine::GameObject* arrow = directionArrow.Get()) engine::Object::Destroy(arrow);
  directionArrow.Reset();
}

void LineStrikePanel::MarkArrowConfirmed() { MarkLineConfirmed(directionArrow.Get()); }

void LineStrikePanel::OnStrikesLaunched() {
  ExclusivePanelShowing = false;
  HoldView(false);
}

void LineStrikePanel::EndAbility() { AbilityRegistry::Instance().RemoveAbility(GetAbility()); }

}  // namespace game

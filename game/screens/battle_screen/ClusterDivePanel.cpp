/*
 * Builds the dive panel and passes its taps to the ability that owns it. Opening hides the fire
 * button and the aiming elements, which leaves the cancel button as the visible control.
 * Cancelling takes two steps: OnCancel only asks, and OnCancelConfirmed ends the ability, which in
 * turn destroys the panel.
 */
#include "game/screens/battle_screen/ClusterDivePanel.h"

#include "engine/assets/Prefabs.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/ClusterDiveAbility.h"
#include "game/flow/FlowBattleView.h"
#include "game/screens/battle_screen/BattleAbilityScreens.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

engine::GameObject* ClusterDivePanel::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("ClusterDivePanel", parent);
  auto* panel = b.Window<ClusterDivePanel>();
  b.Button("Fire", {-420, -280}, {160, 64}).Text("Fire").Bind(panel->fireButton);
  b.Button("Cancel", {420, -280}, {160, 64}).Text("X").Bind(panel->cancelButton);
  b.Image("Sight", {0, 0}, {256, 256}).Bind(panel->sight);
  b.Label("Hint", {0, 280}, {600, 48}).Bind(panel->hint);
  // The references can be used unchecked here because the Bind calls above have just filled them;
  // the other methods allow for missing elements.
  panel->fireButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(panel, &ClusterDivePanel::OnFire));
  panel->cancelButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(panel, &ClusterDivePanel::OnCancel));
  return b.root();
}

void ClusterDivePanel::RegisterPrefab() {
  GiveBattleAbilityScreens();
  // The name joins the panel folder and the ability's panel prefab name.
  engine::Prefabs::Register(std::string(BattleAbility::kPanelFolder) + ClusterDiveAbility::kPanelPrefab,
                            &BuildPrefab);
}

void ClusterDivePanel::Open(bool flag) {
  // The base opens first, so that Refresh has the last word on what is visible.
  AbilityPanel::Open(flag);
  Refresh();
}

void ClusterDivePanel::Refresh() {
  if (Button2D* e = fireButton.Get()) e->SetVisible(false);
  if (Label2D* e = sight.Get()) e->SetVisible(false);
  if (Label2D* e = hint.Get()) e->SetVisible(false);
}

void ClusterDivePanel::HideSecond() {
  if (Button2D* e = cancelButton.Get()) e->SetVisible(false);
}

void ClusterDivePanel::OnFire(const UiEvent& /*event*/) {
  // Does nothing when the panel's ability is missing or of another type.
  if (auto* ability = dynamic_cast<ClusterDiveAbility*>(GetAbility())) ability->Launch();
}

void ClusterDivePanel::OnCancel(const UiEvent& /*event*/) {
  PopupManager& popups = PopupManager::Instance();
  popups.ShowMessageBoxById(MessageBoxStyle::TwoButtons, kCancelTitleTextId, kCancelMessageTextId,
                            UiEventHandler::Bind(this, &ClusterDivePanel::OnCancelConfirmed));
  // Taken after the show call, so that it refers to the question just asked.
  confirmBox = popups.GetMessageBox();
}

void ClusterDivePanel::OnCancelConfirmed(const UiEvent& /*event*/) {
  // Dropped while the panel still exists; no member may be touched once the ability has ended.
  confirmBox.Reset();
  // Ends the ability, whose end closes and destroys this panel.
  AbilityRegistry::Instance().EndAbility(GetAbility());
  FlowBattleView::ShowAbilityEnds();
}

}  // namespace game

/*
 * Shows the stop button and hints over a player-steered ability and turns a press of stop into the
 * ability's end. Show wires the button, and Open then hides what the tutorial step or the owning
 * ability leaves out. A stop either ends the ability directly or goes through a message box whose
 * confirmation does so. The diving strike calls back into the panel to bring up its hints.
 */
#include "game/screens/battle_screen/TurretControlPanel.h"

#include "engine/assets/Prefabs.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/DivingStrikeAbility.h"
#include "game/battle/abilities/TurretControlAbility.h"
#include "game/flow/FlowBattleView.h"
#include "game/flow/TutorialManager.h"
#include "game/screens/battle_screen/BattleAbilityScreens.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

namespace {

// Takes null, so the callers can pass an element the prefab may lack without a check of their own.
void SetShown(Element2D* element, bool shown) {
  if (element != nullptr) element->SetVisible(shown);
}

}  // namespace

engine::GameObject* TurretControlPanel::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("TurretControlPanel", parent);
  auto* panel = b.Window<TurretControlPanel>();
  b.Button("Stop", {420, -280}, {160, 64}).Text("X").Bind(panel->stopButton);
  b.Label("DragHint", {-300, -240}, {360, 40}).Bind(panel->firstHint);
  b.Label("HoldHint", {0, -240}, {360, 40}).Bind(panel->secondHint);
  b.Label("SteerHint", {300, -240}, {360, 40}).Bind(panel->thirdHint);
  b.Label("StartHint", {0, 0}, {480, 48}).Bind(panel->fourthHint);
  return b.root();
}

void TurretControlPanel::RegisterPrefab() {
  GiveBattleAbilityScreens();
  engine::Prefabs::Register(std::string(BattleAbility::kPanelFolder) + TurretControlAbility::kPanelPrefab,
                            &BuildPrefab);
}

void TurretControlPanel::Show() {
  AbilityPanel::Show();
  if (Button2D* button = stopButton.Get()) {
    button->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &TurretControlPanel::OnStopPressed));
  }
}

void TurretControlPanel::Open(bool flag) {
  AbilityPanel::Open(flag);
  const TutorialManager& tutorial = TutorialManager::Instance();
  // Step 10 still hides the button and step 11 leaves it as the prefab has it; once the tutorial
  // is done the step no longer matters.
  if (!tutorial.IsDone() && tutorial.GetStep() <= kLastStepWithoutStop) SetShown(stopButton.Get(), false);
  SetShown(firstHint.Get(), false);
  SetShown(secondHint.Get(), false);
  BattleAbility* owner = GetAbility();
  if (owner != nullptr && owner->GetTypeId() == DivingStrikeAbility::kTypeId) {
    SetShown(thirdHint.Get(), false);
    SetShown(stopButton.Get(), false);
    // The steering hints come with the approach, while this panel lives.
    if (auto* dive = dynamic_cast<DivingStrikeAbility*>(owner)) {
      // The callback belongs to the ability and can outlive the panel, so it holds a Ref and looks
      // the panel up when called, instead of keeping a bare this.
      dive->onApproachStarted = [panel = engine::Ref<TurretControlPanel>(this)] {
        if (TurretControlPanel* p = panel.Get()) p->ShowAllHints();
      };
    }
  }
}

void TurretControlPanel::ShowHints() {
  SetShown(firstHint.Get(), true);
  SetShown(secondHint.Get(), true);
  SetShown(fourthHint.Get(), false);
}

void TurretControlPanel::ShowAllHints() {
  ShowHints();
  SetShown(thirdHint.Get(), true);
}

void TurretControlPanel::OnStopPressed(const UiEvent& /*event*/) {
  BattleAbility* owner = GetAbility();
  if (owner == nullptr) return;
  if (!AsksBeforeStop(owner->GetTypeId())) {
    // Ends the ability, whose end closes and destroys this panel.
    AbilityRegistry::Instance().EndAbility(owner);
    FlowBattleView::ShowAbilityEnds();
    return;
  }
  PopupManager& popups = PopupManager::Instance();
  popups.ShowMessageBoxById(MessageBoxStyle::TwoButtons, kStopTitleTextId, kStopMessageTextId,
                            UiEventHandler::Bind(this, &TurretControlPanel::OnStopConfirmed));
  // The box is kept so that OnStopConfirmed can let go of it; the ability runs on while the
  // question is open.
  confirmBox = popups.GetMessageBox();
}

// The box is dropped first because ending the ability can destroy this panel. After EndAbility no
// member may be touched; ShowAbilityEnds is static and needs none.
void TurretControlPanel::OnStopConfirmed(const UiEvent& /*event*/) {
  confirmBox.Reset();
  AbilityRegistry::Instance().EndAbility(GetAbility());
  FlowBattleView::ShowAbilityEnds();
}

}  // namespace game

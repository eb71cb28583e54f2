/*
 * Shows the time left and the firing or idle look that callers set, and turns the stop button into
 * the end of an ability. Show wires the button to OnStopPressed, which either ends the ability at
 * once or opens a message box that leads to OnStopConfirmed. Both ways go through
 * AbilityRegistry's EndAbility and then ShowAbilityEnds. RegisterPrefab has to run before an
 * ability can find this panel by its path.
 */
#include "game/screens/battle_screen/GunshipPanel.h"

#include <charconv>
#include <cmath>

#include "engine/assets/Prefabs.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/GunshipAbility.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/flow/FlowBattleView.h"
#include "game/screens/battle_screen/BattleAbilityScreens.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

engine::GameObject* GunshipPanel::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("GunshipPanel", parent);
  auto* panel = b.Window<GunshipPanel>();
  b.Label("Countdown", {0, 280}, {300, 48}).Bind(panel->countdownLabel);
  b.Button("Stop", {420, -280}, {160, 64}).Text("X").Bind(panel->stopButton);
  panel->animator = b.root()->AddComponent<engine::Animator>();
  return b.root();
}

void GunshipPanel::RegisterPrefab() {
  GiveBattleAbilityScreens();
  engine::Prefabs::Register(std::string(BattleAbility::kPanelFolder) + GunshipAbility::kPanelPrefab, &BuildPrefab);
}

void GunshipPanel::Show() {
  AbilityPanel::Show();
  if (Button2D* button = stopButton.Get()) {
    button->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &GunshipPanel::OnStopPressed));
  }
}

std::string GunshipPanel::TimeLeftText(float seconds) {
  // The integer part of ten times the value, divided by ten.
  const float cut = std::trunc(seconds * 10.0f) / 10.0f;
  char buffer[32];
  // Writes one decimal whatever the locale is. It adds no closing zero, so the string is taken up
  // to result.ptr. For 2.96 the cut above goes from 29.6 to 29, and the text is 2.9s where
  // rounding would give 3.0s.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, cut, std::chars_format::fixed, 1);
  return std::string(buffer, result.ptr) + kSecondsSuffix;
}

void GunshipPanel::SetTimeLeft(float seconds) {
  if (Label2D* label = countdownLabel.Get()) label->SetText(TimeLeftText(seconds));
}

void GunshipPanel::PlayFiring() {
  if (engine::Animator* a = animator.Get()) a->Play(kFiringState);
}

void GunshipPanel::PlayIdle() {
  if (engine::Animator* a = animator.Get()) a->Play(kIdleState);
}

void GunshipPanel::OnStopPressed(const UiEvent& event) {
  BattleAbility* ability = GetAbility();
  if (ability == nullptr) return;
  if (!AsksBeforeStop(ability->GetTypeId())) {
    AbilityRegistry::Instance().EndAbility(ability);
    FlowBattleView::ShowAbilityEnds();
    return;
  }
  (void)event;
  PopupManager& popups = PopupManager::Instance();
  popups.ShowMessageBoxById(MessageBoxStyle::TwoButtons, kStopTitleTextId, kStopMessageTextId,
                            UiEventHandler::Bind(this, &GunshipPanel::OnStopConfirmed));
  // Read back after the box is shown, so that the panel holds the box this press opened.
  confirmBox = popups.GetMessageBox();
}

void GunshipPanel::OnStopConfirmed(const UiEvent& /*event*/) {
  confirmBox.Reset();
  BattleAbility* ability = GetAbility();
  if (ability != nullptr && ability->GetTypeId() == GunshipAbility::kTypeId) {
    // Recorded while the ability still exists, because its type decides whether there is a record;
    // type 157 shares the question but leaves none here.
    BattleCommandLog::Instance().RecordAbility122Ended();
  }
  // Ends the ability, whose end closes and destroys this panel.
  AbilityRegistry::Instance().EndAbility(ability);
  FlowBattleView::ShowAbilityEnds();
}

}  // namespace game

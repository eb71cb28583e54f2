/*
 * Shows a countdown text, two animations and a cancel button for one ability. BuildPrefab fills
 * the element references, Show wires the button, and a press then either ends the ability at once
 * or, for types 122 and 157, opens a question whose confirmation ends it. Both ways finish with
 * EndAbility and then FlowBattleView::ShowAbilityEnds, after which the panel must not be used.
 */
#include "game/screens/battle_screen/AbilityCancelPanel.h"

#include "engine/assets/Prefabs.h"
#include "engine/math/Convert.h"
#include "engine/media/Animation.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberText.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/flow/FlowBattleView.h"
#include "game/screens/battle_screen/BattleAbilityScreens.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

engine::GameObject* AbilityCancelPanel::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b(kPrefabName, parent);
  auto* panel = b.Window<AbilityCancelPanel>();
  b.Label("Countdown", {0, 280}, {400, 48}).Bind(panel->countdownLabel);
  b.Button("Cancel", {420, -280}, {160, 64}).Text("X").Bind(panel->cancelButton);
  panel->animator = b.root()->AddComponent<engine::Animation>();
  return b.root();
}

void AbilityCancelPanel::RegisterPrefab() {
  GiveBattleAbilityScreens();
  engine::Prefabs::Register(std::string(BattleAbility::kPanelFolder) + kPrefabName, &BuildPrefab);
}

void AbilityCancelPanel::Show() {
  AbilityPanel::Show();
  if (Button2D* button = cancelButton.Get()) {
    button->AddListener(UiEventKind::Press, UiEventHandler::Bind(this, &AbilityCancelPanel::OnCancelPressed));
  }
}

std::string AbilityCancelPanel::CountdownText(float seconds) {
  // The conversion to a whole number drops what lies past the tenths: 3.99 becomes 39.9, then 39,
  // then 3.9. Rounding would show 4 here, more time than is left.
  const float tenths = static_cast<float>(engine::SaturateToInt32(seconds * 10.0f));
  return engine::FloatToString(tenths / 10.0f) + kSecondsSuffix;
}

void AbilityCancelPanel::SetCountdown(float seconds) {
  if (Label2D* label = countdownLabel.Get()) label->SetText(CountdownText(seconds));
}

void AbilityCancelPanel::PlayFirstAnimation() {
  if (engine::Animation* a = animator.Get()) a->Play(kFirstAnimation);
}

void AbilityCancelPanel::PlaySecondAnimation() {
  if (engine::Animation* a = animator.Get()) a->Play(kSecondAnimation);
}

void AbilityCancelPanel::OnCancelPressed(const UiEvent& /*event*/) {
  BattleAbility* owner = GetAbility();
  // Without an ability the type counts as 0, which matches neither constant, so no question is
  // asked.
  const int32_t type = owner != nullptr ? owner->GetTypeId() : 0;
  if (type != kRecordedCancelType && type != kConfirmedCancelType) {
    // Ends the ability, whose end closes and destroys this panel.
    AbilityRegistry::Instance().EndAbility(owner);
    FlowBattleView::ShowAbilityEnds();
    return;
  }
  PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::TwoButtons, kCancelTitleTextId, kCancelMessageTextId,
                                              UiEventHandler::Bind(this, &AbilityCancelPanel::ConfirmCancel));
}

void AbilityCancelPanel::ConfirmCancel(const UiEvent& /*event*/) {
  BattleAbility* owner = GetAbility();
  if (owner != nullptr && owner->GetTypeId() == kRecordedCancelType) {
    // Must come before EndAbility, while the owner can still be asked for its type. Type 157 gets
    // here by the same question but leaves no record.
    BattleCommandLog::Instance().RecordAbility122Ended();
  }
  AbilityRegistry::Instance().EndAbility(owner);
  FlowBattleView::ShowAbilityEnds();
}

}  // namespace game

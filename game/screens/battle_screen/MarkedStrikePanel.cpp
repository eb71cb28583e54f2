/*
 * Runs the counter, opening flash, confirm and cancel elements of the marked strike's panel, and
 * serves as the base for its sibling panels. Open raises the busy flag and starts the flash,
 * Update fades it, and UpdateCounter swaps cancel for confirm when the required mark count is
 * reached. Cancelling takes two steps: a message box asks, and only its confirmation clears the
 * markers and ends the ability. The flag is reached through the virtual BusyFlag(), so a derived
 * panel works on its own static one.
 */
#include "game/screens/battle_screen/MarkedStrikePanel.h"

#include "engine/assets/Prefabs.h"
#include "engine/math/Mathf.h"
#include "engine/media/Camera.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/MarkedStrikeAbility.h"
#include "game/battle/control/BattleInputController.h"
#include "game/core/LocalizedStringTable.h"
#include "game/flow/FlowBattleView.h"
#include "game/models/SceneRefs.h"
#include "game/scene/ScreenFader.h"
#include "game/screens/battle_screen/BattleAbilityScreens.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

bool MarkedStrikePanel::busyFlag = false;

engine::GameObject* MarkedStrikePanel::BuildPrefab(engine::Transform* parent) {
  return BuildFamilyPrefab<MarkedStrikePanel>("MarkedStrikePanel", parent);
}

void MarkedStrikePanel::RegisterPrefab() {
  GiveBattleAbilityScreens();
  engine::Prefabs::Register(std::string(BattleAbility::kPanelFolder) + MarkedStrikeAbility::kPanelPrefab,
                            &BuildPrefab);
}

// Replaces the first token only: "{0} to go" with "3" gives "3 to go". A text without the token
// gives an empty string, which the callers take as a sign to leave the label alone.
std::string MarkedStrikePanel::CounterText(int32_t textId, const std::string& value) {
  std::string text = LocalizedStringTable::Instance().GetText(textId);
  const size_t at = text.find(kCountToken);
  if (at == std::string::npos) return {};
  text.replace(at, std::char_traits<char>::length(kCountToken), value);
  return text;
}

void MarkedStrikePanel::Show() {
  AbilityPanel::Show();
  if (Button2D* button = cancelButton.Get()) {
    button->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &MarkedStrikePanel::OnCancel));
  }
}

void MarkedStrikePanel::SetUsable(Button2D* button, bool usable) {
  if (button == nullptr) return;
  button->SetDisabledLook(!usable);
  if (usable) {
    button->Enable();
  } else {
    button->Disable();
  }
}

void MarkedStrikePanel::Open(bool flag) {
  AbilityPanel::Open(flag);
  // The registry gets the flag's address, not its value, so it must be a flag that outlives the
  // panel; busyFlag is static.
  if (BusyFlagHoldsView()) RegisterExclusiveFlag(&BusyFlag());
  BusyFlag() = true;
  flashTime = 0.0f;
  flashing = true;
  if (Label2D* f = flash.Get()) {
    f->SetVisible(true);
    f->SetAlpha(1.0f);
  }
  SetUsable(confirmButton.Get(), false);
  ShowInitialCounter();
}

void MarkedStrikePanel::ShowInitialCounter() {
  const std::string text = CounterText(kCounterTextId, kInitialCount);
  if (!text.empty() && counterLabel) counterLabel->SetText(text);
}

// Uses real time, counted from the zero that Open sets. flashTime is also the clock of the
// one-mark panel's closing flash.
void MarkedStrikePanel::Update() {
  if (!flashing) return;
  flashTime += VeskerUI::realDelta();
  if (flashTime <= kFlashSeconds) {
    // The factor 2 is tied to kFlashSeconds = 0.5: the alpha is 0.5 at 0.25 s and reaches 0 at 0.5
    // s. A change to one needs a change to the other.
    if (Label2D* f = flash.Get()) f->SetAlpha(engine::Mathf::Lerp(1.0f, 0.0f, 2.0f * flashTime));
    return;
  }
  flashing = false;
  if (Label2D* f = flash.Get()) f->SetVisible(false);
}

void MarkedStrikePanel::UpdateCounter(int32_t marks) {
  ShowMarksLeft(marks);
  // An exact match, so the elements switch at that count and not at a higher one. A panel that
  // returns -1 does not switch for any real count.
  if (marks != MarksToConfirm()) return;
  SetUsable(confirmButton.Get(), true);
  SetUsable(cancelButton.Get(), false);
}

void MarkedStrikePanel::ShowMarksLeft(int32_t marks) {
  // The count is of the marked strike's three marks, whatever the panel.
  const std::string text = CounterText(kCounterTextId, std::to_string(int64_t{kMarks} - marks) + kCountSuffix);
  if (!text.empty() && counterLabel) counterLabel->SetText(text);
}

// Only asks. The ability is untouched until OnCancelConfirmed runs, and confirmBox keeps hold of
// the open box meanwhile.
void MarkedStrikePanel::OnCancel(const UiEvent& /*event*/) {
  PopupManager& popups = PopupManager::Instance();
  popups.ShowMessageBoxById(MessageBoxStyle::TwoButtons, kCancelTitleTextId, CancelMessageTextId(),
                            UiEventHandler::Bind(this, &MarkedStrikePanel::OnCancelConfirmed));
  confirmBox = popups.GetMessageBox();
}

void MarkedStrikePanel::ClearAbilityMarkers() {
  if (auto* ability = dynamic_cast<MarkedStrikeAbility*>(GetAbility())) ability->ClearMarkers();
}

void MarkedStrikePanel::OnCancelConfirmed(const UiEvent& /*event*/) {
  BusyFlag() = false;
  confirmBox.Reset();
  // Must come before the ability ends, because the markers are reached through it.
  ClearAbilityMarkers();
  // Ends the ability, whose end closes and destroys this panel.
  AbilityRegistry::Instance().EndAbility(GetAbility());
  // A static call that uses no member, so it may run although the panel can be gone by now.
  FlowBattleView::ShowAbilityEnds();
}

// Gives back the view but does not touch the ability; removing that is DiscardAbility's separate
// step. Scene references that are not set are skipped.
void MarkedStrikePanel::RestoreView() {
  BusyFlag() = false;
  ScreenFader::Instance().PlayOverlayOn();
  if (screen) screen->SetVisible(false);
  if (BattleInputController* input = SceneRefs::inputController.Get()) input->SetInputEnabled(true);
  if (engine::Camera* main = SceneRefs::mainCamera.Get()) main->gameObject()->SetActive(true);
  if (engine::Camera* own = OwnCamera()) own->gameObject()->SetActive(false);
  SceneRefs::SetActiveEffect(nullptr);
}

void MarkedStrikePanel::DiscardAbility() {
  AbilityRegistry::Instance().RemoveAbility(GetAbility());
  FlowBattleView::ShowAbilityEnds();
}

}  // namespace game

/*
 * Runs the guided strike's panel from aiming through flight to the closing flash. Opening starts a
 * flash that fades out over the aiming look, and firing launches the strike and swaps that look
 * for the flight sight. StartClosingFlash then begins the second flash, and when it has run out
 * Update removes the ability and with it this panel. Both flashes share one clock and one element,
 * so each start sets flashTime back to zero.
 */
#include "game/screens/battle_screen/GuidedStrikePanel.h"

#include "engine/assets/Prefabs.h"
#include "engine/math/Mathf.h"
#include "engine/media/Camera.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/GuidedStrikeAbility.h"
#include "game/battle/core/BattleHost.h"
#include "game/flow/FlowBattleView.h"
#include "game/flow/TutorialManager.h"
#include "game/models/SceneObjects.h"
#include "game/scene/ScreenFader.h"
#include "game/screens/battle_screen/BattleAbilityScreens.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

namespace {

// A template because the panel's elements are both buttons and labels; a missing element is
// skipped.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (T* e = element.Get()) e->SetVisible(shown);
}

// True only while the tutorial is still running and stands exactly at the strike's step.
bool InTutorialStrike() {
  const TutorialManager& tutorial = TutorialManager::Instance();
  return !tutorial.IsDone() && tutorial.GetStep() == GuidedStrikeAbility::kTutorialStep;
}

}  // namespace

engine::GameObject* GuidedStrikePanel::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("GuidedStrikePanel", parent);
  auto* panel = b.Window<GuidedStrikePanel>();
  b.Image("Flash", {0, 0}, {2048, 2048}).Bind(panel->flash);
  b.Image("Sight", {0, 0}, {256, 256}).Bind(panel->aimingElement);
  b.Image("FlightSight", {0, 0}, {256, 256}).Bind(panel->flightElement);
  b.Label("AimHint", {0, 280}, {600, 48}).Bind(panel->tutorialHiddenA);
  b.Image("AimFrame", {0, -200}, {600, 64}).Bind(panel->tutorialHiddenB);
  b.Label("TutorialHint", {0, 200}, {600, 48}).Bind(panel->tutorialHint);
  b.Button("Fire", {-420, -280}, {160, 64}).Text("Fire").Bind(panel->fireButton);
  b.Button("FireAgain", {420, -180}, {160, 64}).Text("Fire").Bind(panel->secondFireButton);
  b.Button("Cancel", {420, -280}, {160, 64}).Text("X").Bind(panel->cancelButton);
  return b.root();
}

void GuidedStrikePanel::RegisterPrefab() {
  GiveBattleAbilityScreens();
  engine::Prefabs::Register(std::string(BattleAbility::kPanelFolder) + GuidedStrikeAbility::kPanelPrefab,
                            &BuildPrefab);
}

void GuidedStrikePanel::Show() {
  AbilityPanel::Show();
  // Both fire buttons lead to the same handler, so either one launches the strike.
  for (Button2D* button : {fireButton.Get(), secondFireButton.Get()}) {
    if (button != nullptr) button->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &GuidedStrikePanel::OnFire));
  }
  if (Button2D* button = cancelButton.Get()) {
    button->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &GuidedStrikePanel::OnCancel));
  }
}

void GuidedStrikePanel::Open(bool flag) {
  AbilityPanel::Open(flag);
  Refresh();
}

void GuidedStrikePanel::Refresh() {
  SetShown(flightElement, false);
  // Clock, flag and full alpha are set together, so the first Update fades from an opaque flash.
  flashTime = 0.0f;
  openingFlash = true;
  if (Label2D* f = flash.Get()) f->SetAlpha(1.0f);
  // During the tutorial's strike the cancel button is hidden, so the strike cannot be called off
  // from here, and the tutorial's own hint replaces the aiming hint and frame.
  if (InTutorialStrike()) {
    SetShown(cancelButton, false);
    SetShown(tutorialHiddenA, false);
    SetShown(tutorialHiddenB, false);
    SetShown(tutorialHint, true);
  }
}

void GuidedStrikePanel::Update() {
  flashTime += VeskerUI::realDelta();
  const float t = flashTime;
  if (openingFlash) {
    if (t > kOpeningFlashSeconds) {
      openingFlash = false;
      SetShown(flash, false);
    } else if (Label2D* f = flash.Get()) {
      // The factor 2 makes the fade last half a second: at t = 0.1 the alpha is 0.8, at t = 0.25
      // it is 0.5.
      f->SetAlpha(engine::Mathf::Lerp(1.0f, 0.0f, 2.0f * t));
    }
  }
  if (!closingFlash) return;
  if (t <= kClosingFlashSeconds) {
    if (Label2D* f = flash.Get()) {
      // u runs from 0 to 1 over the closing flash. Halfway, at u = 0.5, the red, green and blue
      // parts are 0.25 each; at the end they reach 0.5, a mid grey.
      const float u = t / kClosingFlashSeconds;
      f->SetAlpha(engine::Mathf::Lerp(kClosingFlashAlpha, 1.0f, u));
      f->SetColor(0.5f * u, 0.5f * u, 0.5f * u, 0.0f);
    }
    return;
  }
  // Cleared before the ability is removed, because the flag is a member and the panel does not
  // outlive the removal.
  closingFlash = false;
  ScreenFader::Instance().PlayOverlayOn();
  // The camera and the registry are held in locals, so the shake after the removal needs nothing
  // from the panel.
  engine::Camera* main = SceneObjects::mainCamera.Get();
  // Ends the ability, whose end closes and destroys this panel: nothing of
  // the panel may be used after it.
  AbilityRegistry& registry = AbilityRegistry::Instance();
  registry.RemoveAbility(GetAbility());
  FlowBattleView::ShowAbilityEnds();
  registry.ShakeObject(main, 0.5f, {0.5f, 0.5f, 0.5f});
}

void GuidedStrikePanel::StartClosingFlash() {
  flashTime = 0.0f;
  closingFlash = true;
  if (Label2D* f = flash.Get()) {
    // The opening flash hides the element when it ends, so it has to be shown again.
    f->SetVisible(true);
    f->SetAlpha(kClosingFlashAlpha);
  }
  BattleAbility::PlayClipOnce(BattleHost::Current().Scene().audio, closingSound);
}

// The look changes to flight even if no matching ability is found to launch. The second fire
// button is left as it is.
void GuidedStrikePanel::OnFire(const UiEvent& /*event*/) {
  if (auto* ability = dynamic_cast<GuidedStrikeAbility*>(GetAbility())) ability->Launch();
  SetShown(fireButton, false);
  SetShown(cancelButton, false);
  SetShown(aimingElement, false);
  SetShown(flightElement, true);
  SetShown(tutorialHint, false);
}

void GuidedStrikePanel::OnCancel(const UiEvent& /*event*/) {
  PopupManager& popups = PopupManager::Instance();
  popups.ShowMessageBoxById(MessageBoxStyle::TwoButtons, kCancelTitleTextId, kCancelMessageTextId,
                            UiEventHandler::Bind(this, &GuidedStrikePanel::OnCancelConfirmed));
  // Keeps hold of the open question; nothing about the strike changes until it is confirmed.
  confirmBox = popups.GetMessageBox();
}

void GuidedStrikePanel::OnCancelConfirmed(const UiEvent& /*event*/) {
  // Has to come before EndAbility, after which the members are gone.
  confirmBox.Reset();
  // Ends the ability, whose end closes and destroys this panel.
  AbilityRegistry::Instance().EndAbility(GetAbility());
  FlowBattleView::ShowAbilityEnds();
}

}  // namespace game

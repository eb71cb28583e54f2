#include "game/scene/ScreenFader.h"
#include "game/screens/battle_screen/ArtilleryStrikePanel.h"

#include "engine/assets/Prefabs.h"
#include "engine/math/Mathf.h"
#include "engine/media/Camera.h"
#include "game/battle/control/BattleInputController.h"
#include "game/models/SceneRefs.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/ArtilleryStrikeAbility.h"
#include "game/core/LocalizedStringTable.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

bool ArtilleryStrikePanel::aimingFlag = false;

engine::GameObject* ArtilleryStrikePanel::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("ArtilleryStrikePanel", parent);
  auto* panel = b.Window<ArtilleryStrikePanel>();
  b.Image("Flash", {0, 0}, {2048, 2048}).Bind(panel->flash);
  b.Label("Counter", {0, 280}, {600, 48}).Bind(panel->counterLabel);
  b.Button("Cancel", {420, -280}, {160, 64}).Text("X").Bind(panel->cancelButton);
  return b.root();
}

void ArtilleryStrikePanel::RegisterPrefab() {
  engine::Prefabs::Register(std::string(BattleAbility::kPanelFolder) + ArtilleryStrikeAbility::kPanelPrefab,
                            &BuildPrefab);
}

std::string ArtilleryStrikePanel::CounterText(const std::string& value) {
  std::string text = LocalizedStringTable::Instance().GetText(kCounterTextId);
  const size_t at = text.find(kCountToken);
  if (at == std::string::npos) return {};
  text.replace(at, std::char_traits<char>::length(kCountToken), value);
  return text;
}

void ArtilleryStrikePanel::Show() {
  AbilityPanel::Show();
  if (Button2D* button = cancelButton.Get()) {
    button->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &ArtilleryStrikePanel::OnCancel));
  }
}

void ArtilleryStrikePanel::Open(bool flag) {
  AbilityPanel::Open(flag);
  RegisterExclusiveFlag(&aimingFlag);
  aimingFlag = true;
  animationTimer = 0.0f;
  opening = true;
  if (Label2D* f = flash.Get()) {
    f->SetVisible(true);
    f->SetAlpha(1.0f);
  }
  const std::string text = CounterText(kInitialCount);
  if (!text.empty() && counterLabel) counterLabel->SetText(text);
}

void ArtilleryStrikePanel::Close(bool flag) {
  AbilityPanel::Close(flag);
  if (MessageBoxPopup* box = confirmBox.Get()) box->Close(true);
  confirmBox.Reset();
}

void ArtilleryStrikePanel::Update() {
  if (!opening) return;
  animationTimer += VeskerUI::realDelta();
  if (animationTimer <= kFlashSeconds) {
    if (Label2D* f = flash.Get()) f->SetAlpha(engine::Mathf::Lerp(1.0f, 0.0f, 2.0f * animationTimer));
    return;
  }
  opening = false;
  if (Label2D* f = flash.Get()) f->SetVisible(false);
}

void ArtilleryStrikePanel::UpdateCounter(int32_t points) {
  const std::string text = CounterText(std::to_string(int64_t{1} - points));
  if (!text.empty() && counterLabel) counterLabel->SetText(text);
}

void ArtilleryStrikePanel::OnCancel(const UiEvent& /*event*/) {
  PopupManager& popups = PopupManager::Instance();
  popups.ShowMessageBoxById(MessageBoxStyle::TwoButtons, kCancelTitleTextId, kCancelMessageTextId,
                            UiEventHandler::Bind(this, &ArtilleryStrikePanel::OnCancelConfirmed));
  confirmBox = popups.GetMessageBox();
}

void ArtilleryStrikePanel::OnCancelConfirmed(const UiEvent& /*event*/) {
  aimingFlag = false;
  confirmBox.Reset();
  if (auto* ability = dynamic_cast<ArtilleryStrikeAbility*>(GetAbility())) ability->ClearMarkers();
  // Ends the ability, whose end closes and destroys this panel.
  AbilityRegistry::Instance().EndAbility(GetAbility());
}

void ArtilleryStrikePanel::RestoreView() {
  aimingFlag = false;
  ScreenFader::Instance().PlayOverlayOn();
  if (screen) screen->SetVisible(false);
  if (BattleInputController* input = SceneRefs::inputController.Get()) input->SetInputEnabled(true);
  if (engine::Camera* main = SceneRefs::mainCamera.Get()) main->gameObject()->SetActive(true);
  BattleAbility* ability = GetAbility();
  if (engine::Camera* own = ability != nullptr ? ability->ownCamera.Get() : nullptr) own->gameObject()->SetActive(false);
  SceneRefs::SetActiveEffect(nullptr);
}

}  // namespace game

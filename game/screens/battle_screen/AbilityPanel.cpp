/*
 * Ties a window to one ability and gives the panel kinds their shared tools. SetAbility stores a
 * reference to the ability and shares its view record, so the camera can still be looked up after
 * the ability has gone. The showing flags are kept in one list for all kinds, which lets other
 * code ask whether any panel still holds the view. HoldView switches the screen, input and cameras
 * together.
 */
#include "game/screens/battle_screen/AbilityPanel.h"

#include <algorithm>

#include "engine/media/Camera.h"
#include "engine/media/LineRenderer.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/abilities/DivingStrikeAbility.h"
#include "game/battle/abilities/GunshipAbility.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/core/BattleSettings.h"
#include "game/models/SceneRefs.h"
#include "game/ui/windows/MessageBoxPopup.h"

namespace game {

void AbilityPanel::Close(bool flag) {
  Screen2DHandler::Close(flag);
  // An open question is bound to this panel's handlers, so it must not stay up after the panel
  // closes.
  if (MessageBoxPopup* box = confirmBox.Get()) box->Close(true);
  confirmBox.Reset();
}

void AbilityPanel::SetAbility(BattleAbility* owner) {
  ability = owner;
  abilityView = owner != nullptr ? owner->view : nullptr;
}

BattleAbility* AbilityPanel::GetAbility() const { return ability.Get(); }

engine::Camera* AbilityPanel::OwnCamera() const { return abilityView ? abilityView->ownCamera.Get() : nullptr; }

bool AbilityPanel::AsksBeforeStop(int32_t abilityType) {
  return abilityType == GunshipAbility::kTypeId || abilityType == DivingStrikeAbility::kTypeId;
}

std::vector<bool*>& AbilityPanel::exclusiveFlags() {
  // Created on first use, so a kind can register its flag whatever the order in which statics are
  // set up.
  static std::vector<bool*> flags;
  return flags;
}

void AbilityPanel::RegisterExclusiveFlag(bool* flag) {
  auto& flags = exclusiveFlags();
  // The address is stored, not the value, so the flag has to live as long as the program, as a
  // static class member does. Null is ignored, and a kind may register at every opening.
  if (flag && std::find(flags.begin(), flags.end(), flag) == flags.end()) flags.push_back(flag);
}

bool AbilityPanel::AnyExclusiveShowing() {
  for (bool* flag : exclusiveFlags()) {
    if (*flag) return true;
  }
  return false;
}

void AbilityPanel::ClearExclusiveFlags() {
  // Lowers the flags but keeps them in the list, so the kinds stay registered for the next battle.
  for (bool* flag : exclusiveFlags()) *flag = false;
}

// Calls must come in pairs: a hold without its release leaves the battle input and the main camera
// off. Each part is skipped when it is absent.
void AbilityPanel::HoldView(bool held) {
  if (screen) screen->SetVisible(held);
  if (BattleInputController* input = SceneRefs::inputController.Get()) input->SetInputEnabled(!held);
  if (engine::Camera* main = SceneRefs::mainCamera.Get()) main->gameObject()->SetActive(!held);
  if (engine::Camera* own = SceneRefs::activeEffect.Get()) own->gameObject()->SetActive(held);
}

void AbilityPanel::MarkLineConfirmed(engine::GameObject* line) {
  if (line == nullptr) return;
  const engine::Color red{247.0f / 255.0f, 44.0f / 255.0f, 4.0f / 255.0f, 1.0f};
  // A line renderer takes a start and an end colour, so red is given twice to avoid a gradient.
  if (auto* renderer = line->GetComponent<engine::LineRenderer>()) {
    renderer->SetColors(red, red);
  } else if (auto* model = line->GetComponent<engine::MeshRenderer>()) {
    if (const std::shared_ptr<engine::Material> own = model->material()) own->SetColor(red);
  }
}

void AbilityPanel::ShowMapChild(const char* name) {
  engine::Transform* root = BattleSettings::MapRoot.Get();
  if (engine::Transform* child = root != nullptr ? root->Find(name) : nullptr) child->gameObject()->SetActive(true);
}

}  // namespace game

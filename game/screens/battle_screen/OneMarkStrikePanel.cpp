/*
 * Adds a closing flash and a way to take the aiming view to the marked strike's panel. Update runs
 * the base's opening flash first and then, while closingFlash is set, fades the flash element in;
 * when the time is up it removes the ability and shakes the main camera. TakeView is the
 * counterpart of the inherited RestoreView.
 */
#include "game/screens/battle_screen/OneMarkStrikePanel.h"

#include "engine/assets/Prefabs.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/media/Camera.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/control/BattleInputController.h"
#include "game/flow/FlowBattleView.h"
#include "game/models/SceneRefs.h"
#include "game/scene/ScreenFader.h"
#include "game/screens/battle_screen/BattleAbilityScreens.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {

// Hides the base's flag of the same name; BusyFlag() returns this one, so the inherited code
// leaves the marked strike's flag alone.
bool OneMarkStrikePanel::busyFlag = false;

engine::GameObject* OneMarkStrikePanel::BuildPrefab(engine::Transform* parent) {
  return BuildFamilyPrefab<OneMarkStrikePanel>("OneMarkStrikePanel", parent);
}

void OneMarkStrikePanel::RegisterPrefab() {
  GiveBattleAbilityScreens();
  engine::Prefabs::Register(std::string(BattleAbility::kPanelFolder) + kPrefabName, &BuildPrefab);
}

void OneMarkStrikePanel::Update() {
  MarkedStrikePanel::Update();
  if (!closingFlash) return;
  // The clock is shared with the opening flash and is not reset here, so the fade lasts its full
  // 0.15 s only if flashTime is 0 when closingFlash is set.
  flashTime += VeskerUI::realDelta();
  if (flashTime > kClosingFlashSeconds) {
    closingFlash = false;
    ScreenFader::Instance().PlayOverlayOn();
    AbilityRegistry& registry = AbilityRegistry::Instance();
    // Ends the ability, whose end, shown at once, closes and destroys this
    // panel: nothing of the panel may follow.
    registry.RemoveAbility(GetAbility());
    FlowBattleView::ShowAbilityEnds();
    // Uses only the local registry reference and the scene's camera, nothing of the destroyed
    // panel.
    if (engine::Camera* main = SceneRefs::mainCamera.Get()) registry.ShakeObject(main, 0.5f, {0.5f, 0.5f, 0.5f});
    return;
  }
  // At 0.075 s t is 0.5, which gives a grey of 0.25 and an opacity of 0.95.
  const float t = flashTime / kClosingFlashSeconds;
  if (Label2D* f = flash.Get()) {
    // The colour's own alpha is the kit's opacity: the opacity goes last.
    const engine::Color c = engine::Color::Lerp(engine::Color::clear, engine::Color(0.5f, 0.5f, 0.5f, 0.0f), t);
    f->SetColor(c.r, c.g, c.b, c.a);
    f->SetAlpha(engine::Mathf::Lerp(0.9f, 1.0f, t));
  }
}

// Undoes what RestoreView does, step by step: flag up, panel shown, input off, cameras swapped.
// The ability's camera becomes the active effect only if there is one.
void OneMarkStrikePanel::TakeView() {
  busyFlag = true;
  if (screen) screen->SetVisible(true);
  if (BattleInputController* input = SceneRefs::inputController.Get()) input->SetInputEnabled(false);
  if (engine::Camera* main = SceneRefs::mainCamera.Get()) main->gameObject()->SetActive(false);
  if (engine::Camera* own = OwnCamera()) {
    own->gameObject()->SetActive(true);
    SceneRefs::SetActiveEffect(own);
  }
}

}  // namespace game

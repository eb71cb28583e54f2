/*
 * Keeps an outline colour in a renderer's material and skips the write while the material still
 * holds it. Enabling the component registers it with its model's manager, and Detach takes it out
 * again. Draw remembers the material, version and colour it wrote, while SetColour and
 * WakeWhenLost arrange for the manager's LateUpdate hook to wake when a new write may be needed.
 */
#include "game/battle/units/OutlineComponent.h"

#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/object/GameObject.h"
#include "game/battle/units/EntityModelView.h"
#include "game/battle/units/ModelComponentManager.h"

namespace game {

void OutlineComponent::OnEnable() {
  if (ModelComponentManager* manager = ModelComponentManager::Of(*this)) {
    manager->Add(*this);
    runState = kRunning;
  }
}

void OutlineComponent::Detach(OutlineComponent* component) {
  if (component == nullptr) return;
  ModelComponentManager* manager = ModelComponentManager::Of(*component);
  if (manager != nullptr && manager->enabled()) manager->Remove(*component);
  component->runState = kIdle;
}

// The check that the renderer still holds writtenTo_ must come first, since that pointer may be
// stale and is read for its version only afterwards.
bool OutlineComponent::Draw() {
  // The object's first renderer: one added later comes after it.
  engine::Renderer* renderer = renderer_.Get();
  if (renderer == nullptr) {
    renderer = GetComponent<engine::Renderer>();
    // A failed lookup is not remembered, so the next call searches again.
    if (renderer == nullptr) return false;
    renderer_ = renderer;
  }
  // A material that is still the renderer's own copy and has had no value
  // written since holds the colour already.
  if (renderer->FirstSlotHoldsOwn(writtenTo_) && writtenTo_->vectorsVersion() == writtenVersion_ &&
      colour_.r == written_.r && colour_.g == written_.g && colour_.b == written_.b && colour_.a == written_.a) {
    return true;
  }
  const auto material = renderer->material();
  if (material == nullptr) return false;
  material->SetColor(EntityModelView::kSwapColourProperty, colour_);
  writtenTo_ = material.get();
  // Read after SetColor, so that this write does not itself look like a later change.
  writtenVersion_ = material->vectorsVersion();
  written_ = colour_;
  return true;
}

void OutlineComponent::WakeWhenLost(engine::MonoBehaviour& manager) {
  if (engine::Renderer* renderer = renderer_.Get()) {
    renderer->WakeHookWhenMaterialChanged(&manager, engine::MonoBehaviour::Hook::LateUpdate);
  }
}

void OutlineComponent::SetColour(const engine::Color& colour) {
  colour_ = colour;
  if (ModelComponentManager* manager = ModelComponentManager::Of(*this)) manager->WakeHook(Hook::LateUpdate);
}

}  // namespace game

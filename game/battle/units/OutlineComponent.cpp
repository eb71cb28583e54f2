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

void OutlineComponent::Draw() {
  engine::Renderer* renderer = GetComponent<engine::Renderer>();
  if (renderer == nullptr) return;
  if (const auto material = renderer->material()) material->SetColor(EntityModelView::kSwapColourProperty, colour);
}

}  // namespace game

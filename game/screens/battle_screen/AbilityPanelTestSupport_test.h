#pragma once
// Test support only: the interface root the abilities' panels take their
// materials from.

#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {

// The kit's default materials and an interface root with its camera.
inline void MakeAbilityInterfaceRoot() {
  KitMaterials::RegisterDefaults();
  engine::GameObject* uiRoot = engine::GameObject::Create("UIRoot");
  uiRoot->SetActive(false);
  auto* uiCamera = uiRoot->AddComponent<engine::Camera>();
  uiCamera->SetOrthographic(true);
  uiRoot->AddComponent<VeskerUI>()->interfaceCamera = uiCamera;
  uiRoot->SetActive(true);
}

}  // namespace game

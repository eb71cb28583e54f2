#pragma once
// Test support only: the interface root the abilities' panels take their
// materials from, and a string table that shows which text a panel asks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"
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

// Every text of the string table names its id ("text 857").
inline void LoadNumberedTexts() {
  std::vector<std::string> texts(2200);
  for (size_t id = 0; id < texts.size(); ++id) texts[id] = "text " + std::to_string(id);
  ASSERT_TRUE(testing::LoadTextsForTesting(texts));
}

}  // namespace game

// The debug toggle panel's buttons, the texture sheet's frames and its end
// without loop, and the trail cleared when its object comes back.

#include "game/base/presentation/SceneBehaviours.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/media/GUI.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Shader.h"
#include "engine/media/TrailRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

using engine::GameObject;

class SceneBehavioursTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::GUI::ResetForTesting();
  }
  void TearDown() override {
    engine::GUI::ResetForTesting();
    RuntimeTest::TearDown();
  }
};

TEST_F(SceneBehavioursTest, TheTogglePanelStartsAllHiddenAndEachButtonSwitchesItsPair) {
  auto* panel = GameObject::Create("Debug")->AddComponent<DebugTogglePanel>();
  std::vector<GameObject*> objects;
  for (size_t i = 0; i < 6; ++i) {  // object 7 is left unset: its buttons skip it
    objects.push_back(GameObject::Create("Object" + std::to_string(i + 1)));
    panel->objects[i] = objects.back();
  }
  Step();
  for (GameObject* o : objects) EXPECT_FALSE(o->activeSelf()) << o->name();
  const auto press = [&](size_t button) {
    engine::GUI::PressButtonForTesting(std::string(DebugTogglePanel::kButtons[button].label));
    Step();
  };
  press(1);
  EXPECT_TRUE(objects[0]->activeSelf());
  press(2);
  EXPECT_FALSE(objects[0]->activeSelf());
  EXPECT_TRUE(objects[1]->activeSelf());
  press(5);
  EXPECT_TRUE(objects[4]->activeSelf());
  press(7);
  EXPECT_FALSE(objects[5]->activeSelf());
  press(0);
  for (GameObject* o : objects) EXPECT_FALSE(o->activeSelf()) << o->name();
}

TEST_F(SceneBehavioursTest, TheSheetShowsItsFramesAndWithoutLoopHidesAfterTheLast) {
  const auto make = [](int32_t columns, int32_t rows, bool loop) {
    GameObject* object = GameObject::Create("Sheet");
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(
        std::make_shared<engine::Shader>("sheet", std::vector<std::string>{}, true)));
    auto* sheet = object->AddComponent<TextureSheetAnimator>();
    sheet->columns = columns;
    sheet->rows = rows;
    sheet->frameTime = 0.1f;
    sheet->loop = loop;
    return std::make_pair(sheet, renderer);
  };
  auto [sheet, renderer] = make(4, 2, true);
  Steps(6, 0.1f);  // the first frame only starts the timer
  EXPECT_EQ(sheet->frame, 5);
  EXPECT_FLOAT_EQ(renderer->material()->mainTextureOffset().x, 0.25f);
  EXPECT_FLOAT_EQ(renderer->material()->mainTextureOffset().y, 0.5f);
  Steps(3, 0.1f);
  EXPECT_EQ(sheet->frame, 0);  // looped

  auto [single, singleRenderer] = make(1, 1, false);
  Steps(3, 0.1f);
  EXPECT_EQ(single->frame, 0);
  EXPECT_FALSE(singleRenderer->enabled());
  EXPECT_FLOAT_EQ(singleRenderer->material()->mainTextureOffset().x, 0.0f);
}

TEST_F(SceneBehavioursTest, ATrailIsClearedWhenItsObjectComesBack) {
  GameObject* object = GameObject::Create("Shell");
  auto* trail = object->AddComponent<engine::TrailRenderer>();
  object->AddComponent<TrailClearer>();
  for (int i = 0; i < 4; ++i) {
    object->transform()->SetPosition(engine::Vector3(static_cast<float>(i), 0, 0));
    Step();
  }
  EXPECT_EQ(trail->positionCount(), 4);
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
}  // namespace game

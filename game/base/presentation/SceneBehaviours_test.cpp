// The debug toggle panel's buttons, the texture sheet's frames and its end
// without loop, the trail cleared when its object comes back, the occluder's
// see-through look while it hides the base, and a unit's path animation.

#include "game/base/presentation/SceneBehaviours.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/media/Animation.h"
#include "engine/media/Camera.h"
#include "engine/media/GUI.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Shader.h"
#include "engine/media/TrailRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/battle/core/Battle.h"
#include "game/battle/units/ShaderCache.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/MaterialSwap.h"
#include "game/core/ClientSession.h"
#include "game/models/SceneObjects.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

using engine::GameObject;

// Both game singletons are reset between the base fixture's set-up and tear-down, so each test
// begins with a fresh battle and leaves none of its state to the next one.
class SceneBehavioursTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Battle::Restart();
  }
  void TearDown() override {
    ClientSession::Restart();  // the shader cache with it
    Battle::Restart();
    RuntimeTest::TearDown();
  }
  // A renderer whose one material has the shader "own".
  static std::shared_ptr<engine::Material> GiveMaterial(GameObject* object) {
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(
        std::make_shared<engine::Shader>("own", std::vector<std::string>{}, true)));
    // Returns what the renderer itself hands out, not the material passed in above, because the
    // tests watch the shader on the material that a swap changes.
    return renderer->material();
  }
  // The see-through (7) and normal (9) shaders in the cache.
  static void FillShaders() {
    // Only slots 7 and 9 get a registered shader, and they get it before Fill runs. The swap test
    // relies on slot 3 staying without one.
    for (size_t i : {size_t{7}, size_t{9}}) engine::Shader::Register(std::string(ShaderCache::kShaderNames[i]), {});
    ShaderCache::Instance().Fill();
  }
};

TEST_F(SceneBehavioursTest, TheTogglePanelStartsAllHiddenAndEachButtonSwitchesItsPair) {
  auto* panel = GameObject::Create("Debug")->AddComponent<DebugTogglePanel>();
  std::vector<GameObject*> objects;
  for (size_t i = 0; i < 6; ++i) {  // object 7 is left unset: its buttons skip it
    objects.push_back(GameObject::Create("Object" + std::to_string(i + 1)));
    panel->objects[i] = objects.back();
  }
  // The panel's Start runs in this step, so the objects have to be assigned before it.
  Step();
  for (GameObject* o : objects) EXPECT_FALSE(o->activeSelf()) << o->name();
  const auto press = [&](size_t button) {
    // A press is simulated by the button's label; the step after it lets the panel's OnGUI take it
    // up.
    engine::GUI::PressButtonForTesting(std::string(DebugTogglePanel::kButtons[button].label));
    Step();
  };
  press(1);
  EXPECT_TRUE(objects[0]->activeSelf());
  // Moving from object 1 to object 2 takes a single press: button 2 hides the one before it as
  // well as showing its own.
  press(2);
  EXPECT_FALSE(objects[0]->activeSelf());
  EXPECT_TRUE(objects[1]->activeSelf());
  press(5);
  EXPECT_TRUE(objects[4]->activeSelf());
  // Button 7 belongs to the unset object, so this press shows that an empty slot is passed over
  // without a failure.
  press(7);
  EXPECT_FALSE(objects[5]->activeSelf());
  press(0);
  for (GameObject* o : objects) EXPECT_FALSE(o->activeSelf()) << o->name();
}

TEST_F(SceneBehavioursTest, TheSheetShowsItsFramesAndWithoutLoopHidesAfterTheLast) {
  // Builds a sheet with its own renderer and material. The fields are filled in before the
  // caller's first step, so Start already sees the final grid, frame time and loop setting.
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
  // Six steps give five advances, hence frame 5. On a sheet 4 wide that is column 5 % 4 = 1 and
  // row 5 / 4 = 1, so x is 1 * 0.25 and y is half the sheet.
  EXPECT_EQ(sheet->frame, 5);
  EXPECT_FLOAT_EQ(renderer->material()->mainTextureOffset().x, 0.25f);
  EXPECT_FLOAT_EQ(renderer->material()->mainTextureOffset().y, 0.5f);
  // Three more advances make 8, the number of cells in a 4 by 2 sheet, so the count is back at 0.
  Steps(3, 0.1f);
  EXPECT_EQ(sheet->frame, 0);  // looped

  // The smallest sheet has one cell, which is both first and last. Without loop the renderer must
  // go off while the frame and the offset stay at 0 instead of running past the end.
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
  // One point is recorded per step at x = 0, 1, 2 and 3, which gives the four positions expected
  // below.
  for (int i = 0; i < 4; ++i) {
    object->transform()->SetPosition(engine::Vector3(static_cast<float>(i), 0, 0));
    Step();
  }
  EXPECT_EQ(trail->positionCount(), 4);
  // No step runs between switching the object back on and the check, so the trail has to be
  // emptied inside OnEnable itself, not in a later frame.
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(SceneBehavioursTest, AMaterialSwapTakesACachedShaderAndRestoresTheOwnOne) {
  FillShaders();
  GameObject* object = GameObject::Create("Model");
  const std::shared_ptr<engine::Material> material = GiveMaterial(object);
  auto* swap = object->AddComponent<MaterialSwap>();
  swap->Apply(3);  // no shader under 3
  EXPECT_EQ(material->shader()->name(), "own");
  // A failed Apply must leave -1, meaning that no look has been applied, and keep the material's
  // shader.
  EXPECT_EQ(swap->applied(), -1);
  swap->Apply(MaterialSwap::kSeeThrough);
  EXPECT_EQ(material->shader(), ShaderCache::Instance().Get(7));
  swap->Apply(MaterialSwap::kNormal);
  EXPECT_EQ(material->shader(), ShaderCache::Instance().Get(9));
  // Two looks were applied in a row, so this shows that Restore goes back to the shader from
  // before the first swap, not to the one before the last.
  swap->Restore();
  EXPECT_EQ(material->shader()->name(), "own");
}

TEST_F(SceneBehavioursTest, AnOccluderTurnsSeeThroughWhileItStandsBetweenTheCameraAndTheBase) {
  FillShaders();
  GameObject* cameraObject = GameObject::Create("Camera");
  cameraObject->transform()->SetPosition({-20.0f, 20.0f, -20.0f});
  SceneObjects::mainCamera = cameraObject->AddComponent<engine::Camera>();

  // Named like the occluder but with no swap: never a look switcher.
  GameObject* decoy = GameObject::Create("Tree");
  decoy->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 2.0f, 2.0f});
  // This is halfway along the line from the camera at (-20, 20, -20) to the origin, so the box of
  // size 2 blocks the view of that point.
  decoy->transform()->SetPosition({-10.0f, 10.0f, -10.0f});
  GameObject* tree = GameObject::Create("Tree");
  const std::shared_ptr<engine::Material> material = GiveMaterial(tree);
  auto* swap = tree->AddComponent<MaterialSwap>();
  tree->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 2.0f, 2.0f});
  // Far from that line, so in the first step only the decoy can be hit.
  tree->transform()->SetPosition({100.0f, 0.0f, 100.0f});
  auto* fade = tree->AddComponent<OccluderFade>();
  Step();
  EXPECT_FALSE(fade->lookSwitcher) << "the decoy has no swap";
  EXPECT_EQ(material->shader()->name(), "own");

  // The decoy goes at once, not at the end of a frame, because the tree takes its exact place next
  // and the two boxes would overlap.
  engine::Object::DestroyImmediate(decoy);
  tree->transform()->SetPosition({-10.0f, 10.0f, -10.0f});
  Step();
  EXPECT_TRUE(fade->occluding);
  EXPECT_EQ(swap->applied(), MaterialSwap::kSeeThrough);
  // Once the tree has moved away no ray hits it, so the normal look can only come through the
  // switcher remembered from the step before.
  tree->transform()->SetPosition({100.0f, 0.0f, 100.0f});
  Step();
  EXPECT_FALSE(fade->occluding);
  EXPECT_EQ(swap->applied(), MaterialSwap::kNormal) << "the switcher found stays";
}

TEST_F(SceneBehavioursTest, APathAnimatorPlaysTheStandingClipAtHomeAndLetsABattleUnitFall) {
  struct Case {
    bool homeBase;
    float startY;
    float endY;
  };
  // One frame of 0.1 s: a unit away from home drops 30 units a second, not below the ground.
  for (const Case c : {Case{true, 5.0f, 5.0f}, Case{false, 5.0f, 2.0f}, Case{false, 1.0f, 0.0f}}) {
    SCOPED_TRACE(::testing::Message() << c.homeBase << " from " << c.startY);
    GameObject* object = GameObject::Create("Unit");
    // The object stays inactive while it is put together, so the animator wakes only when
    // homeBase, the model holder, its clips and the moving child are all in place.
    object->SetActive(false);
    auto* unit = object->AddComponent<BattleUnit>();
    unit->homeBase = c.homeBase;
    GameObject* model = GameObject::Create(std::string(UnitPathAnimator::kModelHolderName), object->transform());
    auto* animation = model->AddComponent<engine::Animation>();
    animation->AddClip(std::string(UnitPathAnimator::kMovingClip), 1.0f);
    animation->AddClip(std::string(UnitPathAnimator::kStandingClip), 1.0f);
    GameObject* moving = GameObject::Create(std::string(UnitPathAnimator::kMovingChildName), object->transform());
    object->AddComponent<UnitPathAnimator>();
    object->SetActive(true);
    object->transform()->SetPosition({0.0f, c.startY, 0.0f});
    // The walking state alone does not make the unit move: no path agent is walking it here, so
    // the standing clip is expected and the moving child stays hidden.
    unit->ChangeState(BattleUnit::kStateWalking);
    Step(0.1f);
    EXPECT_TRUE(animation->IsPlaying(std::string(UnitPathAnimator::kStandingClip)));
    EXPECT_FALSE(animation->IsPlaying(std::string(UnitPathAnimator::kMovingClip)));
    EXPECT_FALSE(moving->activeSelf());
    EXPECT_NEAR(object->transform()->position().y, c.endY, 0.02f);  // the battle delta is a Fixed
    engine::Object::DestroyImmediate(object);
  }
}

}  // namespace
}  // namespace game

/*
 * Drives a DiagnosticsPanel through its public switches and reads the outcome from the objects
 * themselves: active flags, renderer state, the battle world. The fixture turns
 * BuildConfig::DevelopmentAids on and puts a panel in the scene; each test then builds the objects
 * it needs before the first switch, because the panel collects its lists once and keeps them.
 * Tests that turn the flag off at their end check that the same calls then change nothing.
 */
#include "game/core/ClientSession.h"
#include "game/scene/DiagnosticsPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/media/Animation.h"
#include "engine/media/LineRenderer.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SkinnedMeshRenderer.h"
#include "engine/media/TextMesh.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Shader.h"
#include "engine/media/Texture2D.h"
#include "engine/object/GameObject.h"
#include "game/base/BaseView.h"
#include "game/data/GameDataRegistry.h"
#include "game/base/Building.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleWorld.h"
#include "game/core/BuildConfig.h"
#include "game/models/SceneRefs.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// Each test gets a panel of its own, so the frame ring, the flat texture and the collected lists
// start empty.
class DiagnosticsPanelTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // The buildings keep the kinds their records give: no building table an
    // earlier test loaded names them.
    ClientSession::Restart();
    // Some tests end with this global flag off, so each set-up turns it on again instead of
    // relying on the value left behind.
    BuildConfig::DevelopmentAids = true;
    panel_ = engine::GameObject::Create("diagnostics")->AddComponent<DiagnosticsPanel>();
  }
  void TearDown() override {
    ClientSession::Restart();
    RuntimeTest::TearDown();
    Battle::Restart();
  }
  // Numbers are cast straight to the kind, so a test can pair any kind with any type. The building
  // is made by BaseView and so belongs to the base the switches work on.
  static Building* Place(int32_t kind, int32_t type) {
    auto record = std::make_shared<MapObjectData>();
    record->kind = static_cast<BuildingKind>(kind);
    record->typeId = type;
    return BaseView::Instance().CreateBuildingObject(record);
  }
  // The renderer sits on a child named "mesh", so whether it is exempt has to be decided by the
  // name of its root and not by its own.
  static engine::MeshRenderer* Drawn(const char* rootName) {
    engine::GameObject* root = engine::GameObject::Create(rootName);
    auto* renderer = engine::GameObject::Create("mesh", root->transform())->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Standard")));
    return renderer;
  }

  DiagnosticsPanel* panel_ = nullptr;
};

TEST_F(DiagnosticsPanelTest, TheMeterGivesTheRateOfEachTenFrames) {
  // Nine frames fill slots 0 to 8 of the ring; no rate is worked out before the tenth, so the
  // initial 0 still stands.
  Steps(9, 0.05f);
  EXPECT_EQ(panel_->framesPerSecond, 0.0f);
  Step(0.05f);
  // Ten frames of 0.05 s take 0.5 s, and 10 / 0.5 gives 20.
  EXPECT_FLOAT_EQ(panel_->framesPerSecond, 20.0f);
  // The index has wrapped round, so the next frame starts a new group of ten.
  EXPECT_EQ(panel_->frameIndex, 0);
  Steps(5, 0.1f);
  Steps(5, 0.1f);
  // Ten frames of 0.1 s take 1 s, which gives 10; no frame of the earlier group counts any more.
  EXPECT_FLOAT_EQ(panel_->framesPerSecond, 10.0f);
  // Paused frames do not divide by nothing.
  Steps(10, 0.0f);
  // Ten frames of zero length add up to 0 s, and the last rate is kept.
  EXPECT_FLOAT_EQ(panel_->framesPerSecond, 10.0f);
  panel_->ResetFrameTimes();
  EXPECT_EQ(panel_->frameTimes, (std::array<float, DiagnosticsPanel::kFrameCount>{}));

  // In the shipped configuration the panel does nothing at all.
  BuildConfig::DevelopmentAids = false;
  Steps(10, 0.5f);
  // Ten frames of 0.5 s would give 10 / 5 = 2. The rate is still 10, so neither these frames nor
  // the reset above touched it.
  EXPECT_FLOAT_EQ(panel_->framesPerSecond, 10.0f);
}

// Each row names a switch and the active flags expected afterwards, in the order in which the loop
// places its five buildings.
TEST_F(DiagnosticsPanelTest, BuildingSwitchesDeactivateByKindAndType) {
  using Switch = void (*)(DiagnosticsPanel&);
  const struct {
    const char* name;
    Switch apply;
    std::vector<bool> active;  // kind 8, kind 12 type 106, kind 12 type 107, kind 12 type 5, kind 2
  } cases[] = {
      {"hide 8", [](DiagnosticsPanel& p) { p.HideBuildingKind8(); }, {false, true, true, true, true}},
      {"only 8", [](DiagnosticsPanel& p) { p.ShowOnlyBuildingKind8(); }, {true, false, false, false, false}},
      {"hide 12", [](DiagnosticsPanel& p) { p.HideBuildingKind12(); }, {true, false, false, false, true}},
      {"only 12", [](DiagnosticsPanel& p) { p.ShowOnlyBuildingKind12(); }, {false, true, true, true, false}},
      {"only 106", [](DiagnosticsPanel& p) { p.ShowOnlyType106(); }, {false, true, false, false, false}},
      {"only 106 and 107", [](DiagnosticsPanel& p) { p.ShowOnlyTypes106And107(); }, {false, true, true, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The panel is shared by all rows, but each row starts from a reset base and new buildings, so
    // nothing an earlier switch hid can affect it.
    BaseView::Instance().Reset();
    // The last building has type 106 but kind 2. The rows for types 106 and 107 expect it hidden,
    // so a switch that looked at the type without the kind would fail here.
    const std::vector<Building*> buildings = {Place(8, 1), Place(12, 106), Place(12, 107), Place(12, 5), Place(2, 106)};
    c.apply(*panel_);
    for (size_t i = 0; i < buildings.size(); ++i) {
      EXPECT_EQ(buildings[i]->gameObject()->activeSelf(), c.active[i]) << i;
    }
  }
}

TEST_F(DiagnosticsPanelTest, RenderingSwitchesSpareTheInterfaceAndTheWorldSwitchStopsTheBattle) {
  engine::MeshRenderer* scene = Drawn("Base");
  // The capitals and the words around "Interface" check that the root's name is lower-cased and
  // searched, not compared whole.
  engine::MeshRenderer* ui = Drawn("Main Interface Root");
  // Shadows go on first, so finding them off on the scene renderer below can only be the work of
  // FlatTextures.
  panel_->SetShadows(true);
  panel_->FlatTextures();
  ASSERT_TRUE(panel_->flatTexture);
  EXPECT_EQ(panel_->flatTexture->width(), 1);
  EXPECT_EQ(scene->material()->mainTexture(), panel_->flatTexture);
  EXPECT_FALSE(scene->receiveShadows());
  EXPECT_EQ(scene->shadowCastingMode(), engine::ShadowCastingMode::Off);
  EXPECT_NE(ui->material()->mainTexture(), panel_->flatTexture);
  EXPECT_TRUE(ui->receiveShadows());

  // SimpleShaders looks the shader up by name and changes nothing when it is not found, so it has
  // to be registered before the call.
  const std::shared_ptr<engine::Shader> simple = engine::Shader::Register(DiagnosticsPanel::kSimpleShaderName, {});
  panel_->SimpleShaders();
  EXPECT_EQ(scene->material()->shader(), simple);
  EXPECT_NE(ui->material()->shader(), simple);

  panel_->SetWorldSwitch0On();
  EXPECT_TRUE(BattleWorld::Instance().stopped);
  panel_->SetWorldSwitch0Off();
  EXPECT_FALSE(BattleWorld::Instance().stopped);
  panel_->StartCommandRecording();
  EXPECT_TRUE(BattleCommandLog::Instance().IsRecording());
  panel_->StopCommandRecording();
  EXPECT_EQ(BattleCommandLog::Instance().State, CommandLogState::Idle);

  BuildConfig::DevelopmentAids = false;
  panel_->SetWorldSwitch0On();
  panel_->SetShadows(true);
  // Both checks would fail if the switches still worked: the stopped flag was cleared above and
  // the scene renderer has had no shadows since FlatTextures.
  EXPECT_FALSE(BattleWorld::Instance().stopped);
  EXPECT_FALSE(scene->receiveShadows());
}

TEST_F(DiagnosticsPanelTest, CollectedObjectsAreSwitchedAndAnimatedModelsBakedIntoStillMeshes) {
  Building* building = Place(2, 1);
  // The renderer is on a child, so SetRenderersA has to search below the building to reach it.
  auto* buildingRenderer =
      engine::GameObject::Create("part", building->transform())->AddComponent<engine::MeshRenderer>();
  engine::GameObject* effects = engine::GameObject::Create("effects");
  // List B holds the parents of particle systems, which is why the checks look at "effects" and
  // not at "sparks".
  engine::GameObject::Create("sparks", effects->transform())->AddComponent<engine::ParticleSystem>();
  engine::GameObject* ground = engine::GameObject::Create(DiagnosticsPanel::kNamedObjectName);
  // Just one of the three group names exists in this scene, so the group switch also has to cope
  // with names that find no object.
  engine::GameObject* sky = engine::GameObject::Create(DiagnosticsPanel::kNamedGroupNames[0]);
  auto* line = engine::GameObject::Create("range")->AddComponent<engine::LineRenderer>();
  engine::GameObject* label = engine::GameObject::Create("label");
  label->AddComponent<engine::TextMesh>();

  engine::GameObject* model = engine::GameObject::Create("model");
  auto* animation = model->AddComponent<engine::Animation>();
  engine::GameObject* body = engine::GameObject::Create("body", model->transform());
  auto* skinned = body->AddComponent<engine::SkinnedMeshRenderer>();
  auto bindPose = std::make_shared<engine::Mesh>("pose");
  // Three vertices, so that the baked mesh can be recognised later by its vertex count.
  bindPose->SetVertices({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}});
  skinned->SetSharedMesh(bindPose);
  auto material = std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
  skinned->SetSharedMaterial(material);
  // Baking writes to the mesh filter and mesh renderer on the skinned renderer's own object, so
  // both are added to "body" and not to "model".
  auto* filter = body->AddComponent<engine::MeshFilter>();
  auto* still = body->AddComponent<engine::MeshRenderer>();
  // Off at the start, so that finding it on after the bake shows that the bake enabled it.
  still->SetEnabled(false);

  // The first switch collects the lists; an object created after this line would be missing from
  // them.
  panel_->SetRenderersA(false);
  panel_->SetObjectsB(false);
  panel_->SetNamedObject(false);
  panel_->SetNamedGroup(false);
  panel_->SetRenderersD(false);
  panel_->SetInterface(false);
  EXPECT_FALSE(buildingRenderer->enabled());
  EXPECT_FALSE(effects->activeSelf());
  EXPECT_FALSE(ground->activeSelf());
  EXPECT_FALSE(sky->activeSelf());
  EXPECT_FALSE(line->enabled());
  EXPECT_FALSE(label->activeSelf());
  panel_->SetObjectsB(true);  // the lists stay: a hidden object is still switched back
  EXPECT_TRUE(effects->activeSelf());

  panel_->BakeAnimatedModels();
  ASSERT_TRUE(filter->sharedMesh());
  EXPECT_EQ(filter->sharedMesh()->vertexCount(), 3);
  EXPECT_TRUE(still->enabled());
  EXPECT_EQ(still->sharedMaterial(), material);
  EXPECT_FALSE(skinned->enabled());
  EXPECT_FALSE(animation->enabled());
  EXPECT_TRUE(BattleWorld::Instance().stopped);
  // The bake disabled the animation, yet the model is still in list C and can be hidden as a
  // whole.
  panel_->SetObjectsC(false);
  EXPECT_FALSE(model->activeSelf());
}

// Handlers are called through the panel and the switches read back from the world, so a handler
// wired to the wrong index shows up at once.
TEST_F(DiagnosticsPanelTest, WorldSwitchHandlersSetAndClearTheirOwnByteOnly) {
  using Handler = void (*)(DiagnosticsPanel&);
  const struct {
    int32_t index;
    Handler on, off;
  } cases[] = {
      {0, [](DiagnosticsPanel& p) { p.SetWorldSwitch0On(); }, [](DiagnosticsPanel& p) { p.SetWorldSwitch0Off(); }},
      {1, [](DiagnosticsPanel& p) { p.SetWorldSwitch1On(); }, [](DiagnosticsPanel& p) { p.SetWorldSwitch1Off(); }},
      {2, [](DiagnosticsPanel& p) { p.SetWorldSwitch2On(); }, [](DiagnosticsPanel& p) { p.SetWorldSwitch2Off(); }},
      {3, [](DiagnosticsPanel& p) { p.SetWorldSwitch3On(); }, [](DiagnosticsPanel& p) { p.SetWorldSwitch3Off(); }},
      {4, [](DiagnosticsPanel& p) { p.SetWorldSwitch4On(); }, [](DiagnosticsPanel& p) { p.SetWorldSwitch4Off(); }},
      {5, [](DiagnosticsPanel& p) { p.SetWorldSwitch5On(); }, [](DiagnosticsPanel& p) { p.SetWorldSwitch5Off(); }},
      {6, [](DiagnosticsPanel& p) { p.SetWorldSwitch6On(); }, [](DiagnosticsPanel& p) { p.SetWorldSwitch6Off(); }},
      {7, [](DiagnosticsPanel& p) { p.SetWorldSwitch7On(); }, [](DiagnosticsPanel& p) { p.SetWorldSwitch7Off(); }},
  };
  BattleWorld& world = BattleWorld::Instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    c.on(*panel_);
    Step(0.1f);  // the switches hold over the frame
    // All switches are read each time: exactly the one at c.index may be on, which also catches a
    // handler that sets a neighbour.
    for (int32_t i = 0; i < BattleWorld::kSwitchCount; ++i) EXPECT_EQ(world.GetSwitch(i), i == c.index) << i;
    // Switch 0 is the stopped flag itself.
    EXPECT_EQ(world.stopped, c.index == 0);
    // Cleared before the next row, whose check expects the other switches to be off.
    c.off(*panel_);
    Step(0.1f);
    for (int32_t i = 0; i < BattleWorld::kSwitchCount; ++i) EXPECT_FALSE(world.GetSwitch(i)) << i;
  }
  // Valid indexes run from 0 to 7; 8 is the first past the end and -1 the first below the start.
  EXPECT_THROW(world.SetSwitch(8, true), std::out_of_range);
  EXPECT_THROW((void)world.GetSwitch(-1), std::out_of_range);

  BuildConfig::DevelopmentAids = false;
  panel_->SetWorldSwitch3On();
  EXPECT_FALSE(world.GetSwitch(3));
}

TEST_F(DiagnosticsPanelTest, HideSelectedDeactivatesOnlyTheSelectedMapObject) {
  Building* selected = Place(2, 1);
  Building* other = Place(3, 2);
  auto* selection = engine::GameObject::Create("selection")->AddComponent<MapSelectionController>();
  // The reference is global and outlives the test, so the last line resets it.
  SceneRefs::selection = engine::Ref<MapSelectionController>(selection);
  panel_->HideSelected();  // nothing selected yet
  EXPECT_TRUE(selected->gameObject()->activeSelf());
  selection->SetSelectedObject(selected->gameObject());
  panel_->HideSelected();
  EXPECT_FALSE(selected->gameObject()->activeSelf());
  EXPECT_TRUE(other->gameObject()->activeSelf());
  ASSERT_TRUE(panel_->objectsA.has_value());
  // HideSelected collects the lists as well, so A holds both buildings, the hidden one included.
  EXPECT_EQ(panel_->objectsA->size(), 2u);
  SceneRefs::selection.Reset();
}

}  // namespace
}  // namespace game

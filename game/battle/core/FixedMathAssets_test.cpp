/*
 * Checks that the asset half of FixedMath spawns the right prefab, texture or shader. Most tests
 * first write models or tables through the fixture's data member, then call the create functions
 * and judge the object by the start of its name, or by null where nothing may be made.
 * FixedMath::Instance(), the battle settings and the resource root are process-wide, so the tests
 * share them, while the data member belongs to one test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/io/FileIO.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Texture2D.h"
#include "engine/media/Shader.h"
#include "engine/object/GameObject.h"
#include "game/battle/core/BattleDataFiles_test.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/FixedMath.h"
#include "game/data/ResourceNames.h"

namespace game {
namespace {

// googletest builds a new fixture object for each test, so the models and tables have to be
// written again in every test that needs them.
class FixedMathAssetsTest : public BattleTest {
 protected:
  void WriteModels(const std::vector<std::string>& names) { data.WriteBareModels(names); }
  static std::string Slot(int32_t slot) { return std::string(FixedMath::AssetName(slot)); }
  // rfind with position 0 is a starts-with test: a name with something appended to the prefab name
  // still counts, and a null object counts as not made.
  static bool Made(engine::GameObject* go, const std::string& prefab) {
    return go != nullptr && go->name().rfind(prefab, 0) == 0;
  }

  testing::ScopedBattleData data;
};

TEST_F(FixedMathAssetsTest, EachOperationSpawnsItsSlot) {
  std::vector<std::string> names;
  // Stops at 24 because slot 25 is a path prefix and has no prefab to write.
  for (int32_t slot = 1; slot <= 24; ++slot) names.push_back(Slot(slot));
  // Ids 1 and 7 get a prefab as well, so a null for them further down comes from the id range and
  // not from a missing model.
  for (int32_t id = 1; id <= 7; ++id) names.push_back(Slot(6) + std::to_string(id));
  WriteModels(names);
  FixedMath& m = FixedMath::Instance();
  using Create = engine::GameObject* (*)();
  // Plain function pointers hold static members only; the indicators and level markers are
  // non-static and go through the instance below.
  const std::pair<Create, int32_t> statics[] = {
      {&FixedMath::CreateRangeRing, 2},       {&FixedMath::CreateStructureRing, 3},   {&FixedMath::CreateStructureMarker, 4},
      {&FixedMath::CreateSelectionEffect, 5}, {&FixedMath::CreateFeatureMarker, 7},   {&FixedMath::CreateProjectileRoot, 8},
      {&FixedMath::CreateBuildingMarkerA, 9}, {&FixedMath::CreateBuildingMarkerB, 10}, {&FixedMath::CreateBuildingMarkerC, 11},
      {&FixedMath::CreateDeployEffect, 12},   {&FixedMath::CreatePing, 13},           {&FixedMath::CreateOrderLine, 14},
      {&FixedMath::CreateAbilityLine, 15},    {&FixedMath::CreateAbilityMarker, 16},  {&FixedMath::CreateOrderPoint, 17},
      {&FixedMath::CreateMoveHint, 18},       {&FixedMath::CreateCornerMarker, 24},
  };
  for (const auto& [create, slot] : statics) EXPECT_TRUE(Made(create(), Slot(slot))) << "slot " << slot;
  // Kinds 5 and -1 stand for the values past either end: both must fall to slot 21, the same as
  // kind 2, rather than give null or index a neighbouring slot.
  const std::pair<int32_t, int32_t> indicators[] = {{0, 19}, {1, 20}, {2, 21}, {5, 21}, {-1, 21}};
  for (const auto& [kind, slot] : indicators) {
    EXPECT_TRUE(Made(m.CreateIndicator(kind), Slot(slot))) << "kind " << kind;
  }
  for (int32_t id = 1; id <= 7; ++id) {
    const bool made = id >= 2 && id <= 6;
    EXPECT_EQ(Made(m.CreateLevelMarker(id), Slot(6) + std::to_string(id)), made) << "building id " << id;
  }
}

TEST_F(FixedMathAssetsTest, NoRangeRingWhileABattleIsFought) {
  // The prefab is present throughout, so the battle phase flag alone decides between null and a
  // ring.
  WriteModels({Slot(2)});
  host().inBattlePhase = true;
  EXPECT_EQ(FixedMath::CreateRangeRing(), nullptr);
  host().inBattlePhase = false;
  EXPECT_NE(FixedMath::CreateRangeRing(), nullptr);
}

TEST_F(FixedMathAssetsTest, AUnitModelNeedsTheCommandersVariantRow) {
  WriteModels({"ring_a", "ring_b"});
  // variant, commander, model, image, ring prefab, marker kind, ..., default mark at 7
  auto row = [](int variant, int commander, const std::string& ring) {
    // Column 4 is the ring prefab, and column 7 marks variant 2 as the default. Asking for variant
    // 1 must still give ring_a, which shows that the requested variant picks the row and the
    // default mark does not.
    return std::vector<std::string>{std::to_string(variant), std::to_string(commander), "model", "image", ring, "1",
                                    "0", variant == 1 ? "0" : "1", "0", "", "", "", "", "0"};
  };
  data.WriteTable(std::string(ResourceNames::kCommanderVariantTable), {row(1, 3, "ring_a"), row(2, 3, "ring_b")});
  FixedMath& m = FixedMath::Instance();
  EXPECT_TRUE(Made(m.CreateUnitModel(3, 2), "ring_b"));
  EXPECT_TRUE(Made(m.CreateUnitModel(3, 1), "ring_a"));
  EXPECT_EQ(m.CreateUnitModel(3, 7), nullptr) << "a variant the commander lacks gives no model";
  EXPECT_EQ(m.CreateUnitModel(4, 1), nullptr) << "so does a commander without variants";
}

TEST_F(FixedMathAssetsTest, TheSharedShaderIsFoundOnceAndThePooledMarkersByFlag) {
  FixedMath& m = FixedMath::Instance();
  // Holds only while no shader of this name is registered in the process, so registering it in an
  // earlier test would break this line.
  EXPECT_EQ(m.GetSharedShader(), nullptr);
  const auto shader = engine::Shader::Register(std::string(FixedMath::kSharedShaderName), {});
  // The null result just before must not have been remembered: the lookup has to run again and
  // find the shader registered since.
  EXPECT_EQ(m.GetSharedShader(), shader);
  EXPECT_EQ(m.GetSharedShader(), shader);

  std::vector<std::string> asked;
  // The factory notes each name it is asked to build, so the recorded order shows which name each
  // flag value led to.
  ObjectPool::SetFactory([&](const std::string& name) {
    asked.push_back(name);
    return engine::GameObject::Create(name);
  });
  EXPECT_NE(m.TakePooledMarker(true), nullptr);
  EXPECT_NE(m.TakePooledMarker(false), nullptr);
  EXPECT_EQ(asked, (std::vector<std::string>{std::string(FixedMath::kPooledMarkerA), std::string(FixedMath::kPooledMarkerB)}));
}

// A spawn marker's first child wears its marker texture in the battle
// settings' variant, or in the standard one where the variant has none; the
// shared material changes for every marker.
TEST_F(FixedMathAssetsTest, ASpawnMarkerWearsItsTextureInTheSettingsVariantOrTheStandardOne) {
  const std::string folder = ::testing::TempDir() + "/fixedmath_markers";
  ASSERT_TRUE(engine::FileIO::CreateDirectories(folder + "/Textures"));
  const std::string png = engine::Texture2D(2, 2).EncodeToPNG();
  // The critical marker has no hd file on purpose, which forces the fallback; the miss marker has
  // both, so hd must win there. The first file is Textures/marker_miss_hd.png under the folder.
  for (const char* file : {"marker_miss_hd", "marker_miss_standard", "marker_critical_standard"}) {
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(folder + "/Textures/" + file + ".png", png));
  }
  engine::Resources::SetRoot(folder);
  const auto material = std::make_shared<engine::Material>(engine::Shader::Register("test/marker", {}));
  // Both markers are built here around one captured material, so spawning the second replaces the
  // texture the first one set. Only the child has a renderer, since the texture goes to the first
  // child and not to the root.
  engine::Prefabs::Register("test/marker", [material](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("marker", parent);
    engine::GameObject* face = engine::GameObject::Create("face", root->transform());
    face->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return root;
  });
  data.WriteModelBundle({{std::string(FixedMath::kSpawnMarkerAPrefab), "test/marker"},
                         {std::string(FixedMath::kSpawnMarkerBPrefab), "test/marker"}});
  // MaterialVariant is static and outlasts the test, so its value is kept here and put back at the
  // end.
  const std::string variant = BattleSettings::MaterialVariant;
  BattleSettings::MaterialVariant = "hd";
  FixedMath& m = FixedMath::Instance();

  ASSERT_NE(m.CreateSpawnMarkerA(), nullptr);
  // shared_ptr equality compares addresses, so this also needs two loads of one path to give the
  // same texture object.
  EXPECT_EQ(material->mainTexture(), m.LoadTexture(FixedMath::kSpawnMarkerATexture, "hd"));
  ASSERT_NE(m.CreateSpawnMarkerB(), nullptr);
  // Two failed loads would compare equal as nulls in the next check, so a missing texture is ruled
  // out first.
  EXPECT_NE(material->mainTexture(), nullptr);
  EXPECT_EQ(material->mainTexture(), m.LoadTexture(FixedMath::kSpawnMarkerBTexture, "standard"))
      << "no hd critical marker: the standard one";

  BattleSettings::MaterialVariant = variant;
  engine::Resources::SetRoot("");
}

}  // namespace
}  // namespace game

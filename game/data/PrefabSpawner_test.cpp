// The prefab spawner: spawns by bundle into its lists with the renderer
// set-up, a missing prefab changes nothing, and ClearAll empties every list;
// effects switched in the graphics settings reach the live objects of lists
// 3 and 4. (The value a battle unit's spawn carries: BattleUnit_test.)

#include <gtest/gtest.h>

#include <any>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/MonoBehaviour.h"
#include "game/core/GraphicsSettings.h"
#include "game/data/DataTestFixture_test.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/RendererSetup.h"

namespace game {
namespace {

// Stores the payload of each switch message in order of arrival, so a test can check both the
// values and how often the object was told.
class EffectsListener : public engine::MonoBehaviour {
 public:
  void Awake() override {
    // any_cast matches the exact type, so a sender that put anything but a bool in the message
    // would make this throw.
    RegisterMessage(GraphicsSettings::kEffectsSwitchedMessage,
                    [this](const engine::MessageArg& arg) { received.push_back(std::any_cast<bool>(arg)); });
  }
  std::vector<bool> received;
};

// Gives each test an effect bundle with one prefab, "rock", so every spawn by that name can
// succeed and any other name is a missing prefab.
class PrefabSpawnerTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    engine::Prefabs::Register("prefabs/rock", [](engine::Transform* parent) {
      engine::GameObject* rock = engine::GameObject::Create("Rock", parent);
      // The rock needs both a shared mesh and a shared material: RendererSetup::ApplyToChildren
      // adds no member to a renderer that lacks either, and the set-up check below would fail.
      auto mesh = std::make_shared<engine::Mesh>();
      mesh->SetVertices(std::vector<engine::Vector3>(3));
      rock->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
      rock->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
          std::make_shared<engine::Material>(std::shared_ptr<engine::Shader>()));
      rock->AddComponent<EffectsListener>();
      return rock;
    });
    engine::AssetBundleWriter writer;
    // Two names are in play: the spawner asks the bundle for "rock", and the bundle leads to the
    // factory registered as "prefabs/rock".
    writer.AddPrefab("rock", "prefabs/rock");
    writer.AddTextAsset("1|effects", "");
    writer.SetMainAsset("1|effects");
    WriteBundle(PrefabSpawner::kEffectBundle, writer);
  }
  static size_t Listed(int32_t list) { return PrefabSpawner::SpawnedList(list).size(); }
};

TEST_F(PrefabSpawnerTest, SpawnsIntoTheirListsAndAMissingPrefabChangesNothing) {
  EXPECT_EQ(PrefabSpawner::SpawnEffectA("none"), nullptr);
  EXPECT_EQ(PrefabSpawner::SpawnIntoList3("none"), nullptr);
  // Both failed spawns must leave no empty entry behind, so all eight lists are checked, not just
  // 2 and 3.
  for (int32_t list = 1; list <= PrefabSpawner::kListCount; ++list) EXPECT_EQ(Listed(list), 0u) << list;

  engine::GameObject* rock = PrefabSpawner::SpawnEffectA("rock");
  ASSERT_NE(rock, nullptr);
  EXPECT_EQ(Listed(2), 1u);
  EXPECT_NE(rock->GetComponent<RendererSetup>(), nullptr) << "set up for mesh combining";
  // List 4 spawns are not set up, so the same prefab comes back without a RendererSetup here.
  EXPECT_EQ(PrefabSpawner::SpawnEffectB("rock")->GetComponent<RendererSetup>(), nullptr);
  EXPECT_EQ(Listed(4), 1u);
  // The variant with a position shares list 2 with SpawnEffectA, which takes its count from 1 to
  // 2.
  EXPECT_NE(PrefabSpawner::SpawnEffectAAt("rock", {1.0f, 2.0f, 3.0f}, engine::Quaternion::identity), nullptr);
  EXPECT_EQ(Listed(2), 2u);

  // Spawning the same name twice gives two entries; lists do not merge by name.
  EXPECT_NE(PrefabSpawner::SpawnIntoList3("rock"), nullptr);
  EXPECT_NE(PrefabSpawner::SpawnIntoList3("rock"), nullptr);
  EXPECT_EQ(Listed(3), 2u);

  EXPECT_EQ(PrefabSpawner::LoadTexture(""), nullptr);
  PrefabSpawner::ClearAll();
  for (int32_t list = 1; list <= PrefabSpawner::kListCount; ++list) EXPECT_EQ(Listed(list), 0u) << list;
  EXPECT_TRUE(engine::Ref<engine::GameObject>(rock)) << "the lists never destroy";
}

TEST_F(PrefabSpawnerTest, EffectsSwitchReachesListsThreeAndFour) {
  auto* inList3 = PrefabSpawner::SpawnIntoList3("rock")->GetComponent<EffectsListener>();
  auto* inList4 = PrefabSpawner::SpawnEffectB("rock")->GetComponent<EffectsListener>();
  auto* inList2 = PrefabSpawner::SpawnEffectA("rock")->GetComponent<EffectsListener>();
  // Destroying this object does not go through the spawner, so the switch below also has to cope
  // with a list 4 entry whose object is gone.
  engine::GameObject* gone = PrefabSpawner::SpawnEffectB("rock");
  engine::Object::DestroyImmediate(gone);
  // Starting from the current setting makes the first call a real change whichever way it stands.
  // If effects were on, SetEffectsOn(false) delivers true, which equals `before`.
  const bool before = GraphicsSettings::Instance().EffectsOn;
  GraphicsSettings::Instance().SetEffectsOn(!before);
  EXPECT_EQ(inList3->received, std::vector<bool>{before}) << "the new value negated";
  EXPECT_EQ(inList4->received, std::vector<bool>{before});
  EXPECT_TRUE(inList2->received.empty());
  GraphicsSettings::Instance().SetEffectsOn(!before);
  EXPECT_EQ(inList3->received.size(), 1u) << "the same value again tells nobody";
}

}  // namespace
}  // namespace game

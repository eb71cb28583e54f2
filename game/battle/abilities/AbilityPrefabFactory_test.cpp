#include "game/battle/abilities/AbilityPrefabFactory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/media/Camera.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Runtime.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/BattleAbility.h"

namespace game {
namespace {

AbilityPrefabRow RowWith(const std::string& camera, const std::string& mounts) {
  AbilityPrefabRow row;
  row.typeId = 127;
  row.className = "MarkedStrike";
  row.camera = camera;
  row.mounts = mounts;
  return row;
}

// Where the camera object lands: under the first mount, or on its own path
// from the root when the cell starts with '/'; the mounts stay one object
// each where the camera's path passes through them.
TEST(AbilityPrefabFactoryTest, CameraGoesUnderTheFirstMountOrOnItsOwnPathFromTheRoot) {
  struct Case {
    const char* camera;
    const char* mounts;
    const char* cameraPath;
    int rootChildren;
  };
  const Case cases[] = {
      {"View", "Rig/Holder Pivot", "Rig/Holder/View", 2},
      {"View", "", "View", 1},
      {"/View", "Rig/Holder Pivot", "View", 3},
      {"/Rig/Deep/View", "Rig/Holder", "Rig/Deep/View", 1},
  };
  engine::Runtime runtime;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.camera);
    engine::Prefabs::ResetForTesting();
    const AbilityPrefabRow row = RowWith(c.camera, c.mounts);
    ASSERT_TRUE(AbilityPrefabFactory::Register(row));
    engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(
        std::string(AbilityRegistry::kPrefabFolder) + *AbilityRegistry::GetAssetName(row.typeId));
    ASSERT_NE(prefab, nullptr);
    engine::Transform* at = prefab->transform()->Find(c.cameraPath);
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(prefab->GetComponent<BattleAbility>()->ownCamera.Get(), at->gameObject()->GetComponent<engine::Camera>());
    EXPECT_EQ(AbilityPrefabFactory::FindCamera(*prefab, row), at->gameObject());
    const auto mounts = AbilityPrefabFactory::MountPaths(c.mounts);
    for (size_t i = 0; i < mounts.size(); ++i) {
      EXPECT_EQ(AbilityPrefabFactory::FindMount(*prefab, row, i), prefab->transform()->Find(mounts[i]));
    }
    EXPECT_EQ(AbilityPrefabFactory::FindMount(*prefab, row, mounts.size()), nullptr);
    EXPECT_EQ(prefab->transform()->childCount(), c.rootChildren);
  }
  engine::Prefabs::ResetForTesting();
}

TEST(AbilityPrefabFactoryTest, CameraPathsOfOtherThanPlainNamesAreRefused) {
  for (const char* camera : {"/", "/../View", "/Rig//View", "/Rig/View/", "Rig/View", "../View"}) {
    const std::optional<std::string> reason = AbilityPrefabFactory::Check(RowWith(camera, "Rig"));
    ASSERT_TRUE(reason.has_value()) << camera;
    EXPECT_NE(reason->find("camera"), std::string::npos) << *reason;
  }
  EXPECT_FALSE(AbilityPrefabFactory::Check(RowWith("/Rig/View", "Rig")));
}

}  // namespace
}  // namespace game

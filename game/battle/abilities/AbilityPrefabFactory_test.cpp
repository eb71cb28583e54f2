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
#include "game/battle/abilities/TurretAbility.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class AbilityPrefabFactoryTest : public engine::RuntimeTest {};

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
struct CameraCase {
  const char* camera;
  const char* mounts;
  const char* cameraPath;
  int rootChildren;
};

// Each case registers the same ability's prefab: a test of its own, on the
// fresh prefab registry its runtime starts with.
class AbilityPrefabCameraTest : public engine::RuntimeTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(AbilityPrefabCameraTest, CameraGoesUnderTheFirstMountOrOnItsOwnPathFromTheRoot) {
  const CameraCase& c = GetParam();
  SCOPED_TRACE(c.camera);
  const AbilityPrefabRow row = RowWith(c.camera, c.mounts);
  ASSERT_TRUE(AbilityPrefabFactory::Register(row));
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(
      std::string(AbilityRegistry::kPrefabFolder) + *AbilityRegistry::GetAssetName(row.typeId));
  ASSERT_NE(prefab, nullptr);
  engine::Transform* at = prefab->transform()->Find(c.cameraPath);
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(prefab->GetComponent<BattleAbility>()->view->ownCamera.Get(),
            at->gameObject()->GetComponent<engine::Camera>());
  EXPECT_EQ(AbilityPrefabFactory::FindCamera(*prefab, row), at->gameObject());
  const auto mounts = AbilityPrefabFactory::MountPaths(c.mounts);
  for (size_t i = 0; i < mounts.size(); ++i) {
    EXPECT_EQ(AbilityPrefabFactory::FindMount(*prefab, row, i), prefab->transform()->Find(mounts[i]));
  }
  EXPECT_EQ(AbilityPrefabFactory::FindMount(*prefab, row, mounts.size()), nullptr);
  EXPECT_EQ(prefab->transform()->childCount(), c.rootChildren);
}

INSTANTIATE_TEST_SUITE_P(Cases, AbilityPrefabCameraTest,
                         ::testing::Values(CameraCase{"View", "Rig/Holder Pivot", "Rig/Holder/View", 2},
                                           CameraCase{"View", "", "View", 1},
                                           CameraCase{"/View", "Rig/Holder Pivot", "View", 3},
                                           CameraCase{"/Rig/Deep/View", "Rig/Holder", "Rig/Deep/View", 1}));

TEST_F(AbilityPrefabFactoryTest, CameraPathsOfOtherThanPlainNamesAreRefused) {
  for (const char* camera : {"/", "/../View", "/Rig//View", "/Rig/View/", "Rig/View", "../View"}) {
    const std::optional<std::string> reason = AbilityPrefabFactory::Check(RowWith(camera, "Rig"));
    ASSERT_TRUE(reason.has_value()) << camera;
    EXPECT_NE(reason->find("camera"), std::string::npos) << *reason;
  }
  EXPECT_FALSE(AbilityPrefabFactory::Check(RowWith("/Rig/View", "Rig")));
}

// A pose cell places the camera in its parent; a cell that is not six
// finite numbers, or a pose without a camera, is refused.
TEST_F(AbilityPrefabFactoryTest, CameraPoseCellPlacesTheCameraOrIsRefused) {
  for (const char* pose : {"1 2 3", "1 2 3 4 5 6 7", "1 2 x 4 5 6", "1,2,3,4,5,6", "1 2 3 4 5 nan"}) {
    AbilityPrefabRow row = RowWith("View", "");
    row.cameraPose = pose;
    const std::optional<std::string> reason = AbilityPrefabFactory::Check(row);
    ASSERT_TRUE(reason.has_value()) << pose;
    EXPECT_NE(reason->find("camera pose"), std::string::npos) << *reason;
  }
  AbilityPrefabRow bare = RowWith("", "");
  bare.cameraPose = "0 0 0 0 0 0";
  EXPECT_TRUE(AbilityPrefabFactory::Check(bare).has_value());

  AbilityPrefabRow row = RowWith("View", "Rig");
  row.cameraPose = " 25  40.5 -3 90 0 0 ";
  ASSERT_TRUE(AbilityPrefabFactory::Register(row));
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(
      std::string(AbilityRegistry::kPrefabFolder) + *AbilityRegistry::GetAssetName(row.typeId));
  ASSERT_NE(prefab, nullptr);
  const engine::Transform* view = prefab->transform()->Find("Rig/View");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->localPosition(), engine::Vector3(25.0f, 40.5f, -3.0f));
  // Pitched 90 degrees: it looks straight down.
  const engine::Vector3 forward = view->forward();
  EXPECT_NEAR(forward.y, -1.0f, 1e-5f);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The turret's prefab names the structure it places from the row's effect
// cell: without it the ability places nothing.
TEST_F(AbilityPrefabFactoryTest, TheTurretPlacesTheStructureItsRowNames) {
  AbilityPrefabRow row;
  row.typeId = TurretAbility::kTypeId;
  row.className = "Turret";
  row.effect = "turret";
  ASSERT_TRUE(AbilityPrefabFactory::Register(row));
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(
      std::string(AbilityRegistry::kPrefabFolder) + *AbilityRegistry::GetAssetName(row.typeId));
  ASSERT_NE(prefab, nullptr);
  const auto* turret = prefab->GetComponent<TurretAbility>();
  ASSERT_NE(turret, nullptr);
  EXPECT_EQ(turret->structurePrefabName, "turret");
}

}  // namespace
}  // namespace game

#include "game/data/AssetBundleManager.h"

#include <gtest/gtest.h>

#include "game/data/DataTestFixture_test.h"

namespace game {
namespace {

using AssetBundleManagerTest = DataTest;

TEST_F(AssetBundleManagerTest, DownloadedBundlePathsStayInTheDownloadFolder) {
  const std::string folder = AssetBundleManager::GetDownloadedBundlePath("");
  EXPECT_EQ(AssetBundleManager::GetDownloadedBundlePath("units.bundle"), folder + "units.bundle");
  for (std::string name : {std::string("../../outside"), std::string("a/b"), std::string(".."),
                           std::string("x\0y", 3), std::string("\n")}) {
    EXPECT_EQ(AssetBundleManager::GetDownloadedBundlePath(name), "") << name;
  }
  EXPECT_EQ(Errors(), 5u);
}

}  // namespace
}  // namespace game

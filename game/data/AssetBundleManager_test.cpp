/*
 * Checks bundle paths, version choice, the lookup of missing bundles, the outdated list and the
 * one-time deletion against real files. Tests write built-in and downloaded copies whose main
 * asset names carry the versions, then ask the calling thread's manager. InspectAll has to run
 * after the files are written and before versions are compared, because GetVersion and
 * CheckOutdated use what the last inspection found.
 */
#include "game/data/AssetBundleManager.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "game/data/DataTestFixture_test.h"

namespace game {
namespace {

using AssetBundleManagerTest = DataTest;

TEST_F(AssetBundleManagerTest, DownloadedBundlePathsStayInTheDownloadFolder) {
  const std::string folder = AssetBundleManager::GetDownloadedBundlePath("");
  EXPECT_EQ(AssetBundleManager::GetDownloadedBundlePath("units.bundle"), folder + "units.bundle");
  // The explicit length 3 keeps the part after the NUL; built from the bare literal, the string
  // would end at "x" and be a valid name.
  for (std::string name : {std::string("../../outside"), std::string("a/b"), std::string(".."),
                           std::string("x\0y", 3), std::string("\n")}) {
    EXPECT_EQ(AssetBundleManager::GetDownloadedBundlePath(name), "") << name;
  }
  // One error for each of the five rejected names; the empty name and "units.bundle" log none.
  EXPECT_EQ(Errors(), 5u);
}

class BundleInspectionTest : public DataTest {
 protected:
  // The main asset's name alone carries the version, so the asset's text stays empty.
  static engine::AssetBundleWriter Versioned(const std::string& mainName) {
    engine::AssetBundleWriter writer;
    writer.AddTextAsset(mainName, "");
    writer.SetMainAsset(mainName);
    return writer;
  }
  // A failed ASSERT here leaves only this helper; the calling test runs on.
  void WriteDownloaded(int32_t code, const engine::AssetBundleWriter& writer) {
    const std::string path =
        AssetBundleManager::GetDownloadedBundlePath(ResourceNames::kBundleFileNames[static_cast<size_t>(code)]);
    // The folder has to exist before the file can be written into it.
    ASSERT_TRUE(engine::FileIO::CreateDirectories(AssetBundleManager::GetDownloadedBundlePath("")));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, writer.ToBytes()));
  }
  static AssetBundleManager& manager() { return AssetBundleManager::Instance(); }
};

TEST_F(BundleInspectionTest, VersionsAndTheCopyEachCodeOpens) {
  WriteBundle(1, Versioned("12"));
  WriteDownloaded(1, Versioned("12|x"));  // a tie: the built-in copy
  WriteBundle(2, Versioned("3|old"));
  WriteDownloaded(2, Versioned("4|new"));
  // A name that is no number counts as version 0, the same as having no copy.
  WriteDownloaded(3, Versioned("not a number"));
  manager().InspectAll();
  EXPECT_EQ(manager().GetVersion(1), 12);
  EXPECT_TRUE(manager().UsesBuiltInCopy(1));
  EXPECT_EQ(manager().GetVersion(2), 4);
  EXPECT_FALSE(manager().UsesBuiltInCopy(2));
  EXPECT_EQ(manager().GetVersion(3), 0);
  EXPECT_EQ(manager().GetVersion(4), 0) << "no copy at all";
  EXPECT_FALSE(manager().IsOpen(1)) << "inspection leaves nothing open";
  ASSERT_TRUE(manager().GetBundle(1));
  EXPECT_EQ(manager().GetBundle(1)->mainAssetName(), "12") << "the built-in copy";
  EXPECT_EQ(manager().GetBundle(2)->mainAssetName(), "4|new");
  EXPECT_EQ(manager().GetBundle(4), nullptr);

  // With built-in copies disallowed, code 1 still reports 12, now read from the downloaded "12|x",
  // and the tie no longer arises.
  BuildConfig::AllowBuiltInBundles = false;
  manager().InspectAll();
  EXPECT_EQ(manager().GetVersion(1), 12);
  EXPECT_FALSE(manager().UsesBuiltInCopy(1));
  EXPECT_EQ(manager().GetVersion(5), 0);
}

// A missing bundle is looked for on disk once, and again after anything
// that may bring it: a file written, the bundles unloaded or inspected, the
// data folders moved.
TEST_F(BundleInspectionTest, AMissingBundleIsLookedForAgainOnlyAfterAChange) {
  const auto callsOf = [](const auto& ask) {
    const uint64_t before = engine::FileIO::CallCount();
    ask();
    return engine::FileIO::CallCount() - before;
  };
  // The first request must touch the disk and the second must not, so each call proves both that
  // the last change was noticed and that the new miss is remembered.
  const auto askTwice = [&] {
    EXPECT_GT(callsOf([] { EXPECT_EQ(manager().GetBundle(4), nullptr); }), 0u);
    EXPECT_EQ(callsOf([] { EXPECT_EQ(manager().GetBundle(4), nullptr); }), 0u);
  };
  askTwice();
  WriteDownloaded(5, Versioned("1"));  // another bundle's file
  askTwice();
  // Bundle 4 is not open here, yet unloading it still has to allow a new search.
  manager().UnloadBundle(4, false);
  askTwice();
  manager().InspectAll();
  askTwice();
  engine::Application::SetBuiltInDataPath(dir_ + "/elsewhere");
  askTwice();

  // The miss remembered by the last askTwice must not hide this file.
  WriteDownloaded(4, Versioned("7|new"));
  ASSERT_NE(manager().GetBundle(4), nullptr) << "the written file is found";
  EXPECT_EQ(manager().GetBundle(4)->mainAssetName(), "7|new");
}

TEST_F(BundleInspectionTest, OutdatedBundlesAreListedInCodeOrder) {
  WriteBundle(1, Versioned("12"));
  WriteBundle(2, Versioned("5"));
  manager().InspectAll();
  // Required 12 equals held 12, and only a newer version makes a bundle outdated.
  EXPECT_FALSE(manager().CheckOutdated({{std::string(ResourceNames::kBundleFileNames[1]), 12}}));
  EXPECT_EQ(manager().GetOutdatedList(), nullptr);
  ASSERT_TRUE(manager().GetBundle(2));
  // Code 4 has no copy and is held at 0, so a required 1 lists it; code 2 goes from 5 to 6.
  EXPECT_TRUE(manager().CheckOutdated({{std::string(ResourceNames::kBundleFileNames[4]), 1},
                                       {std::string(ResourceNames::kBundleFileNames[2]), 6},
                                       {"not_ours.bundle", 99}}));
  const auto* list = manager().GetOutdatedList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[0].name, ResourceNames::kBundleFileNames[2]);
  EXPECT_EQ((*list)[0].version, 6);
  EXPECT_EQ((*list)[1].name, ResourceNames::kBundleFileNames[4]);
  EXPECT_FALSE(manager().IsOpen(2)) << "unloaded, so its file can be replaced";
}

TEST_F(BundleInspectionTest, DownloadsAreDeletedOnce) {
  WriteDownloaded(1, Versioned("1"));
  AssetBundleManager::DeleteDownloadedBundlesOnce();
  const std::string path = AssetBundleManager::GetDownloadedBundlePath(ResourceNames::kBundleFileNames[1]);
  EXPECT_FALSE(engine::FileIO::Exists(path));
  // The marker set by the first call makes the second one leave this new file alone.
  WriteDownloaded(1, Versioned("1"));
  AssetBundleManager::DeleteDownloadedBundlesOnce();
  EXPECT_TRUE(engine::FileIO::Exists(path));
}

}  // namespace
}  // namespace game

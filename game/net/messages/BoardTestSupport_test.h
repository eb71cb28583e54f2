#pragma once
// Test support only: the board commands end to end through the transport,
// with a board name table of three rows: the default side name "Nameless",
// then the member names "Scout" and "Guard".

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/FileIO.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/net/messages/CatalogueTestSupport_test.h"

namespace game {

class BoardTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    // The board name table: a side's default name, then two member names.
    const std::string bytes = TablePacker::BuildDataBundle(
        {TablePacker::Pack(std::string(ResourceNames::kTextListTable),
                           {{"1", "Nameless"}, {"2", "Scout"}, {"3", "Guard"}})},
        1);
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, bytes));
  }
};

}  // namespace game

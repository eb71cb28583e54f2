#pragma once
// Test support only: a built-in data bundle holding just a keyed item table,
// for tests whose readers look items up by key.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/FileIO.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"

namespace game {

// key, type, -, name key, description key, icon, -, -, values, amount, ...
inline std::vector<std::string> DataItemFixtureRow(const std::string& key, int type) {
  return {key, std::to_string(type), "", "name", "desc", "icon", "0", "0", "", "0",
          "0", "0", "0", "0", "0", "0", "0", "0", "0"};
}

// Writes the bundle in the data folder; the registry loads it on first use.
inline void WriteDataItemBundle(const TableGrid& rows) {
  const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
  ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
  ASSERT_TRUE(engine::FileIO::WriteAllBytes(
      path, TablePacker::BuildDataBundle({TablePacker::Pack(std::string(ResourceNames::kDataItemTable), rows)}, 1)));
}

}  // namespace game

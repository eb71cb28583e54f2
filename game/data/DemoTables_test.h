#pragma once
// Test support only: a table of the demo content (content/tables), read as
// the packer reads it, for suites that need the preload's real tables.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/SourceTree.h"
#include "game/data/TablePacker.h"

namespace game {

inline TableGrid DemoTable(const std::string& name) {
  const std::filesystem::path folder = engine::SourceTreePath("content/tables");
  for (const char* ext : {".csv", ".json"}) {
    const std::filesystem::path file = folder / (name + ext);
    if (std::filesystem::exists(file)) return TablePacker::ReadTableFile(file.string());
  }
  ADD_FAILURE() << "no demo table " << name;
  return {};
}

}  // namespace game

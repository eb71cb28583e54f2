#pragma once
// Test support only: a fresh runtime and data root per test, with every
// service of the data layer reset around it, and helpers that write bundle 0
// (and other bundles) from tables made by TablePacker.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/io/Screen.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/platform/AnalyticsSdk.h"
#include "game/core/DebugLog.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/DataTable.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceCache.h"
#include "game/data/ResourceLoader.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/core/SessionCredentials.h"
#include "game/core/BuildConfig.h"
#include "game/core/ClientSession.h"
#include "testing/RuntimeFixture.h"

namespace game {

class DataTest : public ::testing::Test, protected engine::RuntimePart {
 protected:
  void SetUp() override {
    StartRuntime();
    // The runtime's data root: stopping the runtime restarts the
    // application's folders with the other engine services.
    dir_ = engine::Application::dataRoot();
    ASSERT_TRUE(engine::FileIO::CreateDirectories(dir_));
    ResetServices();
    engine::Resources::SetRoot(engine::PathCombine(dir_, "Resources"));
    DebugLog::SetEnabled(true);
  }

  void TearDown() override {
    ResetServices();
    StopRuntime();  // the data root with it
  }

  // A fresh client within one test, for a case of a table that must begin
  // as a test begins: the fixture's whole tear-down and set-up (a derived
  // fixture's with them), on a new runtime and data root.
  void RestartSession() {
    TearDown();
    SetUp();
  }

  // The engine's services restart with the runtime fixture.
  static void ResetServices() {
    ClientSession::Restart();
    SessionCredentials::Clear();
    ResourceLoader::SetHighResolution(false);
  }

  // Writes the built-in copy of bundle 0 holding these tables and their manifest.
  void WriteTables(const std::vector<PackedTable>& tables, int32_t version = 1) {
    WriteBundleBytes(0, TablePacker::BuildDataBundle(tables, version));
  }
  void WriteTable(const std::string& name, const TableGrid& grid) { WriteTables({TablePacker::Pack(name, grid)}); }

  // Writes the built-in copy of a bundle; closes an open copy first.
  void WriteBundle(int32_t code, const engine::AssetBundleWriter& writer) { WriteBundleBytes(code, writer.ToBytes()); }
  void WriteBundleBytes(int32_t code, const std::string& bytes) {
    AssetBundleManager::Instance().UnloadBundle(code, false);
    const std::string path =
        AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[static_cast<size_t>(code)]);
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, bytes));
  }

  // A file below the engine's resource root.
  void WriteResource(const std::string& relative, std::string_view bytes) {
    const std::string path = engine::PathCombine(engine::PathCombine(dir_, "Resources"), relative);
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, bytes));
  }

  size_t Errors() { return log().Count(engine::LogType::Error); }

  std::string dir_;
};

}  // namespace game

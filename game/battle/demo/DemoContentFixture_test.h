#pragma once
// The demo content loaded once, with its prefabs and effect bundle, under a
// data folder of the test's own; each battle plays in a world of its own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "engine/assets/Prefabs.h"
#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "game/battle/demo/DemoBattleContent.h"
#include "game/core/ClientSession.h"
#include "testing/RuntimeFixture.h"

namespace game {

// A folder name of this process's own below the temporary folder.
inline std::string FreshFolderName(const std::string& prefix) {
  std::random_device rd;
  return (std::filesystem::temp_directory_path() /
          (prefix + std::to_string(::getpid()) + "-" + std::to_string(rd()) + std::to_string(rd())))
      .string();
}

class DemoContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    engine::RestartEngineServices();
    dir_ = FreshFolderName("demo-play-");
    ASSERT_TRUE(engine::FileIO::CreateDirectories(dir_));
    engine::Application::SetDataRoot(dir_);
    ASSERT_TRUE(content_.Load(ContentDirectory()));
    ASSERT_TRUE(content_.RegisterPrefabs());
  }
  void TearDown() override {
    DemoBattleContent::ResetProjectilesForTesting();
    engine::RestartEngineServices();
    ClientSession::Restart();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // The content folder the test plays.
  virtual std::string ContentDirectory() const { return DemoBattleContent::SourceDirectory(); }

  DemoBattleContent content_;
  std::string dir_;
};

}  // namespace game

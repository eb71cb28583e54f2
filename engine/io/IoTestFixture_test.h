#pragma once
// Test support only (included by the io tests): a fresh data root in its own
// temporary folder per test, with every io service reset around it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/io/IosDevice.h"
#include "engine/io/Paths.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/QualitySettings.h"
#include "engine/io/Screen.h"
#include "engine/io/SystemInfo.h"
#include "testing/RuntimeFixture.h"

namespace engine {

class IoTestFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    std::string name = "engine-io-" + std::to_string(::getpid()) + "-" + std::to_string(rd()) +
                       std::to_string(rd());
    dir_ = (std::filesystem::temp_directory_path() / name).string();
    ASSERT_TRUE(std::filesystem::create_directories(dir_));
    ResetAll();
    Application::SetDataRoot(dir_);
  }

  void TearDown() override {
    ResetAll();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  static void ResetAll() {
    FileIO::SetFailBeforeRenameForTesting(false);
    RestartEngineServices();
  }

  std::string Path(std::string_view name) const { return PathCombine(dir_, name); }

  std::string dir_;
};

}  // namespace engine

#pragma once
// Test support only: a fresh runtime and a temporary resource root per test;
// the runtime part restarts the asset services around it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "testing/RuntimeFixture.h"

namespace engine {

// A temporary resource root, as a part a fixture holds beside the runtime:
// started after the runtime and stopped after it, so the resources and
// prefabs it sees are the fresh ones the runtime part left.
class ResourceRootPart {
 public:
  void StartResourceRoot() {
    std::random_device rd;
    dir_ = (std::filesystem::temp_directory_path() /
            ("engine-assets-" + std::to_string(::getpid()) + "-" + std::to_string(rd()) + std::to_string(rd())))
               .string();
    ASSERT_TRUE(std::filesystem::create_directories(PathCombine(dir_, "Resources")));
    Resources::SetRoot(PathCombine(dir_, "Resources"));
  }
  void StopResourceRoot() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Writes a file below the resource root, making its folders.
  void WriteResource(std::string_view relative, std::string_view bytes) {
    const std::string path = PathCombine(PathCombine(dir_, "Resources"), relative);
    ASSERT_TRUE(FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(FileIO::WriteAllBytes(path, bytes));
  }

  std::string Path(std::string_view name) const { return PathCombine(dir_, name); }

  std::string dir_;
};

class AssetsTest : public ::testing::Test, protected RuntimePart, protected ResourceRootPart {
 protected:
  void SetUp() override {
    StartRuntime();
    StartResourceRoot();
  }
  // The runtime goes first, while the resources it may still read stand.
  void TearDown() override {
    StopRuntime();
    StopResourceRoot();
  }
};

}  // namespace engine

#pragma once
// Test support only (included by the platform tests): a fresh runtime, a
// fresh data root in its own temporary folder, a pinned wall clock, and every
// platform service reset around each test.

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/io/Application.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/AttributionSdk.h"
#include "engine/platform/InAppBrowser.h"
#include "engine/platform/Keychain.h"
#include "engine/platform/NotificationServices.h"
#include "engine/platform/PlatformQueue.h"
#include "engine/platform/Purchasing.h"
#include "engine/platform/SocialPlatform.h"
#include "engine/platform/SocialSdk.h"
#include "engine/runtime/WallClock.h"
#include "testing/RuntimeFixture.h"

namespace engine {

class PlatformTest : public RuntimeTest {
 protected:
  static constexpr int64_t kNowMillis = 1'700'000'000'000;

  void SetUp() override {
    RuntimeTest::SetUp();
    std::random_device rd;
    dir_ = (std::filesystem::temp_directory_path() /
            ("engine-platform-" + std::to_string(::getpid()) + "-" + std::to_string(rd()) + std::to_string(rd())))
               .string();
    ASSERT_TRUE(std::filesystem::create_directories(dir_));
    ResetAll();
    Application::SetDataRoot(dir_);
    WallClock::SetFixedUtcMillis(kNowMillis);
  }

  void TearDown() override {
    ResetAll();
    RuntimeTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // The platform services (a case of a table starts afresh too) and the
  // application, whose data root is this fixture's own.
  static void ResetAll() { RestartEngineServices(); }

  std::string dir_;
};

}  // namespace engine

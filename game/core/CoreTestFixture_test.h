#pragma once
// Test support only: a runtime with a resource folder, a string table whose
// text N reads "#N" for the ids a test names, a pinned wall clock and the
// core services reset before and after (a client test adds its own).

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/assets/AssetsTestFixture_test.h"
#include "engine/io/Application.h"
#include "engine/io/SystemInfo.h"
#include "engine/media/Graphics.h"
#include "engine/media/RenderTexture.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/AttributionSdk.h"
#include "engine/platform/NotificationServices.h"
#include "engine/platform/PlatformQueue.h"
#include "engine/runtime/WallClock.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/ClientSession.h"
#include "game/core/GameClock.h"
#include "game/core/GraphicsSettings.h"
#include "game/core/LocalNotifier.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SessionCredentials.h"
#include "game/core/StringTableFixture_test.h"
#include "game/core/BuildConfig.h"

namespace game {

class CoreTest : public engine::AssetsTest {
 protected:
  static constexpr int64_t kNowMillis = 1'700'000'000'000;

  void SetUp() override {
    AssetsTest::SetUp();
    ResetCore();
    engine::WallClock::SetFixedUtcMillis(kNowMillis);
  }
  void TearDown() override {
    ResetCore();
    AssetsTest::TearDown();
  }
  // The runtime puts the engine's services back (the application's data
  // root its own) and the session the client's.
  static void ResetCore() {
    ClientSession::Restart();
    SessionCredentials::Clear();
  }

  // Text N of these ids reads "#N"; every other text is empty.
  void LoadTexts(std::initializer_list<int32_t> ids) {
    int32_t count = 1;
    for (int32_t id : ids) count = std::max(count, id + 1);
    std::vector<std::string> texts(static_cast<size_t>(count));
    for (int32_t id : ids) texts[static_cast<size_t>(id)] = "#" + std::to_string(id);
    const std::string folder(LocalizedStringTable::kResourceFolder);
    WriteResource(folder + "lang_keys.bytes", testing::EncodeStringTable(std::vector<std::string>(texts.size())));
    WriteResource(folder + "lang_en.bytes", testing::EncodeStringTable(texts));
    LocalizedStringTable::Instance().SetLanguageIndex(0);
    ASSERT_TRUE(LocalizedStringTable::Instance().LoadLanguage());
  }
};

}  // namespace game

// The HUD's store badge and offer marker against the fake game server: the
// store percentages' reply (250008) draws them.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiStore.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using testing::ApiTest;

constexpr int32_t kHudRow = 990;
constexpr std::string_view kHudPrefab = "Test/StoreHud";

// Registered as the prefab's builder; the window component is added here because GetOrCreate has
// to find it on the built object.
engine::GameObject* BuildHud(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("hud", parent);
  root->AddComponent<MainHudWindow>();
  return root;
}

class MainHudStoreBadgeTest : public ApiTest {
 protected:
  // The window's row and its prefab are registered before GetOrCreate, which needs both to build
  // the HUD. A failed creation is returned as null for the caller to assert on.
  static MainHudWindow* OpenHud() {
    WindowManager::Instance().AddRow<MainHudWindow>(kHudRow, std::string(kHudPrefab));
    engine::Prefabs::Register(std::string(kHudPrefab), &BuildHud);
    MainHudWindow* hud = WindowManager::Instance().GetOrCreate<MainHudWindow>();
    if (hud != nullptr) hud->Open();
    return hud;
  }
  // Sends what is queued and answers it with the reply.
  void Answer(int32_t command, JsonObject reply) {
    // The reply must be scripted before Exchange(), which sends the queued request and delivers
    // the answer.
    ScriptReply(command, JsonData(std::move(reply)));
    Exchange();
  }
};

TEST_F(MainHudStoreBadgeTest, TheStorePercentagesSetTheHudsBadgeAndMarker) {
  MainHudWindow* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  struct Case {
    const char* name;
    JsonObject reply;
    bool badge;
    bool marker;
  };
  // Badge and marker are decided separately: percent1 lights just the marker, percent4 lights
  // both, and percent10 neither.
  const std::vector<Case> cases = {
      {"all 0", {{"percent1", "0"}, {"percent4", "0"}}, false, false},
      {"only key 2", {{"percent1", "0.1"}}, false, true},
      {"a premium pack", {{"percent4", "0.2"}}, true, true},
      {"the tenth value is not used", {{"percent10", "0.5"}}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both are first set to the opposite of what is expected, so a reply that changed nothing
    // would fail every case.
    hud->SetStoreBadge(!c.badge);
    hud->SetStoreOfferBadge(!c.marker);
    ServerApi::RequestStoreBonuses();
    Answer(250008, c.reply);
    EXPECT_EQ(hud->storeBadgeShown, c.badge);
    EXPECT_EQ(hud->storeOfferBadgeShown, c.marker);
  }
}

}  // namespace
}  // namespace game

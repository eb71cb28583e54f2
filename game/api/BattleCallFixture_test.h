#pragma once
// Test support only: the battle calls' fixture against the fake game server:
// the battle state, pickups, command log, chat, flow and daily usage reset,
// and windows opened from bare prefabs of their own.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/json/JsonCodec.h"
#include "game/models/DailyUsageModel.h"
#include "game/models/PickupRegistry.h"
#include "game/models/ChatModel.h"
#include "game/scene/MainSceneController.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

class BattleCallTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    extraTexts_ = {1400, 3290, 3291, 4386, 4744};
    ApiTest::SetUp();
    ResetBattle();
  }
  void TearDown() override {
    ResetBattle();
    MainSceneController::resumeMode = false;
    ApiTest::TearDown();
  }
  static void ResetBattle() {
    BattleState::Instance().Reset();
    PickupRegistry::Instance().Reset();
    game::ResetBattleState();
    ChatModel::Instance().Reset();
    DailyUsageModel::Instance().Reset();
  }
  void Reply(int32_t command, const std::string& payload) { ScriptReply(command, JsonCodec::Deserialize(payload)); }
  static BattleState& state() { return BattleState::Instance(); }

  // An open window of the type, from a bare prefab of its own.
  template <class W>
  static W* Open() {
    static int32_t nextRow = 9100;
    const std::string path = "Test/Battle/" + WindowManager::WindowKey<W>();
    WindowManager::Instance().AddRow<W>(nextRow++, path);
    engine::Prefabs::Register(path, [](engine::Transform* parent) {
      PrefabBuilder b("TestWindow", parent);
      b.Window<W>();
      return b.root();
    });
    W* window = WindowManager::Instance().GetOrCreate<W>();
    if (window != nullptr) window->Open();
    return window;
  }
};

}  // namespace game

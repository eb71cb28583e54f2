#pragma once
// Test support only: the gift and popup calls' fixture against the fake game
// server: the timed gift model reset and the main building at level 1,
// whose row caps the capped points at 100.

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "game/base/PlayerProfile.h"
#include "game/core/ClientSession.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/DemoTables_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/TablePacker.h"
#include "game/scene/MainSceneController.h"

namespace game {

class GiftCallTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    ApiTest::SetUp();
    GameDataRegistry::DropLevelTables();
    WriteDataTables({TablePacker::Pack("building_types", DemoTable("building_types")),
                     TablePacker::Pack("levels_headquarters", DemoTable("levels_headquarters"))});
    GameDataRegistry::Instance().PreloadBattleTables();  // the building types; the battle's own are not needed
    PlayerProfile::Instance().SetValue(MainSceneController::kMainBuildingType, 1);
  }
  void TearDown() override {
    GameDataRegistry::DropLevelTables();
    ClientSession::Restart();
    ApiTest::TearDown();
  }
  static JsonData Refusal() { return FakeGameServer::Element(2403); }
};

}  // namespace game

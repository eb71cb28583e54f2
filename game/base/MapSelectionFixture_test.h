#pragma once
// Test support only: the own base for the selection controller against the
// fake game server, with the placement's reply carrying the wallet as the
// server keeps it, room in the storages and five builders.

#include <gtest/gtest.h>

#include <string>

#include "game/base/BaseView.h"
#include "game/base/BaseViewFixture_test.h"
#include "game/models/FriendBattleList.h"
#include "game/models/DailyTimeModel.h"
#include "game/base/presentation/ObjectLayoutView.h"
#include "game/models/SceneRefs.h"
#include "game/net/keys/CommonKeys.h"
#include "game/models/PlayerData.h"
#include "game/base/Building.h"
#include "game/net/ProtocolKeys.h"
#include "game/scene/MainSceneController.h"

namespace game {

// The base: main building 1 (4x4) at (10, 10), producers 2 and 5 (type 2,
// 3x3) at (20, 20) and (20, 25), a type-7 building 6 (2x2) at (30, 10) and a
// wall 7 at (40, 40).
// Type 18 is a wall kind with one piece allowed; type 21 the paid line kind
// (11).
class MapSelectionFixture : public testing::ApiTest, protected testing::BaseViewPart {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    StartBaseView(*this);
    ResetTables();
    WriteTables({}, {{18, 8, 1, 1, {1}, 1}, {21, 11, 1, 1, {5}, 1}});
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
    LoadOwnBase(R"(["1|1|1|10|10","2|2|1|20|20","5|2|1|20|25","6|7|1|30|10","7|8|1|40|40"])");
    ASSERT_EQ(BaseView::Instance().GetBuildings().size(), 5u);
    SceneRefs::rectLayoutView = SceneRefs::sceneController->gameObject()->AddComponent<ObjectLayoutView>();
    PlayerData::SetCapacity1(100000);
    PlayerData::SetCapacity2(100000);
    SetWallet(5000, 5000, 5000, 100);
    PlayerData::GetInfo().workerCount = 5;
    // The placement's reply carries the wallet as the server keeps it.
    ScriptReply(140006, JsonObject{{std::string(ProtocolKeys::kWallet1), "4900"},
                                   {std::string(ProtocolKeys::kWallet2), "4990"},
                                   {std::string(ProtocolKeys::kWallet3), "5000"},
                                   {std::string(ProtocolKeys::kPremium), "100"}});
  }
  void TearDown() override {
    BaseView::Instance().DestroyAll();
    DailyTimeModel::Instance().Reset();
    FriendBattleList::Instance().Reset();
    StopBaseView();
    ApiTest::TearDown();
  }
  static Building* Held() { return BaseView::Instance().GetSelectedBuilding(); }
};

}  // namespace game

#pragma once
// Test support only: the lobby, clan and inbox calls' fixture against the
// fake game server: the lobby, inbox and settings reset, the follow-up
// requests' replies (no owned items, the player data), the boxes shown
// since the last look and the inbox commands that arrived.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/api/ApiTestFixture_test.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/core/ClientSession.h"
#include "game/json/JsonCodec.h"
#include "game/ui/windows/NoticePopup.h"

namespace game {

class LobbyCallTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    extraTexts_ = {1456, 2301, 2490, 3285, 3288, 2274};
    ClientSession::Restart();
    ApiTest::SetUp();
    // What the follow-up requests find: no owned items, the player data.
    ScriptReply(340001, JsonData(JsonList{}));
    ScriptReply(130001, JsonData(JsonObject{{"res1", "1"}, {"res2", "2"}, {"res3", "3"}, {"premium", "90"}}));
  }
  void TearDown() override {
    ClientSession::Restart();
    ApiTest::TearDown();
  }

  void Script(int32_t command, const char* json) { ScriptReply(command, JsonCodec::Deserialize(json)); }
  size_t Sent(int32_t command) { return server_->CommandsOf(command).size(); }
  std::vector<std::string> InboxArrivals() {
    std::vector<std::string> inbox;
    for (const std::string& arrival : server_->arrivals()) {
      if (arrival.rfind("cmd:42", 0) == 0) inbox.push_back(arrival);
    }
    return inbox;
  }

  // The boxes put up since the last call, "title|text" (a notice has no
  // title).
  std::vector<std::string> NewBoxes() {
    Frame(0.0f);
    std::vector<std::string> seen;
    if (NoticePopup* notice = PopupManager::Instance().GetNotice(); notice != nullptr && notice->IsOpen()) {
      seen.push_back("|" + (notice->activeLabel() ? notice->activeLabel()->GetText() : std::string("?")));
      PopupManager::Instance().CloseNotice();
      Frame(0.0f);
    }
    auto& all = boxes();
    for (size_t i = boxesSeen_; i < all.size(); ++i) seen.push_back(all[i].title + "|" + all[i].text);
    boxesSeen_ = all.size();
    return seen;
  }
  size_t boxesSeen_ = 0;

  static FeatureLobbyModel& Lobby() { return FeatureLobbyModel::Instance(); }
  static void FillLobbyLists() {
    Lobby().troopPool = {LobbyTroopOffer{.unitId = 1}};
    Lobby().commanderPool = {LobbyCommanderOffer{.commanderId = 2}};
    Lobby().troopList = {LobbyTroopEntry{.troopTypeId = TroopType{3}}};
    Lobby().commanderList = {LobbyCommanderEntry{.commanderId = 4}};
  }
};

}  // namespace game

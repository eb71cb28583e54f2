// The battle hub against the lobby's replies from the fake game server: the
// state's confirmed line-up (410002) and the schedule's lobby tile (410001).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/api/ServerApi.h"
#include "game/api/ServerApiLobby.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/screens/LobbyWindowsFixture_test.h"
#include "game/screens/battlehub/BattleHubWindow.h"

namespace game {
namespace {

using BattleHubLobbyCallTest = LobbyWindowsTest;

// One entry in each of the four arrays, so the size checks below expect 1 throughout; 70 comes
// back as the current stage id and 21 as the commander reroll limit.
constexpr const char* kLobbyState = R"({"head1":1,"head4":70,"status":1,
    "unit_picks":[{"unit_id":5,"lobby_value1":6,"lobby_value2":7,"lobby_value3":8,"pick_extra":9}],
    "commander_picks":[{"commander_id":3,"lobby_value1":1,"lobby_value2":2,"pick_extra":4}],
    "unit_entries":[{"unit_id":1,"lobby_value1":2,"lobby_value2":5,"lobby_value3":40}],
    "commander_entries":[{"commander_id":3,"lobby_value1":1,"lobby_value2":20}],
    "tail1":21})";

TEST_F(BattleHubLobbyCallTest, AStateReplyFillsTheRunAndShowsTheConfirmedLineupOfAnOpenHub) {
  BattleHubWindow* window = testing::OpenLobbyHub(*server_);
  ASSERT_NE(window, nullptr);
  Script(410002, kLobbyState);
  ServerApi::RequestLobbyState(1);
  // Checked before and after Exchange(): the wait must be up while the request is pending and gone
  // once the reply has been handled.
  EXPECT_TRUE(WaitShown());
  Exchange();
  EXPECT_EQ(Params(410002), R"({"lobby_mode":1})");
  EXPECT_FALSE(WaitShown());
  EXPECT_TRUE(Lobby().joined);
  EXPECT_EQ(Lobby().currentStageId, 70);
  EXPECT_EQ(Lobby().commanderRerollLimit, 21);
  EXPECT_EQ(Lobby().troopPool.size(), 1u);
  EXPECT_EQ(Lobby().commanderPool.size(), 1u);
  EXPECT_EQ(Lobby().troopList.size(), 1u);
  EXPECT_EQ(Lobby().commanderList.size(), 1u);
  EXPECT_TRUE(window->lobbyStagePage->IsVisible()) << "line-up state 1: the stage page";
  EXPECT_FALSE(window->lobbyLineupPage->IsVisible());
  EXPECT_EQ(window->currentLineupTab, 2) << "the confirmed troop line-up shown";
}

TEST_F(BattleHubLobbyCallTest, ScheduleJoinStateAndStageRepliesReachTheModel) {
  BattleHubWindow* window = testing::OpenLobbyHub(*server_);
  ASSERT_NE(window, nullptr);
  // Set to true beforehand, so the false expected below can only come from the schedule reply and
  // not from a default.
  Lobby().joined = true;
  Script(410001, R"({"lobby_first":2,"lobby_second":6})");
  ServerApi::RequestLobbySchedule();
  Exchange();
  EXPECT_FALSE(Lobby().joined);
  EXPECT_EQ(Lobby().scheduleValue, 6);
  EXPECT_LT(Lobby().countdownSeconds, 0.0f) << "no end time: the schedule has ended";
  EXPECT_EQ(window->lobbyTileButton->GetData<int32_t>(BattleHubWindow::kTagKey), BattleHubWindow::kLobbyWindowTag) << "the lobby tile opens";
  EXPECT_EQ(window->lobbyInfoLabel->GetText(), "#2274");
  window->Close();
  // The lobby's own requests and its stage start: LobbyCallTest.
}

// The schedule's end time runs the lobby's expiry countdown: its box when
// the time is up, and a later schedule without an end time stops it.
TEST_F(BattleHubLobbyCallTest, TheScheduleRunsTheLobbysExpiryCountdown) {
  BattleHubWindow* window = testing::OpenLobbyHub(*server_);
  ASSERT_NE(window, nullptr);
  // The fields go straight after the first value, so a non-empty argument has to bring its own
  // leading comma; an empty one gives {"lobby_first":1}, a schedule without an end time.
  const auto schedule = [this](const std::string& fields) {
    Script(410001, ("{\"lobby_first\":1" + fields + "}").c_str());
    ServerApi::RequestLobbySchedule();
    Exchange();
  };
  // No open box gives nullopt, while an open box without a title label gives an empty string, so
  // the two cases can't be mistaken for each other.
  const auto boxTitle = []() -> std::optional<std::string> {
    const MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    if (box == nullptr || !box->IsOpen()) return std::nullopt;
    return box->titleLabel ? box->titleLabel->GetText() : std::string();
  };
  const int64_t end = GameClock::NowSeconds() + 3;
  schedule(",\"end_time\":\"" + std::to_string(end) + "\"");
  // A range and not exactly 3, because the clock may move on between computing the end time and
  // handling the reply.
  EXPECT_GE(window->expiryCountdownSeconds, 1);
  EXPECT_LE(window->expiryCountdownSeconds, 3);
  Advance(0.5f);
  EXPECT_EQ(boxTitle(), std::nullopt) << "time is left";
  // Together with the half second before, 3.5 seconds have passed, which is more than the 3
  // seconds the schedule gave.
  Advance(3.0f);
  EXPECT_EQ(boxTitle(), LocalizedStringTable::Instance().GetText(BattleHubWindow::kExpiryTitleText));
  // The box has to be closed here; left open, it would make the last check fail even if the
  // countdown had stopped.
  PopupManager::Instance().CloseMessageBox();

  // A fresh end time starts the countdown again, and the next reply drops it; the 4 seconds that
  // follow would have run past those 3 seconds.
  schedule(",\"end_time\":\"" + std::to_string(GameClock::NowSeconds() + 3) + "\"");
  schedule("");
  Advance(4.0f);
  EXPECT_EQ(boxTitle(), std::nullopt) << "the schedule without an end time stopped the countdown";
  window->Close();
}

}  // namespace
}  // namespace game

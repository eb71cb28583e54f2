// The local server's lobby battle report (410007) on the demo file, read
// back with the client's own messages: each phase answered with the run's
// wallet, a won final report readying its stage's reward, and reports of
// another shape refused.

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <vector>
#include <string>

#include "game/core/EnumCode.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/messages/lobby/LobbyBattleReportRequest.h"
#include "game/net/messages/lobby/LobbyFullStateRequest.h"
#include "game/net/messages/lobby/LobbySummaryRequest.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "tools/localserver/LocalServer.h"

namespace localserver {
namespace {

using game::JsonData;
using game::JsonObject;
using game::LobbyBattleReportRequest;
namespace K = game::ProtocolKeys;

class LocalLobbyTest : public ::testing::Test {
 protected:
  // The element's code, and the reply read into the message where it is 0.
  int64_t Exchange(game::ServerRequest& message, std::optional<JsonData> params = std::nullopt) {
    if (!params) params = message.GetParams();
    const JsonData element = server_.Reply(message.command, sequence_++, params.value_or(JsonData()));
    const JsonObject& object = element.Get<JsonObject>();
    const JsonData* code = object.find(K::kCode);
    const int64_t value = code != nullptr && code->If<int64_t>() != nullptr ? *code->If<int64_t>() : -1;
    if (value == 0) {
      EXPECT_TRUE(message.ReadReply(object.find(K::kData)));
    }
    return value;
  }
  // The stages' states as the client reads them from 410002.
  std::vector<int32_t> StageStates() {
    game::LobbyFullStateRequest state(nullptr);
    state.mode = 1;
    EXPECT_EQ(Exchange(state), 0);
    std::vector<int32_t> states;
    for (const auto& stage : state.extras) states.push_back(Code(stage.state));
    return states;
  }
  static void Fill(LobbyBattleReportRequest& m, int32_t phase, int32_t outcome, int32_t stage) {
    m.phase = phase;
    m.outcomeFlag = outcome;
    m.stageNumber = stage;
  }

  LocalServer server_{LOCALSERVER_TEST_CONTENT_DIR};
  int32_t sequence_ = 1;
};

// The schedule carries the end time of the demo's lobby, which runs the
// battle hub's expiry countdown.
TEST_F(LocalLobbyTest, TheScheduleCarriesTheLobbysEndTime) {
  game::LobbySummaryRequest schedule(nullptr);
  ASSERT_EQ(Exchange(schedule), 0);
  EXPECT_EQ(schedule.first, 1) << "open on its first stage";
  // A week after the demo player's server time (110001's 1700000000).
  EXPECT_EQ(schedule.endTime, 1700604800.0);
}

TEST_F(LocalLobbyTest, EachPhaseIsAnsweredWithTheWalletAndAWonEndReadiesTheStage) {
  const Wallet wallet = server_.wallet();
  ASSERT_EQ(StageStates(), (std::vector<int32_t>{0, 0}));
  // A lost battle of stage 1, then a won one of stage 2.
  for (const auto& [outcome, stage, after] :
       {std::tuple{0, 1, std::vector<int32_t>{0, 0}}, std::tuple{1, 2, std::vector<int32_t>{0, 1}}}) {
    SCOPED_TRACE("stage " + std::to_string(stage) + " outcome " + std::to_string(outcome));
    for (int32_t phase = 1; phase <= 3; ++phase) {
      LobbyBattleReportRequest m(nullptr);
      Fill(m, phase, outcome, stage);
      ASSERT_EQ(Exchange(m), 0);
      EXPECT_EQ(m.resultStatus, phase);
      EXPECT_EQ(m.wallet1, wallet[0]);
      EXPECT_EQ(m.wallet2, wallet[1]);
      EXPECT_EQ(m.wallet3, wallet[2]);
      EXPECT_EQ(m.walletPremium, wallet[3]);
      EXPECT_EQ(m.extraAmount1 + m.extraAmount2 + m.extraAmount3, 0) << "a lobby battle pays no loot";
    }
    EXPECT_EQ(StageStates(), after);
  }
  // A second win of a stage whose reward waits leaves it waiting.
  LobbyBattleReportRequest again(nullptr);
  Fill(again, 3, 1, 2);
  ASSERT_EQ(Exchange(again), 0);
  EXPECT_EQ(StageStates(), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(server_.wallet(), wallet);
}

TEST_F(LocalLobbyTest, AReportOfAnotherShapeIsRefusedAndChangesNothing) {
  const auto refused = [this](const std::string& what, std::optional<JsonData> params) {
    SCOPED_TRACE(what);
    LobbyBattleReportRequest m(nullptr);
    EXPECT_EQ(Exchange(m, std::move(params)), game::FakeGameServer::StageMode::kRefused);
  };
  const auto with = [](int32_t phase, int32_t stage, std::string_view drop = {}) {
    LobbyBattleReportRequest m(nullptr);
    Fill(m, phase, 1, stage);
    JsonData params = *m.GetParams();
    if (!drop.empty()) params.Get<JsonObject>().erase(drop);
    return params;
  };
  refused("phase 0", with(0, 1));
  refused("phase 4", with(4, 1));
  refused("stage 0", with(3, 0));
  refused("stage 3 of 2", with(3, 3));
  refused("no outcome", with(3, 1, K::kOutcome));
  refused("no stage", with(3, 1, K::kLobbyStageNumber));
  refused("no parameters", JsonData());
  EXPECT_EQ(StageStates(), (std::vector<int32_t>{0, 0}));
}

TEST_F(LocalLobbyTest, ASetUpPutsTheLobbyBackAsItWas) {
  game::FakeGameServer::Lobby* lobby = server_.lobbyForSetup();
  ASSERT_NE(lobby, nullptr);
  const game::FakeGameServer::Lobby::State before = lobby->state();
  LobbyBattleReportRequest won(nullptr);
  Fill(won, 3, 1, 1);
  ASSERT_EQ(Exchange(won), 0);
  ASSERT_EQ(StageStates(), (std::vector<int32_t>{1, 0}));
  lobby->SetState(before);
  EXPECT_EQ(StageStates(), (std::vector<int32_t>{0, 0}));
}

}  // namespace
}  // namespace localserver

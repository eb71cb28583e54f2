// The timed store's part of the board's state asked for the screens,
// against the fake game server: its countdown asks again only when it ran
// out. What the call itself does is CommanderCallTest's.

#include <gtest/gtest.h>

#include "engine/runtime/Time.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiCommander.h"
#include "game/json/JsonCodec.h"
#include "game/models/ConfirmationRequestModel.h"
#include "game/screens/store/TimedListWindow.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using testing::ApiTest;

class TimedListWindowCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    ConfirmationRequestModel::Instance().Reset();
    Register<TimedListWindow>(9104);
    ScriptReply(431001, JsonCodec::Deserialize("{}"));
  }
  void TearDown() override {
    ConfirmationRequestModel::Instance().Reset();
    ApiTest::TearDown();
  }
  static ConfirmationRequestModel& Confirmations() { return ConfirmationRequestModel::Instance(); }
};

TEST_F(TimedListWindowCallTest, TheTimedListsTimerAsksAgainOnlyForACountdownThatRanOut) {
  // The timed store counts the shop list's refresh period.
  TimedListWindow& timed = *OpenWindow<TimedListWindow>();
  struct Case {
    const char* name;
    int32_t seconds;
    float stampAgo;
  };  // each reply leaves the countdown as it is
  const Case cases[] = {
      {"no countdown received yet: the reply starts no second request", 0, 0.0f},
      {"none sent", ConfirmationRequestModel::kNoCountdown, 0.0f},
      {"time left", 100, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Confirmations().offerCSeconds = c.seconds;
    Confirmations().offerCStamp = engine::Time::realtimeSinceStartup() - c.stampAgo;
    const size_t before = server_->CommandsOf(431001).size();
    ServerApi::RequestEntryBoardOnce(true);
    Exchange();
    EXPECT_EQ(server_->CommandsOf(431001).size() - before, 1u);
    EXPECT_TRUE(net().commands().empty()) << "the window's step asked nothing more";
  }
  // A countdown that ran out asks again, with the screens to be refreshed.
  Confirmations().offerCSeconds = 5;
  Confirmations().offerCStamp = engine::Time::realtimeSinceStartup() - 10.0f;
  timed.UpdateEntryCountdown();
  ASSERT_FALSE(net().commands().empty());
  EXPECT_EQ(net().commands().back()->command, 431001);
  EXPECT_TRUE(ServerApi::CommanderCalls().confirmationsPending);
}

}  // namespace
}  // namespace game

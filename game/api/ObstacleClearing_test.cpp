// Clearing an obstacle off the base against the fake game server: the start,
// the finish once its time ran out and the premium finish, with the gains
// the replies pay out.

#include <gtest/gtest.h>

#include "engine/runtime/WallClock.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/base/BuildingCalls.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/PlayerProfile.h"
#include "game/base/ClearableObstacle.h"
#include "game/core/ClientSession.h"
#include "game/core/GameClock.h"
#include "game/json/JsonCodec.h"
#include "game/models/PlayerData.h"
#include "game/base/BaseView.h"
#include "game/base/WorldLabelManager.h"

namespace game {
namespace {

using testing::ApiTest;
using Amounts = WalletAmounts;

// These tests drive one obstacle under a wall clock fixed at this instant, so clearing time passes
// only when a test advances it. The fixture gives each test an idle obstacle with id 77, a
// duration of zero, a wallet of 100, 200, 300 and 40 premium, and a fifth amount of 10; the
// expected gains are differences from these. Some checks read the command still waiting in the
// queue, others send it and look at what the server received and how the reply changed the wallet,
// texts and sounds.
constexpr int64_t kNowMs = 1800000000000;

// Amounts travel as decimal strings, with the premium as the fourth wallet entry and the fifth
// amount apart from the wallet.
JsonData RemovalReply(const Amounts& a, int32_t fifth) {
  return JsonObject{{"res1", std::to_string(a[0])},
                    {"res2", std::to_string(a[1])},
                    {"res3", std::to_string(a[2])},
                    {"premium", std::to_string(a[3])},
                    {"fifth_amount", std::to_string(fifth)}};
}

class ObstacleClearingTest : public ApiTest {
 protected:
  // The clock is fixed before the obstacle is placed, so a timer started in a test begins exactly
  // at kNowMs.
  void SetUp() override {
    ClientSession::Restart();
    ApiTest::SetUp();
    engine::WallClock::SetFixedUtcMillis(kNowMs);
    PlaceObstacle();
  }
  void PlaceObstacle() {
    auto record = std::make_shared<MapObjectData>();
    record->id = 77;
    record->typeId = 3;
    record->level = 1;
    record->objectClass = MapObjectData::kClassObstacle;
    record->state = Building::kStateIdle;
    // The cast gives null if the record produces another kind of building; the assertion then
    // leaves before SetDuration would use the pointer.
    obstacle_ = dynamic_cast<ClearableObstacle*>(BaseView::Instance().CreateBuildingObject(record));
    ASSERT_NE(obstacle_, nullptr);
    SetDuration(0);
    SetWallet(100, 200, 300, 40);
    PlayerData::RaiseFifthAmount(10);
  }
  void TearDown() override {
    ClientSession::Restart();
    // Gives real time back, or the fixed instant would carry over into later tests.
    engine::WallClock::Reset();
    ApiTest::TearDown();
  }
  // Replaces the whole level row, so a test that needs a real duration calls this before
  // StartClearing.
  void SetDuration(int32_t seconds) {
    auto row = std::make_shared<BuildingLevelRow>();
    row->level = 1;
    row->durationSeconds = seconds;
    obstacle_->SetCurrentLevelRow(row);
  }
  // Half a second is the batch interval, so commands that are not urgent become due and are sent
  // and answered here.
  void Settle() {
    Advance(0.5f);
    ASSERT_TRUE(Flush());
  }

  ClearableObstacle* obstacle_ = nullptr;
  // A handle that turns false once the obstacle is gone, which the raw pointer cannot tell.
  engine::Ref<ClearableObstacle> ref() const { return engine::Ref<ClearableObstacle>(obstacle_); }
};

TEST_F(ObstacleClearingTest, AClearingOfNoDurationFinishesOnceAMillisecondHasPassed) {
  ASSERT_TRUE(obstacle_->IsIdle());
  obstacle_->StartClearing();
  EXPECT_EQ(obstacle_->GetState(), ClearableObstacle::kStateClearing);
  EXPECT_TRUE(PlayerProfile::Instance().IsInWorkList(*obstacle_));
  EXPECT_EQ(obstacle_->GetTimerStart(), kNowMs);
  ASSERT_EQ(net().commands().size(), 1u);
  EXPECT_EQ(net().commands().back()->command, 140015);

  // With 0 ms elapsed of 0 ms the progress already reads full, but the finish is not sent.
  obstacle_->StepClearing();
  EXPECT_FLOAT_EQ(obstacle_->Progress, 1.0f);
  EXPECT_EQ(net().commands().size(), 1u);  // nothing has passed yet
  // The finish needs more time than the duration, not the same amount: 0 > 0 fails, 1 > 0 holds.
  engine::WallClock::AdvanceMillis(1);
  obstacle_->StepClearing();
  ASSERT_EQ(net().commands().size(), 2u);
  EXPECT_EQ(net().commands().back()->command, 140017);
  EXPECT_TRUE(obstacle_->IsFinishing());
  EXPECT_TRUE(obstacle_->IsPending());
  EXPECT_FALSE(PlayerProfile::Instance().IsInWorkList(*obstacle_));
  // Later steps keep it finished and send nothing more; the premium finish
  // is refused.
  engine::WallClock::AdvanceMillis(5000);
  obstacle_->StepClearing();
  EXPECT_EQ(obstacle_->RemainingSeconds, 0);
  EXPECT_FLOAT_EQ(obstacle_->Progress, 1.0f);
  EXPECT_FALSE(ServerApi::FinishTimedRemovalNow(*obstacle_, 5));
  EXPECT_EQ(net().commands().size(), 2u);
}

TEST_F(ObstacleClearingTest, ProgressIsTheFloatFractionOfTheDuration) {
  SetDuration(10);
  obstacle_->StartClearing();
  engine::WallClock::AdvanceMillis(2500);
  obstacle_->StepClearing();
  // 7.5 s are left of 10, and the half second counts up to 8; the progress is 2500 / 10000.
  EXPECT_EQ(obstacle_->RemainingSeconds, 8);
  EXPECT_FLOAT_EQ(obstacle_->Progress, 0.25f);
  engine::WallClock::AdvanceMillis(7500);
  obstacle_->StepClearing();  // exactly the duration: not yet over
  EXPECT_EQ(net().commands().size(), 1u);
  EXPECT_FLOAT_EQ(obstacle_->Progress, 1.0f);
}

TEST_F(ObstacleClearingTest, TheIndicatorRefreshesEveryEleventhStep) {
  // Setting the state directly leaves out StartClearing, as only the step counter matters here.
  obstacle_->SetState(ClearableObstacle::kStateClearing);
  for (int i = 0; i < 10; ++i) obstacle_->StepIndicator();
  EXPECT_FALSE(obstacle_->workIndicatorShown());
  obstacle_->StepIndicator();
  EXPECT_TRUE(obstacle_->workIndicatorShown());
  EXPECT_EQ(obstacle_->IndicatorCounter, 0);
}

TEST_F(ObstacleClearingTest, TheFinishRepliesPayOutTheGains) {
  // Gains are measured from 40 premium and a fifth amount of 10. In the second case 45 - 40 shows
  // "+5" at once and 12 - 10 shows "2" after 0.5 s; a gain of the fifth amount alone has no delay.
  const struct {
    const char* name;
    Amounts server;
    int32_t fifth;
    std::vector<FloatingTextRequest> texts;  // kind, text, delay
    std::vector<int32_t> sounds;
    Amounts walletAfter;
    int32_t fifthAfter;
  } cases[] = {
      {"only the second gain: one text at once, sound 89",
       {100, 200, 300, 40}, 13, {{4, "3", 0, 0, 0, 0.0f}}, {89}, {100, 200, 300, 40}, 13},
      {"both gains: the second half a second later",
       {100, 200, 300, 45}, 12, {{5, "+5", 0, 0, 0, 0.0f}, {4, "2", 0, 0, 0, 0.5f}}, {88, 89}, {100, 200, 300, 45}, 12},
      {"a lower premium is taken, a lower fifth amount never",
       {100, 200, 300, 30}, 4, {}, {}, {100, 200, 300, 30}, 10},
      {"other resources: the server's, resource 3 kept",
       {90, 250, 999, 41}, 11, {{5, "+1", 0, 0, 0, 0.0f}, {4, "1", 0, 0, 0, 0.5f}}, {88, 89}, {90, 250, 300, 41}, 11},
      {"other resources and a lower fifth amount: the fifth amount is never lowered",
       {90, 250, 999, 41}, 4, {{5, "+1", 0, 0, 0, 0.0f}}, {88}, {90, 250, 300, 41}, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before ended with its obstacle removed and its amounts changed, so each case starts
    // over. The counts below are taken after that, and the checks look only at what this case
    // adds.
    RestartSession();
    const size_t sentBefore = server_->CommandsOf(140017).size();
    const size_t textsBefore = Texts().size();
    const size_t soundsBefore = Sounds().size();
    server_->SetReply(140017, [&](const FakeGameServer::Command&) {
      return FakeGameServer::Element(0, RemovalReply(c.server, c.fifth));
    });
    // Taken while the obstacle still exists, so its removal can be checked without touching the
    // old pointer.
    auto held = ref();
    ServerApi::ReportTimedRemovalDone(*obstacle_);
    Settle();
    EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(140017).at(sentBefore).params), R"({"building_id":77})");
    ASSERT_EQ(Texts().size() - textsBefore, c.texts.size());
    for (size_t i = 0; i < c.texts.size(); ++i) {
      const FloatingTextRequest& shown = Texts()[textsBefore + i];
      EXPECT_EQ(shown.kind, c.texts[i].kind);
      EXPECT_EQ(shown.text, c.texts[i].text);
      EXPECT_FLOAT_EQ(shown.delay, c.texts[i].delay);
    }
    EXPECT_EQ(std::vector<int32_t>(Sounds().begin() + static_cast<std::ptrdiff_t>(soundsBefore), Sounds().end()),
              c.sounds);
    EXPECT_EQ(Wallet(), c.walletAfter);
    EXPECT_EQ(PlayerData::GetFifthAmount(), c.fifthAfter);
    Step(0.0f);
    EXPECT_FALSE(held);  // taken off the base
  }
}

TEST_F(ObstacleClearingTest, APremiumFinishSendsTheOfferAndComparesWithItPaid) {
  server_->SetReply(140018, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, RemovalReply({100, 200, 300, 25}, 10));
  });
  // The obstacle is marked pending as soon as the offer is queued, before any reply.
  ASSERT_TRUE(ServerApi::FinishTimedRemovalNow(*obstacle_, 15));
  EXPECT_TRUE(obstacle_->IsPending());
  Settle();
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(140018).at(0).params), R"({"building_id":77,"premium":15})");
  // 25 against 40 - 15: no gain to show, nothing to correct.
  EXPECT_TRUE(Texts().empty());
  // A reply that agrees with the expected amount leaves the wallet untouched, so the premium still
  // reads 40, not 25.
  EXPECT_EQ(Wallet(), (Amounts{100, 200, 300, 40}));
}

TEST_F(ObstacleClearingTest, AReplyWithoutTheFifthAmountIsRefusedAndTheMarkGoes) {
  server_->SetReply(140017, [](const FakeGameServer::Command&) {
    JsonData reply = RemovalReply({100, 200, 300, 40}, 0);
    // Starting from a complete reply leaves the absent key as the only reason for the refusal.
    reply.Get<JsonObject>().erase("fifth_amount");
    return FakeGameServer::Element(0, reply);
  });
  ServerApi::ReportTimedRemovalDone(*obstacle_);
  // Kept before sending, because the result is read from the message after it was dropped.
  auto message = net().commands().back();
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(message->dropped);
  EXPECT_EQ(message->resultCode, 401);
  EXPECT_FALSE(obstacle_->IsPending());
  EXPECT_TRUE(Texts().empty());
}

TEST_F(ObstacleClearingTest, TheStartsWalletReplyCorrectsTheWallet) {
  server_->SetReply(140015, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{"res1", "1"}, {"res2", "2"}, {"res3", "3"}, {"premium", "4"}});
  });
  obstacle_->StartClearing();
  Settle();
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(140015).at(0).params), R"({"building_id":77})");
  // Unlike the removal replies, which keep resource 3 at 300, the start's reply replaces all four
  // amounts.
  EXPECT_EQ(Wallet(), (Amounts{1, 2, 3, 4}));
}

}  // namespace
}  // namespace game

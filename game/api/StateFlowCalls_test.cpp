// The visitor reward cycle against the fake game server: the status, reward,
// rewarded-content and dismissal commands through the real transport, and
// the cycle's states around them, with the refused replies that must not
// stall it.

#include <gtest/gtest.h>

#include <atomic>

#include "engine/runtime/WallClock.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/HangarBuilding.h"
#include "game/core/ClientSession.h"
#include "game/platform/ClientSettings.h"
#include "game/core/GameClock.h"
#include "game/models/StateFlowMachine.h"
#include "game/json/JsonCodec.h"
#include "game/models/DailyUsageModel.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using testing::ApiTest;
using Fault = FakeGameServer::Fault;

// Steps StateFlowMachine's visitor cycle against scripted replies and checks its state, refresh
// counts and reward set on the way. Update sends requests and changes state; the replies fill the
// machine and lower PendingReplies, and a later Update moves on once none is outstanding. The wall
// clock is fixed at this number of seconds, so visit times are written as offsets from it. The
// machine is a singleton, so the fixture clears its cycle, reward sets and refresh counts before
// each test.
constexpr int64_t kNow = 1800000000;

class StateFlowCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    ApiTest::SetUp();
    // kNow is in seconds and the clock takes milliseconds, hence the factor of 1000.
    engine::WallClock::SetFixedUtcMillis(kNow * 1000);
    // The cast gives null if the created object is not a hangar, and the assertion then stops the
    // test before building_ is used.
    building_ = dynamic_cast<HangarBuilding*>(AddBuilding(50, HangarBuilding::kTypeId, 1));
    ASSERT_NE(building_, nullptr);
    // The tests step the cycle themselves, not the hangar's every frame.
    building_->SetEnabled(false);
    Machine().Reset();
    Machine().ResetCycle();
    Machine().CurrentRewardSet.reset();
    Machine().LastRewardSet.reset();
    Machine().FreeRefreshesLeft = 0;
    Machine().PaidRefreshesLeft = 0;
  }
  void TearDown() override {
    Machine().ResetCycle();
    Machine().Reset();
    engine::WallClock::Reset();
    ClientSession::Restart();
    ApiTest::TearDown();
  }

  static StateFlowMachine& Machine() { return StateFlowMachine::Instance(); }

  // Scripts command 230001. The machine takes the paid count as it is but works out the free
  // refreshes as total minus used: 5 and 1 leave 4, 3 and 3 leave 0.
  void Status(int64_t nextVisit, int32_t paid, int32_t total, int32_t used) {
    server_->SetReply(230001, [=](const FakeGameServer::Command&) {
      return FakeGameServer::Element(0, JsonObject{{"flow_value1", std::to_string(nextVisit)},
                                                   {"flow_value2", std::to_string(paid)},
                                                   {"total_count", std::to_string(total)},
                                                   {"used_count", std::to_string(used)}});
    });
  }
  // Scripts command 230002. Status 0 lets the rewards be stored as LastRewardSet; with -1 they are
  // ignored and a message box appears instead.
  void Reward(int32_t status, JsonList rewards) {
    server_->SetReply(230002, [=](const FakeGameServer::Command&) {
      return FakeGameServer::Element(0, JsonObject{{"status", status}, {"rewards", rewards}});
    });
  }
  // Scripts command 230003, the answer to a dismissal. The next visit time counts only with result
  // "1"; with "0" the machine keeps the time it had.
  void Poll(const char* result, int64_t next) {
    server_->SetReply(230003, [=](const FakeGameServer::Command&) {
      return FakeGameServer::Element(0, JsonObject{{"status", result}, {"time", std::to_string(next)}});
    });
  }
  // One cycle step after the transport settled.
  void StepCycle() {
    Advance(0.5f);
    ASSERT_TRUE(Flush());
    // Comes after the flush because the replies must have lowered PendingReplies first; only then
    // can this step leave a state that waits for them.
    Machine().Update();
  }

  HangarBuilding* building_ = nullptr;
};

TEST_F(StateFlowCallTest, AVisitWhoseTimeHasComeThenItsDismissal) {
  Status(kNow - 5, 2, 5, 1);
  Reward(0, JsonList{JsonObject{{"reward_id", "gold"}, {"amount", 40}, {"reward_grade", 3}},
                     JsonObject{{"reward_id", 12}, {"amount", "7"}, {"reward_count", 2}}});
  Machine().Update();  // 0 -> 1: both requests go
  EXPECT_EQ(Machine().GetCurrentState(), StateFlowMachine::kStateAsking);
  EXPECT_EQ(Machine().PendingReplies, 2);
  StepCycle();
  EXPECT_EQ(Machine().PendingReplies, 0);
  EXPECT_EQ(Machine().GetCurrentState(), StateFlowMachine::kStateVisitorPresent);
  EXPECT_EQ(Machine().NextVisitTime, kNow - 5);
  EXPECT_EQ(Machine().PaidRefreshesLeft, 2);
  // Five in total less one used; the allowance below keeps the full five.
  EXPECT_EQ(Machine().FreeRefreshesLeft, 4);
  EXPECT_EQ(Machine().FreeRefreshAllowance, 5);
  ASSERT_TRUE(Machine().LastRewardSet);
  // Count is read from amount, whether it comes as a number or as text, and the numeric id 12
  // becomes the key "12". The entry with reward_count 2 ends up with Kind 2, the one without it
  // with Kind 1. The grade 3 given on the first entry becomes the grade of the whole set.
  const RewardSet& set = *Machine().LastRewardSet;
  ASSERT_EQ(set.Entries.size(), 2u);
  EXPECT_EQ(set.Entries[0].Key, "gold");
  EXPECT_EQ(set.Entries[0].Count, 40);
  EXPECT_EQ(set.Entries[0].Kind, 1);
  EXPECT_EQ(set.Entries[1].Key, "12");
  EXPECT_EQ(set.Entries[1].Count, 7);
  EXPECT_EQ(set.Entries[1].Kind, 2);
  EXPECT_EQ(set.Grade, 3);
  EXPECT_FALSE(set.AlreadyWaiting);
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(230002).at(0).params), R"({"premium":"0"})");
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(230001).at(0).params), "{}");

  Poll("1", kNow + 3600);
  Machine().DismissVisitor();
  EXPECT_EQ(Machine().GetCurrentState(), StateFlowMachine::kStateDismissed);
  // The permission is withdrawn while the dismissal is on its way and comes back with the reply,
  // so a second dismissal cannot overlap the first.
  EXPECT_FALSE(ServerApi::ModelCalls().visitorDismissAllowed);
  StepCycle();
  EXPECT_TRUE(ServerApi::ModelCalls().visitorDismissAllowed);
  EXPECT_EQ(Machine().NextVisitTime, kNow + 3600);
  EXPECT_EQ(Machine().GetCurrentState(), StateFlowMachine::kStateWaiting);
  EXPECT_EQ(Machine().GetSecondsUntilNextVisit(), 3600);
}

TEST_F(StateFlowCallTest, AFutureVisitWaitsAndTheHangarStepsTheCycleOnlyWhileIdle) {
  Status(kNow + 60, 0, 3, 3);
  Reward(0, JsonList{});
  // In any state but idle the hangar's update must leave the cycle alone, so the machine is still
  // at its start after the call below. Once the hangar is idle, the same call sends the first
  // requests.
  building_->SetState(1);  // being upgraded
  building_->UpdateEntityState();
  EXPECT_EQ(Machine().GetCurrentState(), StateFlowMachine::kStateStart);
  building_->SetState(Building::kStateIdle);
  building_->UpdateEntityState();
  StepCycle();
  EXPECT_EQ(Machine().GetCurrentState(), StateFlowMachine::kStateWaiting);
  EXPECT_EQ(Machine().FreeRefreshesLeft, 0);

  // The visit lies 60 seconds ahead; 61 seconds take the clock just past it.
  engine::WallClock::AdvanceMillis(61000);
  Machine().Update();  // the time has come: the reward is asked for
  EXPECT_EQ(Machine().GetCurrentState(), StateFlowMachine::kStateAwaitingReward);
  StepCycle();
  EXPECT_EQ(Machine().GetCurrentState(), StateFlowMachine::kStateVisitorPresent);
  // The reward was asked for once together with the status at the start and again when the visit
  // time came.
  EXPECT_EQ(server_->CommandsOf(230002).size(), 2u);
}

TEST_F(StateFlowCallTest, RefusedRepliesStillEndTheWait) {
  // A refused reward (-1) shows the box and no set is stored, but the cycle
  // moves on; a dismissal the server does not accept gives the permission
  // back and lets the cycle wait for the next visit.
  Status(kNow + 60, 1, 0, 0);
  Reward(-1, JsonList{JsonObject{{"reward_id", "gold"}, {"amount", 1}}});
  Machine().Update();
  StepCycle();
  EXPECT_EQ(Machine().PendingReplies, 0);
  EXPECT_FALSE(Machine().LastRewardSet);
  EXPECT_EQ(Machine().GetCurrentState(), StateFlowMachine::kStateWaiting);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, "#3");

  Poll("0", kNow + 999);
  Machine().DismissVisitor();
  StepCycle();
  EXPECT_TRUE(ServerApi::ModelCalls().visitorDismissAllowed);
  EXPECT_EQ(Machine().PendingReplies, 0);
  EXPECT_EQ(Machine().NextVisitTime, kNow + 60);  // a refusal brings no new time
  EXPECT_EQ(Machine().GetCurrentState(), StateFlowMachine::kStateWaiting);
  // The next dismissal is sent again.
  Machine().DismissVisitor();
  // One queued command shows that the refused dismissal gave the permission back; had it been
  // kept, nothing would have been sent.
  EXPECT_EQ(net().commands().size(), 1u);
}

TEST_F(StateFlowCallTest, OneStatusRequestAtATimeAndADroppedOneFreesTheNext) {
  // The first call sets stateFlowStatusPending, and the second finds it set and sends nothing.
  ServerApi::RequestStateFlowStatus();
  ServerApi::RequestStateFlowStatus();
  EXPECT_EQ(net().commands().size(), 1u);
  EXPECT_TRUE(ServerApi::ModelCalls().stateFlowStatusPending);

  // Four failing batches in a row are enough for the transport to give up on the command and show
  // the error box.
  server_->InjectFault(Fault::Http500, 4, FakeGameServer::Target::Batch);
  // The request was made directly and not by the machine, so the outstanding reply is entered by
  // hand. Dropping the command has to take it off again, or the cycle would wait forever.
  Machine().PendingReplies = 1;
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_FALSE(ServerApi::ModelCalls().stateFlowStatusPending);
  EXPECT_EQ(Machine().PendingReplies, 0);
}

TEST_F(StateFlowCallTest, ARefusedRewardOrDismissalCommandStillEndsTheWait) {
  const int32_t commands[] = {230002, 230003};
  for (int32_t command : commands) {
    SCOPED_TRACE(command);
    net().Reset();
    server_->SetReply(command, [](const FakeGameServer::Command&) { return FakeGameServer::Element(1023001); });
    Machine().PendingReplies = 0;
    if (command == 230002) {
      ServerApi::SendStateFlowClaim(0);
    } else {
      ServerApi::PollStateFlow();
    }
    // Set after the call, so that exactly one reply is outstanding whatever the call itself did to
    // the counter.
    Machine().PendingReplies = 1;
    auto message = net().commands().back();
    Advance(0.5f);
    ASSERT_TRUE(RunUntilErrorBox());
    EXPECT_TRUE(message->dropped);
    EXPECT_EQ(message->resultCode, 1023001);
    EXPECT_EQ(Machine().PendingReplies, 0);
    EXPECT_TRUE(ServerApi::ModelCalls().visitorDismissAllowed);
    // Answers this round's boxes before the next command is tried.
    for (auto& box : boxes()) box.onButton();
  }
}

TEST_F(StateFlowCallTest, AReplyWithoutTheStatusObjectIsMalformed) {
  // The status reader refuses a payload that is not an object: the command
  // stays unanswered and the transport settles it as unreadable.
  server_->SetReply(230001, [](const FakeGameServer::Command&) { return FakeGameServer::Element(0, JsonList{}); });
  ServerApi::RequestStateFlowStatus();
  auto message = net().commands().back();
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_FALSE(message->answered);
  EXPECT_TRUE(message->dropped);
  // The reply's own result code was 0, so the 401 comes from the client side, where the payload
  // could not be read.
  EXPECT_EQ(message->resultCode, 401);
}

TEST_F(StateFlowCallTest, APaidCallIsUsedUpOnlyWhenItIsSent) {
  Reward(0, JsonList{JsonObject{{"reward_id", "gem"}, {"amount", 1}}});
  ClientSettings::Instance().SetSecondCostPercent(75);
  Machine().PaidRefreshesLeft = 2;
  // One short of the price of 75: the paid refresh must not be used up and no command may be
  // queued.
  SetWallet(0, 0, 0, 74);
  Machine().PayForRefresh();
  EXPECT_EQ(Machine().PaidRefreshesLeft, 2);
  EXPECT_TRUE(net().commands().empty());

  SetWallet(0, 0, 0, 80);
  Machine().PayForRefresh();
  EXPECT_EQ(Machine().PaidRefreshesLeft, 1);
  // The fourth wallet amount pays for the call: 80 less 75 leaves 5. It is taken when the command
  // is queued, before a reply arrives.
  EXPECT_EQ(Wallet()[3], 5);
  EXPECT_EQ(Machine().GetCurrentState(), StateFlowMachine::kStateAwaitingReward);
  StepCycle();
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(230002).at(0).params), R"({"premium":"75"})");
  EXPECT_EQ(Machine().GetCurrentState(), StateFlowMachine::kStateVisitorPresent);
}

TEST_F(StateFlowCallTest, ARewardedCallUsesUpAFreeCallWhenItsReplyArrives) {
  server_->SetReply(440001, [](const FakeGameServer::Command&) {
    // Unlike the -1 of a refused reward, -4 still stores a set, marked as already waiting. The
    // reply names no grade, and the set gets grade 1.
    return FakeGameServer::Element(0, JsonObject{{"status", "-4"}});
  });
  Machine().FreeRefreshesLeft = 3;
  DailyUsageModel::Instance().OnFlowAction();  // the rewarded content was watched
  EXPECT_EQ(Machine().PendingReplies, 1);
  StepCycle();
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(440001).at(0).params), R"({"premium":"0"})");
  EXPECT_EQ(Machine().FreeRefreshesLeft, 2);
  ASSERT_TRUE(Machine().LastRewardSet);
  EXPECT_TRUE(Machine().LastRewardSet->AlreadyWaiting);
  EXPECT_EQ(Machine().LastRewardSet->Grade, 1);
  EXPECT_EQ(Machine().GetCurrentState(), StateFlowMachine::kStateVisitorPresent);
}

}  // namespace
}  // namespace game

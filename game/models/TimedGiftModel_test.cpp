// The timed gift watcher: one status request, the check on every 22nd poll
// once the state is in, and when the next gift turns ready.

#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/models/TimedGiftModel.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/runtime/WallClock.h"
#include "game/base/SoundPlayer.h"
#include "game/data/DataTestFixture_test.h"
#include "game/models/SceneRefs.h"
#include "game/net/NetworkManager.h"
#include "game/net/messages/service/ServiceStatusRequest.h"
#include "game/models/PlayerData.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int64_t kNow = 1'800'000'000'000;

class TimedGiftModelTest : public DataTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    DataTest::SetUp();
    engine::WallClock::SetFixedUtcMillis(kNow);
    StartSession();
    // Three gifts; the second and third wait an hour.
    WriteTable(std::string(ResourceNames::kTimedGiftTable), {{"1", "0"}, {"2", "3600"}, {"3", "3600"}});
  }
  void TearDown() override {
    ClientSession::Restart();
    engine::WallClock::Reset();
    DataTest::TearDown();
  }

  // What a session of this fixture starts with: the development output the
  // data fixture turns on and the scene's sound player.
  static void StartSession() {
    DebugLog::SetEnabled(true);
    SceneRefs::soundPlayer = engine::GameObject::Create("Scene")->AddComponent<SoundPlayer>();
  }
  // The state as a reply brings it: gifts claimed, the wait counting from
  // agoSeconds before now.
  static void Reply(int32_t claimed, int64_t agoSeconds) {
    ServiceStatusRequest reply(nullptr);
    reply.count = claimed;
    reply.secondTime = kNow - agoSeconds * 1000;
    TimedGiftModel::Instance().OnStatusReply(reply);
  }
  // Polls up to the first check (the 22nd after the reply).
  static void PollToCheck() {
    for (int i = 0; i < TimedGiftModel::kPollsPerCheck + 2; ++i) TimedGiftModel::Instance().Poll();
  }
};

TEST_F(TimedGiftModelTest, TheFirstPollAsksOnceAndTheReplyStoresTheChain) {
  TimedGiftModel& model = TimedGiftModel::Instance();
  model.Poll();
  model.Poll();
  ASSERT_EQ(NetworkManager::Instance().commands().size(), 1u);
  EXPECT_EQ(NetworkManager::Instance().commands()[0]->command, 240001);
  EXPECT_TRUE(model.statusRequested);
  ServiceStatusRequest reply(nullptr);
  reply.code = 4;
  reply.flag = true;
  reply.count = 2;
  reply.secondTime = 5000;
  reply.endTime = 9000;
  model.OnStatusReply(reply);
  const PlayerData::TimedGift& gift = PlayerData::GetTimedGift();
  EXPECT_EQ(gift.statusCode, 4);
  EXPECT_TRUE(gift.active);
  EXPECT_EQ(gift.claimedCount, 2);
  EXPECT_EQ(gift.timerStart, 5000);
  EXPECT_EQ(gift.endTime, 9000);
  EXPECT_TRUE(model.statusReceived);
}

TEST_F(TimedGiftModelTest, TheNextGiftTurnsReadyOnTheFirstCheckAfterItsWait) {
  struct Case {
    const char* name;
    int32_t claimed;
    int64_t agoSeconds;
    bool ready;
  } cases[] = {
      {"none claimed: the first gift needs no watcher", 0, 100000, false},
      {"the third gift's wait has passed", 2, 3600, true},
      {"one second short", 2, 3599, false},
      {"the whole chain claimed", 3, 100000, false},
  };
  for (const Case& c : cases) {
    ClientSession::Restart();
    StartSession();
    TimedGiftModel& model = TimedGiftModel::Instance();
    model.statusRequested = true;
    Reply(c.claimed, c.agoSeconds);
    // 21 polls after the reply check nothing, the 22nd does.
    for (int i = 0; i < TimedGiftModel::kPollsPerCheck + 1; ++i) model.Poll();
    EXPECT_FALSE(model.giftReady) << c.name;
    model.Poll();
    EXPECT_EQ(model.giftReady, c.ready) << c.name;
    EXPECT_EQ(SceneRefs::soundPlayer->played(), c.ready ? std::vector<int32_t>{123} : std::vector<int32_t>{})
        << c.name;
    if (!c.ready) continue;
    // Ready stops the watcher; once the window clears it, the next poll asks again.
    EXPECT_FALSE(model.statusReceived);
    EXPECT_FALSE(model.statusRequested);
    PollToCheck();
    EXPECT_EQ(SceneRefs::soundPlayer->played().size(), 1u) << c.name;
    EXPECT_TRUE(NetworkManager::Instance().commands().empty()) << c.name;
    model.giftReady = false;
    model.Poll();
    EXPECT_EQ(NetworkManager::Instance().commands().size(), 1u) << c.name;
  }
}

}  // namespace
}  // namespace game

// The local server's buffs and notice as the client reads them: the buff
// list with its tasks and points, task claims only when done and once,
// refreshes up to three, milestones only once reached (at the game
// constants' points) and claimed once, and the notice.

#include "tools/localserver/LocalFeaturesA.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/json/JsonCodec.h"
#include "game/net/messages/buffs/MilestoneChestClaimRequest.h"
#include "game/net/messages/buffs/MilestoneChestOpenRequest.h"
#include "game/net/messages/store/NoticeRequest.h"
#include "game/net/messages/buffs/TaskPointsClaimRequest.h"
#include "game/net/messages/buffs/TimedBuffListRequest.h"
#include "game/net/messages/buffs/BuffListRequest.h"

namespace localserver {
namespace {

using game::JsonCodec;
using game::JsonData;

constexpr int64_t kNow = 1'900'000'000;

// The reply element's data read by the client's message.
template <class M>
std::unique_ptr<M> Read(const JsonData& element) {
  auto message = std::make_unique<M>(nullptr);
  const game::JsonObject* e = element.If<game::JsonObject>();
  EXPECT_NE(e, nullptr);
  const JsonData* data = e != nullptr ? e->find("data") : nullptr;
  EXPECT_TRUE(message->ReadReply(data));
  return message;
}

TEST(LocalFeaturesATest, TheDemoBuffsAndTasksReadAndClaimsFollowTheRules) {
  LocalFeaturesA features(LOCALSERVER_TEST_CONTENT_DIR, [] { return kNow; });
  const auto list = Read<game::TimedBuffListRequest>(features.Reply(350001, JsonData()));
  EXPECT_EQ(list->firstNumber, 35);
  ASSERT_EQ(list->tasks.size(), 3u);
  ASSERT_EQ(list->buffs.size(), 4u);
  EXPECT_EQ(list->buffs[0].startTime, kNow - 3600);
  EXPECT_EQ(list->buffs[0].extraValue, 15);

  struct Case {
    const char* name;
    const char* params;
    int32_t total;
  } claims[] = {
      {"task 2 not done", R"({"id":2})", -1},
      {"task 1 done", R"({"id":1})", 45},
      {"task 1 again", R"({"id":1})", -1},
  };
  for (const Case& c : claims) {
    SCOPED_TRACE(c.name);
    const auto reply = Read<game::TaskPointsClaimRequest>(features.Reply(350005, JsonCodec::Deserialize(c.params)));
    EXPECT_EQ(reply->pointTotal, c.total);
  }

  for (int32_t used = 1; used <= 4; ++used) {
    SCOPED_TRACE(used);
    const auto reply = Read<game::BuffListRequest>(features.Reply(350006, JsonCodec::Deserialize(R"({"buff_entry":2})")));
    EXPECT_EQ(reply->listState.value_or(-1), std::min(used, 3)) << "three refreshes a day";
  }

  // The milestones need the game constants' points, as the client reads
  // them: 45 reach none.
  const auto open = [&features](int32_t step) {
    const std::string params = R"({"step":)" + std::to_string(step) + "}";
    return !Read<game::MilestoneChestOpenRequest>(features.Reply(350004, JsonCodec::Deserialize(params)))->rewards.empty();
  };
  ASSERT_EQ(features.MilestoneThreshold(1), 100);
  EXPECT_EQ(features.MilestoneThreshold(3), 800);
  EXPECT_FALSE(open(1));
  // Staged at the first threshold: that milestone alone opens until its
  // confirm claims it; put back, it is unclaimed and the points are back.
  EXPECT_EQ(features.SetPointsForSetup(100), 45);
  for (const auto& [step, opens] : {std::pair{1, true}, {2, false}, {3, false}}) {
    SCOPED_TRACE(step);
    EXPECT_EQ(open(step), opens);
  }
  const auto track = [&features] { return Read<game::TimedBuffListRequest>(features.Reply(350001, JsonData())); };
  Read<game::MilestoneChestClaimRequest>(features.Reply(350003, JsonCodec::Deserialize(R"({"step":1})")));
  EXPECT_EQ(track()->buffIds, (std::vector<int32_t>{1, 0, 0}));
  EXPECT_FALSE(open(1)) << "claimed once";
  EXPECT_TRUE(features.SetMilestoneClaimedForSetup(1, false));
  EXPECT_FALSE(features.SetMilestoneClaimedForSetup(4, true)) << "no fourth milestone";
  EXPECT_EQ(features.SetPointsForSetup(45), 100);
  EXPECT_EQ(track()->buffIds, (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(track()->firstNumber, 45);

  const auto notice = Read<game::NoticeRequest>(features.Reply(270003, JsonData()));
  EXPECT_EQ(notice->noticeId, 3);
  EXPECT_EQ(notice->title, "Spring update");
}

}  // namespace
}  // namespace localserver

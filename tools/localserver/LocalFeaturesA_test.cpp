// The local server's buffs and notice as the client reads them: the buff
// list with its tasks and points, task claims only when done and once,
// refreshes up to three, milestones only once reached, and the notice.

#include "tools/localserver/LocalFeaturesA.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/json/JsonCodec.h"
#include "game/net/messages/MilestoneChestOpenRequest.h"
#include "game/net/messages/NoticeRequest.h"
#include "game/net/messages/TaskPointsClaimRequest.h"
#include "game/net/messages/TimedBuffListRequest.h"
#include "game/net/messages/BuffListRequest.h"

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

  // 45 points reach the first milestone only.
  for (const auto& [step, open] : {std::pair{1, true}, {2, false}, {3, false}}) {
    SCOPED_TRACE(step);
    const std::string params = R"({"step":)" + std::to_string(step) + "}";
    const auto reply = Read<game::MilestoneChestOpenRequest>(features.Reply(350004, JsonCodec::Deserialize(params)));
    EXPECT_EQ(reply->rewards.empty(), !open);
  }

  const auto notice = Read<game::NoticeRequest>(features.Reply(270003, JsonData()));
  EXPECT_EQ(notice->noticeId, 3);
  EXPECT_EQ(notice->title, "Spring update");
}

}  // namespace
}  // namespace localserver

// The local server's clan event: its state for a player in a clan (ranked
// among the clan's members), the task actions of phase 1 with their
// cooldown and what a finished task gains, told once, and the claim of
// phase 2 with its refusals.

#include "tools/localserver/LocalMetaEvent.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/json/JsonCodec.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "tools/localserver/LocalClan.h"

namespace localserver {
namespace {

namespace fs = std::filesystem;
using game::JsonCodec;

constexpr const char* kPlayer = "player-1";

// Drops the element's envelope and gives the data as text; "?" stands for missing data, so an
// exact comparison fails instead of following a null pointer.
std::string Payload(const game::JsonData& element) {
  const game::JsonObject* object = element.If<game::JsonObject>();
  const game::JsonData* data = object != nullptr ? object->find(game::ProtocolKeys::kData) : nullptr;
  return data != nullptr ? JsonCodec::Serialize(*data) : "?";
}

// The parameters of a task action; the number is the task's place in the list, from 1.
game::JsonData Task(int32_t number) {
  return JsonCodec::Deserialize(R"({"meta_entry_id":)" + std::to_string(number) + "}");
}

class LocalMetaEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes running side by side out of each other's
    // files.
    dir_ = fs::temp_directory_path() / ("local_meta_event_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // An event file of its own beside the demo clans.
  std::string Write(const std::string& json) {
    // The temporary stream closes at the end of this statement, so the text is on disk before an
    // event reads it. A second call replaces the file.
    std::ofstream(dir_ / LocalMetaEvent::kFile) << json;
    return dir_.string();
  }
  // The ASSERT leaves only this helper on failure; the calling test goes on.
  void Join() {
    ASSERT_EQ(Payload(clans_.Join(JsonCodec::Deserialize(R"({"clan_id":"101"})"), kPlayer)), R"({"status":"1"})");
  }
  fs::path dir_;
  LocalClan clans_{LOCALSERVER_TEST_CONTENT_DIR};
  // The events' clock reads this member at each call, so a test moves time by adding to it.
  int64_t now_ = 1000;
};

// The demo file is in phase 2, so one event shows the ranking, the closed tasks and the claim. The
// clanless calls come before Join because membership stays for the rest of the test.
TEST_F(LocalMetaEventTest, TheDemoEventRanksTheClanAndGivesItsRewardOnce) {
  LocalMetaEvent event(LOCALSERVER_TEST_CONTENT_DIR, clans_, [this] { return now_; });
  EXPECT_EQ(Payload(event.StateReply(kPlayer)), R"({"status":"-9"})") << "no clan";
  EXPECT_EQ(Payload(event.Claim(kPlayer)), R"({"status":"-9"})");
  Join();
  const std::string state = Payload(event.StateReply(kPlayer));
  EXPECT_NE(state.find(R"("meta_counter1":600,"meta_counter2":2,"meta_counter3":86400,"meta_counter4":0)"),
            std::string::npos)
      << state;
  // By score: Greyfang 120, the player 40, Ashpaw 15.
  const size_t first = state.find("clan-101-a"), second = state.find(kPlayer), third = state.find("clan-101-b");
  EXPECT_TRUE(first < second && second < third) << state;
  EXPECT_NE(state.find(R"("value2":40,"value3":2)"), std::string::npos) << state;
  EXPECT_EQ(state.find("meta_ids"), std::string::npos) << "nothing gained";
  // The first state at 1000 fixed the phase's end at 87400, so 100 seconds later 86300 remain; a
  // countdown restarted by each state would still say 86400.
  now_ += 100;
  EXPECT_NE(Payload(event.StateReply(kPlayer)).find(R"("meta_counter3":86300)"), std::string::npos);

  EXPECT_EQ(Payload(event.TaskAction(Task(2), kPlayer)), R"({"status":"-4"})") << "the tasks are closed";
  EXPECT_EQ(Payload(event.Claim(kPlayer)), R"({"status":0,"meta_text":"4604"})");
  EXPECT_EQ(Payload(event.Claim(kPlayer)), R"({"status":"-7"})");
  EXPECT_TRUE(event.state().claimed);
}

// Task 1 needs two actions and is worth 25: finishing it takes the points from 90 to 115 and the
// score from 5 to 30.
TEST_F(LocalMetaEventTest, TaskActionsWaitOutTheCooldownAndAFinishedTaskIsToldOnce) {
  LocalMetaEvent event(Write(R"({"points":90,"phase":1,"phase_seconds":3600,"cooldown":600,"score":5,
      "claim_threshold":100,"tasks":[{"id":1,"current":0,"target":2,"value":25},{"id":2,"target":5}]})"),
                       clans_, [this] { return now_; });
  Join();
  // Waits add up from one step to the next. The first action at 1000 sets the cooldown's end to
  // 1600; the steps then fall at 1599 (refused), 1600 (no such task), 1600 (accepted, so the
  // refusal before it cost no cooldown) and 2200, where the cooldown is over and only the finished
  // task can explain the refusal.
  struct Step {
    const char* name;
    int64_t wait;
    int32_t task;
    std::string reply;
  } steps[] = {
      {"the first action", 0, 1, R"({"status":0,"meta_value":600})"},
      {"within the cooldown", 599, 1, R"({"status":"-3"})"},
      {"a task the event lacks", 1, 9, R"({"status":"-1"})"},
      {"after the cooldown", 0, 1, R"({"status":0,"meta_value":600})"},
      {"a finished task", 600, 1, R"({"status":"-2"})"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    now_ += s.wait;
    EXPECT_EQ(Payload(event.TaskAction(Task(s.task), kPlayer)), s.reply);
  }
  const std::string gained = Payload(event.StateReply(kPlayer));
  EXPECT_NE(gained.find(R"("meta_counter1":115)"), std::string::npos) << gained;
  EXPECT_NE(gained.find(R"("meta_further":25,"meta_ids":[1])"), std::string::npos) << gained;
  EXPECT_NE(gained.find(R"("progress_value":30)"), std::string::npos) << gained;
  // The state before this one used up the gain, so the amount is 0 and the list of finished tasks
  // is left out altogether.
  const std::string later = Payload(event.StateReply(kPlayer));
  EXPECT_NE(later.find(R"("meta_further":0)"), std::string::npos) << later;
  EXPECT_EQ(later.find("meta_ids"), std::string::npos) << later;
  EXPECT_EQ(Payload(event.Claim(kPlayer)), R"({"status":"-2"})") << "phase 1 has no claim";
}

// The points 99 and 100 stand on either side of the threshold, showing that reaching it exactly is
// enough. The first case has ample points, so only the missing score can refuse it.
TEST_F(LocalMetaEventTest, AClaimNeedsAScoreAndTheSecondLevel) {
  struct Case {
    const char* name;
    int32_t points, score;
    std::string reply;
  } cases[] = {
      {"no score", 600, 0, R"({"status":"-6"})"},
      {"level 1", 99, 10, R"({"status":"-8"})"},
      {"the second level", 100, 10, R"({"status":0,"meta_text":"4602"})"},
  };
  Join();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new event for each case, as a claim made on a shared one would carry over; the clan
    // membership lives in the fixture and needs a single Join.
    LocalMetaEvent event(Write(R"({"phase":2,"claim_threshold":100,"reward_item":"4602","points":)" +
                               std::to_string(c.points) + R"(,"score":)" + std::to_string(c.score) + "}"),
                         clans_, [this] { return now_; });
    EXPECT_EQ(Payload(event.Claim(kPlayer)), c.reply);
  }
}

}  // namespace
}  // namespace localserver

// The timed entry creation (200002) against the fake game server: the
// clamped values it sends and the entry its reply adds.

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiCalls.h"
#include "game/core/ClientSession.h"
#include "game/models/EntryCountModel.h"
#include "game/models/GradedTimedEntry.h"
#include "game/json/JsonCodec.h"
#include "game/models/TimedEntryRegistry.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using testing::ApiTest;

// Restarts the client session on both sides of every test, each time ahead of the base fixture's
// own step. The second test ends by expecting a total of exactly one entry, so nothing may be left
// over from another test.
class TimedEntryCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    ApiTest::SetUp();
  }
  void TearDown() override {
    ClientSession::Restart();
    ApiTest::TearDown();
  }
};

// The first argument goes out as value3, held to 1 through 6, and the second as value1, held to 1
// through 10. So (0, 0) sends 1 and 1, (7, 25) sends kind 6 and level 10, and (3, 4) passes
// unchanged.
TEST_F(TimedEntryCallTest, TheLevelAndKindAreClampedIntoTheirRanges) {
  struct Case {
    int32_t x, y;
    const char* sent;
  };
  const Case cases[] = {
      {0, 0, R"({"entry_kind":"timed","value1":"1","value2":"0","value3":"1"})"},
      {7, 25, R"({"entry_kind":"timed","value1":"10","value2":"0","value3":"6"})"},
      {3, 4, R"({"entry_kind":"timed","value1":"4","value2":"0","value3":"3"})"},
  };
  // An empty list is enough of an answer here, as only the sent parameters matter.
  server_->SetReply(200002, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonData(JsonList{}));
  });
  // All three are queued before a single flush, so the server must receive them in call order for
  // the comparison by index to hold.
  for (const Case& c : cases) ServerApi::CreateTimedEntry(c.x, c.y);
  Advance(0.5f);
  ASSERT_TRUE(Flush());
  const auto sent = server_->CommandsOf(200002);
  // Must stop the test on a mismatch, because the loop below uses the same index for the case
  // table.
  ASSERT_EQ(sent.size(), 3u);
  for (size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(JsonCodec::Serialize(sent[i].params), cases[i].sent) << i;
}

TEST_F(TimedEntryCallTest, TheReplysEntryJoinsTheRegistryAndTheOwnedList) {
  // Two ids are at work: the entry's item_id 9 is its key in the registry, while the result's
  // first, 5, is its key in the count model. Numbers come as text throughout.
  server_->SetReply(200002, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(
        0, JsonObject{{"result", JsonObject{{"first", "5"}, {"id", "9"}, {"entry_kind", "timed"}, {"second", "0"}}},
                      {"entry", JsonObject{{"item_id", "9"},
                                           {"entry_kind", "timed"},
                                           {"value1", "4"},
                                           {"value2", "0"},
                                           {"value3", "3"},
                                           {"status", "1"}}}});
  });
  ServerApi::CreateTimedEntry(3, 4);
  Advance(0.5f);
  ASSERT_TRUE(Flush());
  // The cast gives null both when id 9 is missing and when the entry is of another type, so the
  // assert below covers both.
  const auto* entry = dynamic_cast<const GradedTimedEntry*>(TimedEntryRegistry::Instance().Find(9));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetLevel(), 4);
  EXPECT_EQ(entry->GetKind(), 3);
  EXPECT_NE(EntryCountModel::Instance().GetEntry(5), nullptr);

  // A reply the reader accepts without an entry adds nothing.
  server_->SetReply(200002, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonData(JsonList{}));
  });
  ServerApi::CreateTimedEntry(1, 1);
  Advance(0.5f);
  ASSERT_TRUE(Flush());
  EXPECT_EQ(TimedEntryRegistry::Instance().Find(0), nullptr);
  // Still the one entry from the first reply: the empty answer neither added to the count nor
  // removed anything.
  EXPECT_EQ(EntryCountModel::Instance().GetCount(), 1);
}

}  // namespace
}  // namespace game

// The owned entry list: numbering by group, descending sort key and
// descending timed entry id; unlinked or other entries get no position;
// releasing closes the gap; graded entries' table-free answers.

#include <gtest/gtest.h>

#include "game/core/ClientSession.h"
#include "game/models/EntryCountModel.h"
#include "game/models/GradedTimedEntry.h"
#include "game/models/TimedEntryRegistry.h"
#include "game/models/PlayerData.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// A timed entry with a fixed group and sort key, so the tests decide the order without game
// tables. The constant refund of 5 makes a dismantling visible in the player's currency.
class KeyedEntry : public TimedEntry {
 public:
  KeyedEntry(int32_t id, int32_t type, int32_t group, float key) : TimedEntry(id, type), group_(group), key_(key) {}
  int32_t GetGroup() const override { return group_; }
  float GetSortKey() const override { return key_; }
  int32_t GetRefund() const override { return 5; }

 private:
  int32_t group_;
  float key_;
};

// Restarts the client session and empties the model before and after each test, since both are
// shared and would carry entries into the next one. The base fixture is set up first and torn down
// last, so the model is cleared while the runtime still stands.
class EntryCountModelTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
    model().Clear();
  }
  void TearDown() override {
    model().Clear();
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }
  static EntryCountModel& model() { return EntryCountModel::Instance(); }
  // Owned entry `owned` linked to timed entry `timed`.
  static void Add(int32_t owned, int32_t timed, int32_t group, float key, int32_t type = 1) {
    TimedEntryRegistry::Instance().AddEntry(std::make_unique<KeyedEntry>(timed, type, group, key), owned);
    // For type 1 the registry call above is relied on to put the owned entry into the model; for
    // other types the test adds it itself.
    if (type != 1) model().AddEntry(owned, EntryRecord::kLinked, timed, 1);
  }
  // Lists the owned ids by display position, as the numbering map is walked in key order.
  static std::vector<int32_t> Order() {
    std::vector<int32_t> ids;
    for (const auto& [position, entry] : model().GetNumbered()) ids.push_back(entry.id);
    return ids;
  }
};

// Entry 13 leads although its key is 0, because group 1 comes before group 2. Entries 11 and 12
// tie on key 9, so timed id 3 puts 12 ahead of 11, and 10 with key 5 comes last.
TEST_F(EntryCountModelTest, NumbersByGroupKeyAndTimedId) {
  Add(10, 1, 2, 5.0f);
  Add(11, 2, 2, 9.0f);
  Add(12, 3, 2, 9.0f);
  Add(13, 4, 1, 0.0f);
  EXPECT_EQ(Order(), (std::vector<int32_t>{13, 12, 11, 10}));
  EXPECT_EQ(model().GetNumbered().begin()->first, 1);

  Add(14, 5, 3, 1.0f, 2);  // a timed entry of another type
  model().AddEntry(15, EntryRecord::kUnlinked, 6, 1);
  EXPECT_EQ(model().GetCount(), 6);
  EXPECT_EQ(Order(), (std::vector<int32_t>{13, 12, 11, 10})) << "kept, but without a position";

  // Entry 12 is linked to timed entry 3, so releasing it must also remove 3 from the registry.
  model().RemoveAndRelease(12);
  EXPECT_EQ(TimedEntryRegistry::Instance().Find(3), nullptr);
  EXPECT_EQ(PlayerData::GetEntryCurrency(), 5) << "its refund";
  EXPECT_EQ(Order(), (std::vector<int32_t>{13, 11, 10})) << "the gap closes";
}

TEST_F(EntryCountModelTest, AGroupOutOfRangeIsClampedAndMissingEntriesAnswerDefaults) {
  // Group 9 becomes 7 and group -3 becomes 1, which places 21 before 20 despite their equal keys.
  Add(20, 1, 9, 1.0f);
  Add(21, 2, -3, 1.0f);
  EXPECT_EQ(model().GetEntry(20)->GetGroup(), 7);
  EXPECT_EQ(model().GetEntry(21)->GetGroup(), 1);
  EXPECT_EQ(Order(), (std::vector<int32_t>{21, 20}));
  // Timed entry 99 was not registered, so the entry is in the linked state but its link finds
  // nothing.
  model().AddEntry(22, EntryRecord::kLinked, 99, 1);
  EXPECT_EQ(model().GetEntry(22)->GetGroup(), 1);
  EXPECT_EQ(model().GetEntry(22)->GetSortKey(), 0.0f);
  EXPECT_EQ(model().GetEntry(22)->GetName(), "");
  EXPECT_EQ(model().GetEntry(22)->GetColour(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

TEST_F(EntryCountModelTest, LoadFromReplyReadsTheStates) {
  engine::OrderedMap<int32_t, EntryCountModel::ReplyRecord> reply;
  reply.insert_or_assign(1, EntryCountModel::ReplyRecord{7, 2, EntryCountModel::kUnlinkedStateText});
  // A text that is neither of the two known states must still load as linked.
  reply.insert_or_assign(2, EntryCountModel::ReplyRecord{8, 1, "other"});
  model().LoadFromReply(reply);
  EXPECT_EQ(model().GetEntry(1)->state, EntryRecord::kUnlinked);
  EXPECT_EQ(model().GetEntry(1)->count, 2);
  EXPECT_EQ(model().GetEntry(2)->state, EntryRecord::kLinked);
  model().LoadFromReply(std::nullopt);
  EXPECT_EQ(model().GetCount(), 0);
}

TEST_F(EntryCountModelTest, GradedEntriesWithoutTables) {
  GradedTimedEntry entry(1, 10, 0, 5);
  EXPECT_FALSE(entry.CanLevelUp());
  EXPECT_EQ(entry.GetGradeText(), "X");
  EXPECT_TRUE(entry.ServesType(StatKind::Health));
  EXPECT_TRUE(entry.ServesType(StatKind::Kind3));
  EXPECT_FALSE(entry.ServesType(StatKind::MoveSpeed));
  EXPECT_FALSE(entry.ServesType(StatKind::Attack));
  // The text and colour follow value1 at once, without any call to refresh them.
  entry.value1 = 0;
  EXPECT_EQ(entry.GetGradeText(), "");
  EXPECT_EQ(entry.GetGradeColour(), engine::Color(200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f));
  entry.value1 = 40;
  EXPECT_EQ(entry.GetGradeColour().r, 1.0f) << "clamped to level 10";
  EXPECT_EQ(entry.GetKindLevelText(), "E40");
}

}  // namespace
}  // namespace game

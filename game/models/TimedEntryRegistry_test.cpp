// The slot entry registry: grants of every kind, dismantling and upgrading
// against the entry currency, the entry list load with its owners, clones,
// and a change of the signed-in account.

#include "game/models/TimedEntryRegistry.h"

#include <gtest/gtest.h>

#include "game/models/EntryCountModel.h"
#include "game/models/ProgressRecordManager.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/platform/AccountSession.h"
#include "game/models/PlayerData.h"
#include "game/core/ClientSession.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// An entry with a refund of 4 and an upgrade cost of 6 that rises twice.
class PricedEntry : public TimedEntry {
 public:
  // Type 1 makes the registry treat the entry as graded and notice it when it is added.
  explicit PricedEntry(int32_t id) : TimedEntry(id, 1) {}
  int32_t GetRefund() const override { return 4; }
  int32_t GetUpgradeCost() const override { return 6; }
  bool CanUpgrade() const override { return value1 < 2; }
  // From 0 the value rises to 1 and then 2, both true; CanUpgrade refuses at 2, so the registry
  // makes no third call.
  bool Upgrade() override { return ++value1 <= 2; }
};

class TimedEntryRegistryTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Reset();
    // Signed in before the registry is first used, so u1 is the account a later user id is
    // compared with.
    AccountSession::Instance().SetUserId("u1");
  }
  void TearDown() override {
    Reset();
    RuntimeTest::TearDown();
  }
  // The entry notices and commander records are cleared explicitly besides the restart, so a test
  // starts with no notice keys or slot holders from another.
  static void Reset() {
    ClientSession::Restart();
    EntryCountModel::Instance().Clear();
    ProgressRecordManager::Instance().Reset();
  }
  // Fetched anew on each call because the account check runs inside Instance; the account test
  // relies on this to see the switch.
  static TimedEntryRegistry& registry() { return TimedEntryRegistry::Instance(); }
};

TEST_F(TimedEntryRegistryTest, GrantsOfEveryKindCountAsAddedButOnlyKindOneIsKept) {
  // The graded entry reads its level from the first value, 3, and its kind from the third, 6. That
  // kind is separate from the leading 1, which picks the class.
  registry().AddEntry(1, 5, 3, 0, 6, 20);
  registry().AddEntry(2, 6, 1, 1, 1, 21);
  EXPECT_TRUE(registry().changed());
  EXPECT_EQ(registry().addedIds(), (std::vector<int32_t>{5, 6}));
  ASSERT_NE(registry().Find(5), nullptr);
  EXPECT_EQ(registry().Find(5)->GetLevel(), 3);
  EXPECT_EQ(registry().Find(5)->GetKind(), 6);
  EXPECT_EQ(registry().Find(6), nullptr);
  EXPECT_NE(EntryCountModel::Instance().GetEntry(20), nullptr) << "the kind-1 grant is noticed";
  EXPECT_EQ(EntryCountModel::Instance().GetEntry(21), nullptr);
  EXPECT_TRUE(registry().Remove(5));
  EXPECT_FALSE(registry().Remove(5));
  EXPECT_EQ(registry().addedIds().size(), 2u) << "a removal keeps the added ids";
}

TEST_F(TimedEntryRegistryTest, DismantleAndUpgradeSettleTheEntryCurrency) {
  registry().AddEntry(std::make_unique<PricedEntry>(1), 1);
  struct Case {
    const char* name;
    int32_t currency;
    bool upgraded;
    int32_t currencyAfter;
  };
  // The cases share one entry and depend on their order. The first is refused for currency alone,
  // the next two raise the value to 1 and 2, and the last is refused although 50 would cover the
  // cost of 6.
  const Case cases[] = {
      {"short by one: nothing paid", 5, false, 5},
      {"exactly the cost", 6, true, 0},
      {"enough for one more", 7, true, 1},
      {"cannot rise further", 50, false, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerData::SetEntryCurrency(c.currency);
    EXPECT_EQ(registry().Upgrade(1), c.upgraded);
    EXPECT_EQ(PlayerData::GetEntryCurrency(), c.currencyAfter);
  }
  EXPECT_FALSE(registry().Upgrade(9));
  EXPECT_FALSE(registry().Dismantle(9));
  EXPECT_EQ(PlayerData::GetEntryCurrency(), 50) << "an id not held pays nothing";
  EXPECT_TRUE(registry().Dismantle(1));
  // The 50 left by the last case plus the refund of 4; what the two upgrades cost plays no part.
  EXPECT_EQ(PlayerData::GetEntryCurrency(), 54);
  EXPECT_EQ(registry().Find(1), nullptr);
}

TEST_F(TimedEntryRegistryTest, TheEntryListReplacesTheEntriesAndFindsTheirOwners) {
  // Gives the load something to drop: entry 99, the changed flag and one added id must all be gone
  // afterwards.
  registry().AddEntry(1, 99, 1, 1, 1, 1);
  auto holder = std::make_shared<ProgressRecord>(4);
  // Commander 4 holds entry 7. Entry 8 is sent as equipped too but sits in no slot, which
  // separates the equipped flag from the owner.
  holder->entrySlots.insert_or_assign(2, 7);
  ProgressRecordManager::Instance().records.insert_or_assign(4, holder);
  engine::OrderedMap<int32_t, TimedEntryRecord> records;
  const std::string kind(ProtocolKeys::kTimedEntryKind);
  records.insert_or_assign(7, TimedEntryRecord{7, kind, 2, 0, 3, TimedEntryRegistry::kStateEquipped});
  records.insert_or_assign(8, TimedEntryRecord{8, kind, 1, 0, 1, TimedEntryRegistry::kStateEquipped});
  // A record of another kind is skipped, so three records leave two entries.
  records.insert_or_assign(9, TimedEntryRecord{9, "other", 1, 0, 1, 0});
  registry().Load(records);
  EXPECT_FALSE(registry().changed());
  EXPECT_TRUE(registry().addedIds().empty());
  EXPECT_EQ(registry().size(), 2u);
  EXPECT_EQ(registry().Find(99), nullptr);
  ASSERT_NE(registry().Find(7), nullptr);
  EXPECT_TRUE(registry().Find(7)->equipped);
  EXPECT_EQ(registry().Find(7)->ownerCommanderId, 4);
  EXPECT_EQ(registry().Find(8)->ownerCommanderId, 0) << "equipped, but no commander holds it";
  EXPECT_EQ(registry().Find(9), nullptr);

  // Cloned from a worn entry on purpose: values 2 and 3 carry over, while id, equipped flag and
  // owner 4 do not. The caller owns the copy and the registry does not list it.
  const std::unique_ptr<TimedEntry> copy = registry().Find(7)->Clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::make_tuple(copy->id, copy->equipped, copy->ownerCommanderId, copy->value1, copy->value3),
            std::make_tuple(0, false, 0, 2, 3));
  // Type 2 has no class in the factory, so there is nothing to copy into.
  EXPECT_EQ(TimedEntry(5, 2).Clone(), nullptr);
}

TEST_F(TimedEntryRegistryTest, AnotherAccountStartsEmptyAndTheSameOneKeepsItsEntries) {
  registry().AddEntry(1, 5, 1, 0, 1, 1);
  // An empty id does not replace the last one seen, so the return of u1 below is compared with u1
  // and counts as no change.
  AccountSession::Instance().SetUserId("");  // between sign-ins
  EXPECT_NE(registry().Find(5), nullptr);
  AccountSession::Instance().SetUserId("u1");
  EXPECT_NE(registry().Find(5), nullptr) << "a re-login of the same account";
  // The entries go only when registry() is next called, here within the Find check.
  AccountSession::Instance().SetUserId("u2");
  EXPECT_EQ(registry().Find(5), nullptr);
  EXPECT_FALSE(registry().changed());
  EXPECT_TRUE(registry().addedIds().empty());
}

}  // namespace
}  // namespace game

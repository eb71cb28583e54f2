// The local server's timed entries on the demo file: the two lists, a
// conversion paid from the server's own level and factor once, and the
// skill slots that carry the entries they name.

#include "tools/localserver/LocalFeaturesC.h"

#include <gtest/gtest.h>

#include <string>

#include "game/json/JsonCodec.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/messages/items/EntryCountRequest.h"
#include "game/net/messages/items/TimedEntryListRequest.h"

namespace localserver {
namespace {

using game::JsonCodec;
using game::JsonData;

// The fixture reads the demo file again for each test, so a conversion in one test does not
// shorten the lists in another.
class LocalFeaturesCTest : public ::testing::Test {
 protected:
  // The returned function adds to the fixture's wallet and gives back the new balance. It holds a
  // pointer to the fixture, so it must not be kept beyond the test.
  LocalFeaturesC::WalletChange Change() {
    return [this](const LocalFeaturesC::Amounts& delta) {
      for (size_t i = 0; i < wallet_.size(); ++i) wallet_[i] += delta[i];
      return wallet_;
    };
  }
  // The state text of the listed timed entry; empty when it is not listed.
  std::string StateOf(int64_t id) const {
    // The list is held in a variable because the loop walks a reference into it.
    const JsonData list = features_.TimedEntryList();
    for (const JsonData& row : list.Get<game::JsonList>()) {
      const game::JsonObject& object = row.Get<game::JsonObject>();
      if (object.find(game::ProtocolKeys::kItemId)->Get<std::string>() == std::to_string(id)) {
        return object.find(game::ProtocolKeys::kStatus)->Get<std::string>();
      }
    }
    return {};
  }
  LocalFeaturesC features_{LOCALSERVER_TEST_CONTENT_DIR};
  LocalFeaturesC::Amounts wallet_{100, 0, 0, 5};
};

TEST_F(LocalFeaturesCTest, TheClientReadsBothLists) {
  game::TimedEntryListRequest timed(nullptr);
  const JsonData timedList = features_.TimedEntryList();
  // The lists go through the client's own request classes, which checks that keys and text values
  // are the ones the client reads. ASSERT stops the test here, before the lookups below rely on a
  // filled list.
  ASSERT_TRUE(timed.ReadReply(&timedList));
  ASSERT_EQ(timed.entries.size(), 4u);
  EXPECT_EQ(timed.entries.find(502)->value1, 6);
  EXPECT_EQ(timed.entries.find(502)->kind, game::ProtocolKeys::kTimedEntryKind);
  game::EntryCountRequest owned(nullptr);
  const JsonData ownedList = features_.EntryList();
  ASSERT_TRUE(owned.ReadReply(&ownedList));
  ASSERT_EQ(owned.entries.size(), 4u);
  // Owned entry 2 must lead to timed entry 502, the link the conversion test uses.
  EXPECT_EQ(owned.entries.find(2)->value, 502);
}

TEST_F(LocalFeaturesCTest, AConversionPaysTheServersAmountOnce) {
  ASSERT_EQ(features_.EntryList().Get<game::JsonList>().size(), 4u);
  const struct {
    const char* sent;
    int64_t resource1;
    size_t entries;
  } cases[] = {
      {R"({"entry_id":"2"})", 6100, 3},  // level 6 times 1000
      {R"({"entry_id":"2"})", 6100, 3},  // gone already
      {R"({"entry_id":"x"})", 6100, 3},
  };
  // The cases run against one object. The first pays 6 * 1000 on top of the starting 100; the
  // repeat and the unreadable id must leave both the balance and the list as they were.
  for (const auto& c : cases) {
    const JsonData reply = features_.Conversion(JsonCodec::Deserialize(c.sent), Change());
    EXPECT_EQ(wallet_[0], c.resource1) << c.sent;
    // The reply is checked apart from the fixture's wallet, since a request that pays nothing must
    // still report the balance.
    EXPECT_EQ(reply.Get<game::JsonObject>().find(game::ProtocolKeys::kWallet1)->Get<std::string>(),
              std::to_string(c.resource1));
    EXPECT_EQ(features_.EntryList().Get<game::JsonList>().size(), c.entries) << c.sent;
  }
  // The timed entry has to go together with the owned one that named it.
  EXPECT_EQ(StateOf(502), "");
}

TEST_F(LocalFeaturesCTest, TheSlotsCarryTheEntriesTheyNameAndAnUnknownEntryChangesNothing) {
  const struct {
    const char* sent;
    const char* state501;
    const char* state503;
  } cases[] = {
      {R"({"commander_id":"3","skill_slot1":"501","skill_slot2":"0","skill_slot3":"503","value":"0"})", "2", "2"},
      {R"({"commander_id":"3","skill_slot1":"999","skill_slot2":"0","skill_slot3":"0","value":"0"})", "2", "2"},
      {R"({"commander_id":"3","skill_slot1":"0","skill_slot2":"0","skill_slot3":"503","value":"0"})", "1", "2"},
  };
  // Each case builds on the one before. First commander 3 carries 501 and 503. Then 999 is
  // unknown, and both must stay "2", which shows that nothing was released before the check. Last,
  // only 503 is named, so 501 falls back to "1".
  for (const auto& c : cases) {
    features_.SlotUpdate(JsonCodec::Deserialize(c.sent), Change());
    EXPECT_EQ(StateOf(501), c.state501) << c.sent;
    EXPECT_EQ(StateOf(503), c.state503) << c.sent;
  }
  // Slot changes cost nothing, so the wallet ends as it began.
  EXPECT_EQ(wallet_, (LocalFeaturesC::Amounts{100, 0, 0, 5}));
}

}  // namespace
}  // namespace localserver

// What the clan entry, clan entry answer and inbox replies leave in their
// models, against the fake game server: the clan model's timed entries (a
// new offer marked in the preferences), its current reward, and the inbox
// lists; a reply refused part-way leaves what it read before it went wrong.

#include <gtest/gtest.h>

#include <string>

#include "engine/io/PlayerPrefs.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiLobby.h"
#include "game/models/ClanModel.h"
#include "game/core/ClientSession.h"
#include "game/json/JsonCodec.h"
#include "game/models/InboxModel.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/api/ServerApi.h"
#include "game/net/ProtocolKeys.h"

namespace game {
namespace {

using testing::ApiTest;

class ClanEntryCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    ApiTest::SetUp();
    engine::PlayerPrefs::DeleteKey(SeenKey(31));
    engine::PlayerPrefs::DeleteKey(SeenKey(32));
  }
  void TearDown() override {
    engine::PlayerPrefs::DeleteKey(SeenKey(31));
    engine::PlayerPrefs::DeleteKey(SeenKey(32));
    ClientSession::Restart();
    ApiTest::TearDown();
  }
  static std::string SeenKey(int32_t offerId) { return std::string(ProtocolKeys::kLobbyOffer) + std::to_string(offerId); }
  void Script(int32_t command, const char* json) { ScriptReply(command, JsonCodec::Deserialize(json)); }
  // A refused reply: the error box comes up, and is closed again.
  void Refused() {
    Advance(0.5f);
    ASSERT_TRUE(RunUntilErrorBox());
    for (auto& box : boxes()) box.onButton();
    Settle();
  }
  static ClanModel& Clan() { return ClanModel::Instance(); }
};

TEST_F(ClanEntryCallTest, TheOffersBecomeTheTimedEntriesAndANewOneIsMarkedSeen) {
  engine::PlayerPrefs::SetString(SeenKey(32), "seen");
  Clan().timedEntries.push_back({});
  Clan().timedEntryIds = {5};
  Script(410015, R"([{"id":"1","lobby_offer":32,"nickname":"Old"},7,
                     {"id":"2","lobby_offer":31,"nickname":"Rook","sent_time":"60","premium":"40","offer_ratio":"0.5"}])");
  ServerApi::RequestClanGifts();
  Exchange();
  ASSERT_EQ(Clan().timedEntries.size(), 2u);
  EXPECT_EQ(Clan().timedEntries[0].nickname, "Old");
  EXPECT_EQ(Clan().timedEntries[1].id, 2);
  EXPECT_EQ(Clan().timedEntries[1].offerId, 31);
  EXPECT_EQ(Clan().timedEntries[1].premiumPrice, 40);
  EXPECT_FLOAT_EQ(Clan().timedEntries[1].ratio, 0.5f);
  EXPECT_FALSE(Clan().timedEntries[1].endTime.empty());
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(SeenKey(31)));
  EXPECT_TRUE(Clan().timedEntryIds.empty()) << "a new offer starts the entry ids again";

  // All seen already: the ids stay.
  Clan().timedEntryIds = {5};
  ServerApi::RequestClanGifts();
  Exchange();
  EXPECT_EQ(Clan().timedEntryIds, std::vector<int32_t>{5});
}

TEST_F(ClanEntryCallTest, ARefusedOfferListLeavesTheOffersReadBeforeIt) {
  Clan().timedEntries.resize(3);
  Script(410015, R"([{"id":"1","lobby_offer":31},{"sent_time":"soon"}])");
  ServerApi::RequestClanGifts();
  Refused();
  ASSERT_EQ(Clan().timedEntries.size(), 1u);
  EXPECT_EQ(Clan().timedEntries[0].offerId, 31);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(SeenKey(31)));

  // Without a payload nothing was read: the entries stay.
  Script(410015, "null");
  ServerApi::RequestClanGifts();
  Refused();
  EXPECT_EQ(Clan().timedEntries.size(), 1u);
}

TEST_F(ClanEntryCallTest, AnAnsweredEntryLeavesItsRewardInTheClanModel) {
  struct Case {
    const char* name;
    const char* payload;
    int32_t amount1;
    size_t items;
  };
  const Case cases[] = {
      {"granted", R"({"status":"0","res1":"10","premium":5,"items":[{"reward_id":900,"amount":"2"},"x"]})", 10, 1},
      {"refused: an empty reward", R"({"status":-2,"res1":"x"})", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clan().clanExtraRecord.amounts[0] = 99;
    Clan().clanExtraRecord.items = {{1, 1}, {2, 2}};
    Script(410016, c.payload);
    ServerApi::ClaimClanGift(1, 0, 1);
    Exchange();
    EXPECT_EQ(Clan().clanExtraRecord.amounts[0], c.amount1);
    ASSERT_EQ(Clan().clanExtraRecord.items.size(), c.items);
  }
  EXPECT_EQ(Clan().clanExtraRecord.amounts[3], 0);

  // A reply that does not read leaves an empty reward; one without a payload
  // the reward there was.
  Clan().clanExtraRecord.amounts[0] = 99;
  Script(410016, R"({"items":[{"reward_id":1}]})");
  ServerApi::ClaimClanGift(1, 0, 1);
  Refused();
  EXPECT_EQ(Clan().clanExtraRecord.amounts[0], 0);
  Clan().clanExtraRecord.amounts[0] = 99;
  Script(410016, "null");
  ServerApi::ClaimClanGift(1, 0, 1);
  Refused();
  EXPECT_EQ(Clan().clanExtraRecord.amounts[0], 99);
}

TEST_F(ClanEntryCallTest, TheInboxReplyReplacesBothListsARefusedOneWithWhatItRead) {
  InboxModel& inbox = InboxModel::Instance();
  inbox.CurrentMessages.resize(2);
  inbox.AllMessages.resize(3);
  Script(420001, R"([{"id":7,"inbox_kind":2,"read_state":1,"end_time":4000000000,"sent_time":0,"kind":0}])");
  ServerApi::RequestInbox();
  Exchange();
  ASSERT_EQ(inbox.AllMessages.size(), 1u);
  EXPECT_EQ(inbox.AllMessages[0].MessageId, 7);
  EXPECT_TRUE(inbox.CurrentMessages.empty());

  // A payload that is no list empties both.
  inbox.CurrentMessages.resize(1);
  Script(420001, "{}");
  ServerApi::RequestInbox();
  Exchange();
  EXPECT_TRUE(inbox.AllMessages.empty());
  EXPECT_TRUE(inbox.CurrentMessages.empty());

  inbox.CurrentMessages.resize(2);
  inbox.AllMessages.resize(3);
  Script(420001, R"([{"id":7,"inbox_kind":2,"read_state":1,"end_time":4000000000,"sent_time":0,"kind":0},
                     {"id":1,"title":"","body":""}])");
  ServerApi::RequestInbox();
  Refused();
  ASSERT_EQ(inbox.AllMessages.size(), 1u);
  EXPECT_EQ(inbox.AllMessages[0].MessageId, 7);
  EXPECT_TRUE(inbox.CurrentMessages.empty());

  // Without a payload nothing was read: both lists stay.
  inbox.CurrentMessages.resize(2);
  Script(420001, "null");
  ServerApi::RequestInbox();
  Refused();
  EXPECT_EQ(inbox.AllMessages.size(), 1u);
  EXPECT_EQ(inbox.CurrentMessages.size(), 2u);
}

}  // namespace
}  // namespace game

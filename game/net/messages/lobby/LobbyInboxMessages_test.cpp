// The feature lobby, clan post and inbox commands: what each posts and how
// each reads its reply into the message, end to end through the network
// manager and case by case on the reader.

#include <gtest/gtest.h>

#include "game/net/keys/LobbyKeys.h"
#include "game/net/messages/CatalogueFlow_test.h"
#include "game/net/messages/lobby/ClanChatPostRequest.h"
#include "game/net/messages/lobby/ClanTextPostRequest.h"
#include "game/net/messages/inbox/InboxClaimAllRequest.h"
#include "game/net/messages/inbox/InboxClaimRequest.h"
#include "game/net/messages/inbox/InboxCountsRequest.h"
#include "game/net/messages/inbox/InboxEntryClaimRequest.h"
#include "game/net/messages/inbox/InboxExpiryRequest.h"
#include "game/net/messages/inbox/InboxListRequest.h"
#include "game/net/messages/lobby/LobbyEntryDetailRequest.h"
#include "game/net/messages/lobby/LobbyFullStateRequest.h"
#include "game/net/messages/lobby/LobbyKindEntriesRequest.h"
#include "game/net/messages/lobby/LobbyOfferListRequest.h"
#include "game/net/messages/lobby/LobbyRewardClaimRequest.h"
#include "game/net/messages/lobby/LobbySelectionUpdateRequest.h"
#include "game/net/messages/lobby/LobbySummaryRequest.h"
#include "game/net/messages/MessageTestSupport_test.h"

namespace game {
namespace {

using LobbyInboxMessagesTest = CatalogueFlowTest;

// One unit entry and one unit pick, with numbers and decimal texts mixed because the reader takes
// both. The pick needs its pick_extra, which the entry does not have.
constexpr const char* kUnitLists =
    R"({"lobby_number":"3","lobby_entries":[{"unit_id":1,"lobby_value1":2,"lobby_value2":"3","lobby_value3":4}],
        "lobby_picks":[{"unit_id":5,"lobby_value1":6,"lobby_value2":7,"lobby_value3":8,"pick_extra":9}]})";

// Runs fifteen commands in one go, then checks that each was answered, what nine of them posted,
// and what the replies left in the fields. The replies mix numbers with decimal texts and hold
// stray elements on purpose.
TEST_F(LobbyInboxMessagesTest, EveryCommandTravelsAndReadsItsFixtureReply) {
  auto summary = std::make_shared<LobbySummaryRequest>(nullptr);
  auto state = std::make_shared<LobbyFullStateRequest>(nullptr);
  // Must be set before sending: ReadReply goes by it, and without mode 1 the status and unit_picks
  // of the fixture would stay unread.
  state->mode = 1;
  auto kinds = std::make_shared<LobbyKindEntriesRequest>(nullptr);
  // The kind steers the reading as well as the request: with commanders the entries are read by
  // commander_id, and the text "none" in place of a pick list is passed over.
  kinds->kind = ProtocolKeys::kLobbyCommanderKind, kinds->selectText = "stage 4";
  auto update = std::make_shared<LobbySelectionUpdateRequest>(nullptr);
  // With units the same reader looks for unit_id entries and is strict about its lists, so
  // kUnitLists supplies both as real lists.
  update->kind = ProtocolKeys::kLobbyUnitKind, update->entryId = "17";
  auto detail = std::make_shared<LobbyEntryDetailRequest>(nullptr);
  detail->id = 8;
  auto offers = std::make_shared<LobbyOfferListRequest>(nullptr);
  auto reward = std::make_shared<LobbyRewardClaimRequest>(nullptr);
  // Three different values, so that two swapped keys would show in the posted text checked below.
  reward->entryId = 1, reward->entryValue = 2, reward->answerFlag = 3;
  auto chat = std::make_shared<ClanChatPostRequest>(nullptr);
  chat->text = "hello", chat->value = "v";
  auto post = std::make_shared<ClanTextPostRequest>(nullptr);
  post->text = "motto", post->clanId = 77;
  auto inbox = std::make_shared<InboxListRequest>(nullptr);
  auto claim = std::make_shared<InboxClaimRequest>(nullptr);
  claim->entryId = 5;
  auto claimAll = std::make_shared<InboxClaimAllRequest>(nullptr);
  auto entryClaim = std::make_shared<InboxEntryClaimRequest>(nullptr);
  entryClaim->entryId = 6;
  auto counts = std::make_shared<InboxCountsRequest>(nullptr);
  auto expiry = std::make_shared<InboxExpiryRequest>(nullptr);

  // Pairs each message with the payload that answers it. The result holds the posted parameters
  // under their command numbers.
  const auto posted = SendAll({
      {summary, R"({"lobby_first":"1","status":2,"end_time":"1800000000.5","lobby_flag1":"3","lobby_flag2":0})"},
      {state, R"({"head1":"1","head11":11,"mode_value1":"5","status":"2",
                  "unit_picks":[{"unit_id":5,"lobby_value1":6,"lobby_value2":7,"lobby_value3":8,"pick_extra":9}],
                  "commander_entries":[{"commander_id":3,"lobby_value1":1,"lobby_value2":2}],
                  "lobby_extras":[{"extra1":1,"id":"2","extra3":3}],"tail4":"4"})"},
      {kinds, R"({"lobby_entries":[{"commander_id":3,"lobby_value1":1,"lobby_value2":2}],"lobby_picks":"none"})"},
      {update, kUnitLists},
      {detail, R"([{"id":4,"detail_text":"a","kind":"2"},"skip",{"detail_text":5,"kind":1}])"},
      {offers,
       R"([{"id":"1","lobby_offer":31,"nickname":"Rook","sent_time":"60","premium":"40","offer_ratio":"0.5"},7])"},
      {reward, R"({"status":"0","res1":"10","premium":5,"items":[{"reward_id":900,"amount":"2"},"x"]})"},
      {chat, "null"},
      {post, R"({"status":"1"})"},
      {inbox, R"([{"id":1,"inbox_kind":"1","title":"Hi","body":"There","read_state":1,"end_time":4000000000,
                   "sent_time":5,"kind":2,"attachment_state":"1","attachments":[{"id":900,"item_count":"3"}]},
                  "empty"])"},
      {claim, "null"},
      {claimAll, "[]"},
      {entryClaim, R"({"status":-1})"},
      {counts, R"({"new_count":"2","second_count":1})"},
      {expiry, "{}"},
  });
  // Going through the base class lets one check cover all the messages; the command number in the
  // failure text tells which one was not answered.
  for (const auto* m : std::initializer_list<const ServerRequest*>{
           summary.get(), state.get(), kinds.get(), update.get(), detail.get(), offers.get(), reward.get(), chat.get(),
           post.get(), inbox.get(), claim.get(), claimAll.get(), entryClaim.get(), counts.get(), expiry.get()}) {
    EXPECT_TRUE(m->answered) << m->command;
  }
  // An end time past 2038 keeps its value.
  EXPECT_TRUE(inbox->answered);
  // Neither the far end time nor the second entry, which stays at its defaults, sets this flag.
  // The reader test below has an entry with end time 0 and expects it set.
  EXPECT_FALSE(inbox->expired);
  ASSERT_TRUE(inbox->entries.has_value());
  // The element "empty" is not an object but still takes a place in the list. Lobby details and
  // offers drop such elements instead.
  ASSERT_EQ(inbox->entries->size(), 2u);
  // A lower bound and not an exact number, since the remaining time depends on the clock. The end
  // time 4000000000 is above the signed 32-bit limit of 2147483647.
  EXPECT_GT((*inbox->entries)[0].RemainingSeconds, 1'000'000'000);

  // Comparing the dumped text pins the key order and also the form of each value: the mode goes
  // out as the number 1, while the detail id further down goes out as the text "8".
  EXPECT_EQ(posted.at(410002).dump(), R"({"lobby_mode":1})");
  EXPECT_EQ(posted.at(410004).dump(), R"({"kind":"commanders","select_text":"stage 4"})");
  EXPECT_EQ(posted.at(410005).dump(), R"({"kind":"units","lobby_entry_id":"17"})");
  EXPECT_EQ(posted.at(410008).dump(), R"({"extra1":"8"})");
  EXPECT_EQ(posted.at(410016).dump(), R"({"claim_a":1,"claim_b":2,"claim_c":3})");
  EXPECT_EQ(posted.at(410020).dump(), R"({"post_text":"hello","post_value":"v"})");
  EXPECT_EQ(posted.at(410021).dump(), R"({"post_text":"motto","clan_id":"77"})");
  // The inbox ids are posted as JSON numbers, unlike the clan id above, which is a text.
  EXPECT_EQ(posted.at(420003).dump(), R"({"id":5})");
  EXPECT_EQ(posted.at(420005).dump(), R"({"id":6})");

  EXPECT_EQ(summary->status, 2);
  // A 32-bit float has steps of 128 at this size, so it would lose the seconds; the value has to
  // stay a double all the way from the text.
  EXPECT_DOUBLE_EQ(summary->endTime, 1800000000.5) << "today's Unix times keep their seconds";
  // The text "3" turns a flag on, so it need not be exactly 1; the number 0 leaves it off.
  EXPECT_TRUE(summary->flag1);
  EXPECT_FALSE(summary->flag2);
  // Key head11 fills index 10, the last slot. The keys head2 to head10 are absent from the
  // fixture, which shows that gaps do not stop the reading.
  EXPECT_EQ(state->head[10], 11);
  EXPECT_EQ(state->status, 2);
  // An ASSERT on the size comes before the indexing that follows, so a short list ends the test
  // instead of being read past its end.
  ASSERT_EQ(state->lists.unitPicks.size(), 1u);
  EXPECT_EQ(state->lists.commanderEntries.size(), 1u);
  ASSERT_EQ(state->extras.size(), 1u);
  // value2 of an extra comes from its "id" key, here the text "2".
  EXPECT_EQ(state->extras[0].value2, 2);
  EXPECT_EQ(state->tail[3], 4);
  // For commanders a list that is no list is skipped.
  EXPECT_EQ(kinds->lists.commanderEntries.size(), 1u);
  EXPECT_TRUE(kinds->lists.commanderPicks.empty());
  ASSERT_EQ(update->lists.unitEntries.size(), 1u);
  // maximumCount is filled from lobby_value2, sent here as the text "3".
  EXPECT_EQ(update->lists.unitEntries[0].maximumCount, 3);
  EXPECT_EQ(update->lists.unitPicks[0].extra, 9);
  // Three elements give two details, because "skip" is not an object. The second has no id, which
  // is allowed, and its numeric text 5 is kept as "5".
  ASSERT_EQ(detail->details.size(), 2u);
  EXPECT_EQ(detail->details[1].text, "5");

  ASSERT_TRUE(offers->offers.has_value());
  ASSERT_EQ(offers->offers->size(), 1u);
  EXPECT_EQ((*offers->offers)[0].nickname, "Rook");
  EXPECT_EQ((*offers->offers)[0].premiumPrice, 40);
  // res1 lands at index 0 and premium at index 3; the resources between them were not sent and do
  // not shift the places.
  EXPECT_EQ(reward->rewardAmounts[0], 10);
  EXPECT_EQ(reward->rewardAmounts[3], 5);
  ASSERT_EQ(reward->rewardItems.size(), 1u);
  EXPECT_EQ(reward->rewardItems[0].amount, 2);
  EXPECT_EQ(post->status, 1);
  // A negative result is still a well-read reply: the message counts as answered and the caller
  // has to look at the value.
  EXPECT_EQ(entryClaim->result, -1);
  EXPECT_EQ(counts->newCount, 2);
}

// Reads an entry with title, body and attachments, then an element that is no object, then a kind
// 6 entry that has value1 and value2 in place of title and body and no attachments at all.
TEST(LobbyInboxMessagesReplyTest, AnInboxEntryReadsItsKindTextsAndAttachments) {
  InboxListRequest m(nullptr);
  Answer(m, OrderedJson::parse(
                R"([{"id":1,"title":"Hi","body":"There","read_state":1,"end_time":0,"sent_time":5,"kind":2,
                     "attachment_state":"1","attachments":[{"id":900,"item_count":"3"},{"id":"g","item_count":1}]},
                    "empty",
                    {"id":"3","inbox_kind":6,"value1":"a","value2":"a","read_state":2,"end_time":2000000000,
                     "sent_time":6,"kind":0}])"));
  ASSERT_TRUE(m.answered);
  EXPECT_TRUE(m.expired);
  ASSERT_TRUE(m.entries.has_value());
  const auto& list = *m.entries;
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].MessageTitle, "Hi");
  EXPECT_EQ(list[0].RewardValue, 1);
  // Each attachment becomes one text of id, underscore and count: 900 with "3" gives "900_3". The
  // id "g" shows that ids need not be numbers.
  EXPECT_EQ(list[0].Attachments, (std::vector<std::string>{"900_3", "g_1"}));
  EXPECT_EQ(list[1].MessageId, 0);  // not an object: an entry at its defaults
  EXPECT_EQ(list[2].MessageKind, 6);
  EXPECT_EQ(list[2].MessageValue, 2);
  EXPECT_TRUE(list[2].Attachments.empty());
}

// Each row holds a label, its own message, a payload and whether the reading should succeed, so no
// row sees fields left by another.
TEST(LobbyInboxMessagesReplyTest, ReadersStopWhereTheReplyGoesWrong) {
  // Many rows mark a border between two near cases. A list key holding {} fails for units, while 3
  // is passed over for commanders. A reward status of -2 ends the reading before the bad res1 is
  // reached, so that row succeeds. The text post needs its status as a text: the number 1 fails
  // here, while "1" passes in the flow test above.
  const AnswerCase cases[] = {
      {"summary: not an object", Make<LobbySummaryRequest>(), "[]", false},
      {"summary: a flag that is no number", Make<LobbySummaryRequest>(), R"({"lobby_flag1":"x"})", false},
      {"summary: an end time that is no number", Make<LobbySummaryRequest>(), R"({"end_time":true})", false},
      {"state: a pick without its extra", Make<LobbyFullStateRequest>([](auto& m) { m.mode = 1; }),
       R"({"unit_picks":[{"unit_id":5,"lobby_value1":6,"lobby_value2":7,"lobby_value3":8}]})", false},
      {"state: picks are not read outside mode 1", Make<LobbyFullStateRequest>(), R"({"unit_picks":[{"unit_id":5}]})",
       true},
      {"state: a list element that is no object", Make<LobbyFullStateRequest>(), R"({"lobby_extras":[1]})", false},
      {"state: a list that is no list is skipped", Make<LobbyFullStateRequest>(), R"({"lobby_extras":{}})", true},
      {"units: a list that is no list", Make<LobbySelectionUpdateRequest>([](auto& m) { m.kind = "units"; }),
       R"({"lobby_entries":{}})", false},
      {"commanders: a list that is no list is skipped",
       Make<LobbySelectionUpdateRequest>([](auto& m) { m.kind = "commanders"; }), R"({"lobby_picks":3})", true},
      {"detail: not a list reads as nothing", Make<LobbyEntryDetailRequest>(), "{}", true},
      {"detail: no kind", Make<LobbyEntryDetailRequest>(), R"([{"detail_text":"a"}])", false},
      {"offers: no payload", Make<LobbyOfferListRequest>(), "null", false},
      {"offers: not a list", Make<LobbyOfferListRequest>(), "{}", true},
      {"offers: a sent time that is no number", Make<LobbyOfferListRequest>(), R"([{"sent_time":"soon"}])", false},
      {"reward: not an object", Make<LobbyRewardClaimRequest>(), "[]", false},
      {"reward: a refusal reads nothing more", Make<LobbyRewardClaimRequest>(), R"({"status":-2,"res1":"x"})", true},
      {"reward: an item without its amount", Make<LobbyRewardClaimRequest>(), R"({"items":[{"reward_id":1}]})", false},
      {"text post: not an object reads as nothing", Make<ClanTextPostRequest>(), "[]", true},
      {"text post: no status", Make<ClanTextPostRequest>(), "{}", false},
      {"text post: a status that is a number", Make<ClanTextPostRequest>(), R"({"status":1})", false},
      {"inbox: no payload", Make<InboxListRequest>(), "null", false},
      {"inbox: not a list", Make<InboxListRequest>(), "{}", true},
      {"inbox: an entry without its read state", Make<InboxListRequest>(), R"([{"id":1,"title":"","body":""}])", false},
      {"inbox: an attachment that is no object", Make<InboxListRequest>(),
       R"([{"id":1,"title":"","body":"","read_state":1,"end_time":0,"sent_time":0,"kind":2,"attachment_state":0,
            "attachments":[1]}])",
       false},
      {"entry claim: not an object", Make<InboxEntryClaimRequest>(), "[]", false},
      {"entry claim: no result", Make<InboxEntryClaimRequest>(), "{}", false},
      {"counts: no second counter", Make<InboxCountsRequest>(), R"({"new_count":1})", false},
  };
  CheckAnswers(cases, [] {});
}

}  // namespace
}  // namespace game

// The confirmation, battle log and meta event commands: what each posts and
// how each reads its reply (into the message or the confirmation model), end
// to end through the network manager and case by case on the reader.

#include <gtest/gtest.h>

#include "game/net/messages/battle_log/BattleLogNoticeRequest.h"
#include "game/net/messages/battle_log/BattleLogPostRequest.h"
#include "game/net/messages/CatalogueFlow_test.h"
#include "game/net/messages/battle_log/ChatCountersRequest.h"
#include "game/net/messages/confirmation/ConfirmationPaidRequest.h"
#include "game/net/messages/confirmation/ConfirmationStateRequest.h"
#include "game/net/messages/MessageTestSupport_test.h"
#include "game/net/messages/meta_event/MetaEventEntryRequest.h"
#include "game/net/messages/meta_event/MetaEventStateRequest.h"
#include "game/net/messages/meta_event/MetaEventTextRequest.h"
#include "game/net/messages/battle_log/RevengeBattleRequest.h"

namespace game {
namespace {

using BattleLogMetaMessagesTest = CatalogueFlowTest;

// The fixture mixes numbers and number texts on purpose of the checks below: both forms have to
// read alike. Entry 12 has kind 101 and entry 13 has kind "7", which decides whether the name is
// kept. Each entry's key differs from its "id" value, so the two cannot be confused.
constexpr const char* kConfirmationState = R"({
  "confirm_entries":{"12":{"kind":101,"item_count":"2","confirm_number":3,"timer_value":4,"name":"Ann",
                           "confirm_order":5,"id":6},
                     "13":{"kind":"7","item_count":1,"confirm_number":0,"timer_value":0,"name":"unread",
                           "confirm_order":1,"id":2,"extra_value":9}},
  "confirm_summary":{"timer_value":30,"countdown":0,
                     "confirm_list":[{"reward_id":1,"amount":2,"building_id":3,"reward_count":"4"}]},
  "confirm_current":{"confirm_number":-1,"countdown":15,"kind":1,
                     "confirm_detail":{"reward_id":8,"amount":3,"reward_count":101,"name":"Bo","note":"n"}},
  "confirm_counter1":"25","confirm_counter3":2})";

// All eight requests go out in one SendAll call, each paired with its reply. The returned map
// holds the posted parameters by command number. The shared pointers are kept here because the
// results are read from the same request objects afterwards.
TEST_F(BattleLogMetaMessagesTest, EveryCommandTravelsAndReadsItsFixtureReply) {
  auto state = std::make_shared<ConfirmationStateRequest>(nullptr);
  auto paid = std::make_shared<ConfirmationPaidRequest>(nullptr);
  paid->premiumCost = 25;
  auto revenge = std::make_shared<RevengeBattleRequest>(nullptr);
  revenge->opponentId = 901, revenge->second = 2, revenge->third = 3, revenge->fourth = 4;
  auto post = std::make_shared<BattleLogPostRequest>(nullptr);
  // Each field gets a different value, so a swapped pair would show up in the posted text.
  post->logValue = 3, post->counterSum = 12, post->battleValue = -1, post->battleId = 77;
  post->list.push_back(JsonData(int64_t{5}));
  post->object.insert_or_assign("k", JsonData(std::string("v")));
  auto notice = std::make_shared<BattleLogNoticeRequest>(nullptr);
  notice->opponentId = 901, notice->second = 2;
  auto meta = std::make_shared<MetaEventStateRequest>(nullptr);
  auto text = std::make_shared<MetaEventTextRequest>(nullptr);
  auto entry = std::make_shared<MetaEventEntryRequest>(nullptr);
  entry->entryId = 44;

  const auto posted = SendAll({
      {state, kConfirmationState},
      {paid, "null"},
      {revenge, R"({"status":"1"})"},
      {post, R"({"status":-99})"},
      {notice, "[]"},
      {meta, R"({"status":"0","meta_counter1":1,"meta_counter4":"4",
                 "meta_entries":[{"meta_entry_id":1,"value1":2,"value2":3},{"meta_entry_id":5,"value1":6,"value2":7,
                                 "meta_last":0}],
                 "meta_progress":{"progress_value":9,"progress_flag":1,"2":"50"},
                 "meta_players":[{"user_id":"u1","text2":7,"value1":1,"value2":2,"value3":3}],
                 "meta_further":5,"meta_ids":[3,"4"]})"},
      {text, R"({"status":-9,"meta_text":"code"})"},
      {entry, R"({"status":"2","meta_value":80})"},
  });
  // Answered means that the reply was read, not that the server agreed: the post with status -99
  // and the text with status -9 count too. So do the paid request's null and the notice's empty
  // list.
  for (const auto* m : std::initializer_list<const ServerRequest*>{state.get(), paid.get(), revenge.get(), post.get(),
                                                                   notice.get(), meta.get(), text.get(), entry.get()}) {
    EXPECT_TRUE(m->answered) << m->command;
  }
  EXPECT_EQ(posted.at(431001), OrderedJson::object());
  EXPECT_EQ(posted.at(431002), OrderedJson::object());
  // Of the four values set, only the opponent and the second are posted, both as texts. The third
  // and fourth, 3 and 4, do not travel.
  EXPECT_EQ(posted.at(450002).dump(), R"({"opponent_id":"901","revenge_value":"2"})");
  // The comparison is on the dumped string, so key order matters as well as the values. Numbers
  // become texts, the list and object go through as built, and the battle id 77 is not part of the
  // parameters.
  EXPECT_EQ(posted.at(450003).dump(),
            R"({"log_value":"3","counter_sum":"12","battle_value":"-1","log_list":[5],"log_object":{"k":"v"}})");
  // The notice posts an empty object although its opponent and second value were set.
  EXPECT_EQ(posted.at(450007), OrderedJson::object());
  // Unlike the revenge and post values, the entry id is sent as a number.
  EXPECT_EQ(posted.at(460003).dump(), R"({"meta_entry_id":44})");

  ASSERT_TRUE(state->entries.has_value());
  const std::vector<ConfirmationEntry>& entries = *state->entries;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "Ann");
  // The entry id comes from the key "12", not from the "id" value 6 inside the entry. The entries
  // also keep reply order: 12 comes first with confirm_order 5, before 13 with confirm_order 1.
  EXPECT_EQ(entries[0].entryId, 12);
  EXPECT_EQ(entries[0].amount, 2);
  EXPECT_EQ(entries[1].entryId, 13);
  EXPECT_EQ(entries[1].name, "");  // only type 101 carries texts
  EXPECT_EQ(entries[1].value64, 9);
  EXPECT_EQ(state->drawPrice, 30);
  // A countdown of 0 still counts as arrived, which is why the flag is checked apart from the
  // seconds.
  EXPECT_TRUE(state->drawCountdownArrived);
  EXPECT_EQ(state->drawCountdownSeconds, 0);
  EXPECT_EQ(state->discountPercent, 0);
  // One recent result is a single text of four values joined by underscores: reward id 1, amount
  // 2, building 3 and reward count "4" give 1_2_3_4.
  EXPECT_EQ(state->recentResults, (std::vector<std::string>{"1_2_3_4"}));
  EXPECT_EQ(state->currentValue52, std::nullopt);
  EXPECT_EQ(state->currentValue56, 1);
  EXPECT_TRUE(state->offerAArrived);
  EXPECT_EQ(state->offerASeconds, 15);
  // Content, amount, kind and both texts come from confirm_detail. Its reward_count of 101 ends up
  // as the current kind, while the outer kind of 1 is what currentValue56 holds.
  EXPECT_EQ(state->currentContentId, 8);
  EXPECT_EQ(state->currentAmount, 3);
  EXPECT_EQ(state->currentKind, 101);
  EXPECT_EQ(state->currentName, "Bo");
  EXPECT_EQ(state->currentSecondName, "n");
  EXPECT_EQ(state->resetPrice, 25);
  EXPECT_EQ(state->offerCSeconds, std::nullopt);
  EXPECT_EQ(state->offerDSeconds, 7);

  EXPECT_EQ(revenge->result, 1);
  EXPECT_EQ(post->result, -99);
  // The counters are indexed from 0, so meta_counter4 lands at index 3.
  EXPECT_EQ(meta->counters[3], 4);
  ASSERT_EQ(meta->entries.size(), 2u);
  // The first entry carries no meta_last and reads as 1; the second sends 0 and keeps it.
  EXPECT_EQ(meta->entries[0].last, 1);
  EXPECT_EQ(meta->entries[1].last, 0);
  // Numbered keys in meta_progress count entries by position from 1, not by id. Key "2" reaches
  // the second entry, whose id is 5, and sets its progress to 50.
  EXPECT_EQ(meta->entries[1].progress, 50);
  EXPECT_TRUE(meta->progressFlag);
  ASSERT_EQ(meta->players.size(), 1u);
  // The reply sends the number 7 for this text, and it is stored as "7".
  EXPECT_EQ(meta->players[0].text, "7");
  EXPECT_EQ(meta->ids, (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(text->status, -9);
  EXPECT_EQ(text->text, "code");
  EXPECT_EQ(entry->value, 80);
}

// The challenge marks come in reply order; a reply that does not read keeps
// none, and any payload is to empty the chat's tables first.
TEST_F(BattleLogMetaMessagesTest, ChallengeMarksReadAllOrNone) {
  auto marks = std::make_shared<ChatCountersRequest>(nullptr);
  const auto posted = SendAll({{marks, R"({"9000000000":"3","12":"-1"})"}});
  EXPECT_TRUE(marks->answered);
  EXPECT_EQ(posted.at(450006), OrderedJson::object());
  EXPECT_TRUE(marks->clearsMarks);
  // The ids come back in reply order, not sorted. 9000000000 is beyond 32 bits, so a narrower key
  // type would break this check.
  EXPECT_EQ(marks->marks.keys(), (std::vector<int64_t>{9000000000, 12}));
  EXPECT_EQ(*marks->marks.find(9000000000), 3);
  EXPECT_EQ(*marks->marks.find(12), -1);

  // Answered and clears are separate expectations because a failed reply may still ask for the
  // tables to be emptied.
  struct Case {
    const char* name;
    const char* payload;
    bool answered;
    bool clears;
    size_t marks;
  };
  // The failing rows with an id or mark error expect no marks, even where the first pair, 5 with
  // "1", was good. "5" and "05" are different JSON keys but the same number, so they collide as
  // ids. A list is accepted here as a reply without marks, while null is not answered.
  const Case cases[] = {
      {"marks", R"({"5":"1"})", true, true, 1},
      {"empty", "{}", true, true, 0},
      {"not an object", "[1]", true, true, 0},
      {"none", "null", false, false, 0},  // the reader stops before emptying
      {"id not a number", R"({"5":"1","x":"2"})", false, true, 0},
      {"mark not a text", R"({"5":1})", false, true, 0},
      {"same id twice", R"({"5":"1","05":"2"})", false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new request, so neither marks nor the clear flag carry over from the row
    // before.
    ChatCountersRequest m(nullptr);
    Answer(m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m.answered, c.answered);
    EXPECT_EQ(m.clearsMarks, c.clears);
    EXPECT_EQ(m.marks.size(), c.marks);
  }
}

TEST(BattleLogMetaMessagesReplyTest, ReadersStopWhereTheReplyGoesWrong) {
  // Each row gives a name, a new request, a reply and whether it should read. Some rows work as
  // pairs: a detail under kind 2 fails without reward_count but passes with it at 0. Progress key
  // "1" fails because no entries came to hold it, whereas progress sent as a list is skipped. A
  // null fails where a value is expected, but a number is accepted as a text.
  const AnswerCase cases[] = {
      {"confirmations: not an object", Make<ConfirmationStateRequest>(), "[]", false},
      {"confirmations: nothing but counters", Make<ConfirmationStateRequest>(), R"({"confirm_counter2":"x"})", false},
      {"confirmations: an entry id that is no number", Make<ConfirmationStateRequest>(),
       R"({"confirm_entries":{"a":{}}})", false},
      {"confirmations: an entry without its order", Make<ConfirmationStateRequest>(),
       R"({"confirm_entries":{"1":{"kind":1,"item_count":1,"confirm_number":1,"timer_value":1,"id":1}}})", false},
      {"confirmations: a text entry without its name", Make<ConfirmationStateRequest>(),
       R"({"confirm_entries":{"1":{"kind":101,"item_count":1,"confirm_number":1,"timer_value":1,"confirm_order":1,
                                   "id":1}}})",
       false},
      {"confirmations: a summary without its list", Make<ConfirmationStateRequest>(),
       R"({"confirm_summary":{"timer_value":1}})", false},
      {"confirmations: a current entry that is no object", Make<ConfirmationStateRequest>(),
       R"({"confirm_current":[]})", false},
      {"confirmations: a detail of another selector still needs its count key", Make<ConfirmationStateRequest>(),
       R"({"confirm_current":{"kind":2,"confirm_detail":{"reward_id":1}}})", false},
      {"confirmations: a detail of another selector", Make<ConfirmationStateRequest>(),
       R"({"confirm_current":{"kind":2,"confirm_detail":{"reward_id":1,"reward_count":0}}})", true},
      {"revenge: no payload", Make<RevengeBattleRequest>(), "null", false},
      {"revenge: not an object", Make<RevengeBattleRequest>(), "[]", false},
      {"revenge: no result", Make<RevengeBattleRequest>(), "{}", false},
      {"post: a result that is no number", Make<BattleLogPostRequest>(), R"({"status":"one"})", false},
      {"meta: not an object", Make<MetaEventStateRequest>(), "[]", false},
      {"meta: entries not a list", Make<MetaEventStateRequest>(), R"({"meta_entries":{}})", false},
      {"meta: an entry with a null value", Make<MetaEventStateRequest>(),
       R"({"meta_entries":[{"meta_entry_id":1,"value1":null,"value2":3}]})", false},
      {"meta: progress beyond the entries", Make<MetaEventStateRequest>(), R"({"meta_progress":{"1":5}})", false},
      {"meta: progress that is no object is skipped", Make<MetaEventStateRequest>(), R"({"meta_progress":[1]})", true},
      {"meta: a player without a value", Make<MetaEventStateRequest>(),
       R"({"meta_players":[{"user_id":"u","text2":"t","value1":1,"value2":2}]})", false},
      {"meta: ids not a list", Make<MetaEventStateRequest>(), R"({"meta_ids":5})", false},
      {"meta: a null id", Make<MetaEventStateRequest>(), R"({"meta_ids":[1,null]})", false},
      {"meta text: a null text", Make<MetaEventTextRequest>(), R"({"meta_text":null})", false},
      {"meta text: a number reads as its text", Make<MetaEventTextRequest>(), R"({"meta_text":12})", true},
      {"meta entry: nothing", Make<MetaEventEntryRequest>(), "{}", true},
      {"meta entry: not an object", Make<MetaEventEntryRequest>(), R"("x")", false},
  };
  CheckAnswers(cases, [] {});
}

// Unlike the challenge marks, these two readers keep what was read before the failure, so a caller
// has to look at answered before using the entries. Confirmation "2" has only its kind and is not
// added, which leaves one entry.
TEST(BattleLogMetaMessagesReplyTest, EntriesReadBeforeAFailureStay) {
  ConfirmationStateRequest m(nullptr);
  Answer(m, OrderedJson::parse(R"({"confirm_entries":{
      "1":{"kind":1,"item_count":1,"confirm_number":1,"timer_value":1,"confirm_order":1,"id":1},
      "2":{"kind":1}}})"));
  EXPECT_FALSE(m.answered);
  ASSERT_TRUE(m.entries.has_value());
  EXPECT_EQ(m.entries->size(), 1u);

  // The same holds for the meta entries: the second lacks value2, so only the first is kept.
  MetaEventStateRequest meta(nullptr);
  Answer(meta, OrderedJson::parse(R"({"meta_entries":[{"meta_entry_id":1,"value1":2,"value2":3},
                                                      {"meta_entry_id":2,"value1":2}]})"));
  EXPECT_FALSE(meta.answered);
  EXPECT_EQ(meta.entries.size(), 1u);
}

}  // namespace
}  // namespace game

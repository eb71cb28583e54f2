// The confirmation window's two actions: what each posts and how each reads
// its reply, end to end through the network manager and case by case on the
// reader.

#include <gtest/gtest.h>

#include "game/net/messages/CatalogueFlow_test.h"
#include "game/net/messages/confirmation/ConfirmationEntryRequest.h"
#include "game/net/messages/confirmation/ConfirmationKindRequest.h"
#include "game/net/messages/MessageTestSupport_test.h"

namespace game {
namespace {

using ConfirmationMessagesTest = CatalogueFlowTest;

// Sends both requests together and checks the posted parameters, then the fields read from each
// reply. The replies mix numbers with numbers given as texts, such as "9" and 4, because the
// integer reader must take both.
TEST_F(ConfirmationMessagesTest, BothActionsTravelAndReadTheirReplies) {
  auto entry = std::make_shared<ConfirmationEntryRequest>(nullptr);
  entry->recordKey = 3, entry->recordId = 41;
  auto kind = std::make_shared<ConfirmationKindRequest>(nullptr);
  kind->kind = ConfirmationTab::Second;
  const auto posted = SendAll({
      {entry, R"({"result":"1"})"},
      {kind, R"({"result":1,"building_id":"9","item_id":"700","item_amount":4,"item_kind":"101",
                 "text1":"first","text2":"second"})"},
  });
  // The posted parameters are looked up by command number. Comparing the dumped text also fixes
  // the order of the keys and that the values go out as numbers.
  EXPECT_EQ(posted.at(431003).dump(), R"({"record_key":3,"id":41})");
  // The enum value Second travels as the number 2.
  EXPECT_EQ(posted.at(431004).dump(), R"({"kind":2})");
  ASSERT_TRUE(entry->answered);
  EXPECT_EQ(entry->result, 1);
  ASSERT_TRUE(kind->answered);
  EXPECT_EQ(kind->result, 1);
  EXPECT_EQ(kind->objectId, 9);
  EXPECT_EQ(kind->record.itemId, 700);
  EXPECT_EQ(kind->record.amount, 4);
  EXPECT_EQ(kind->record.itemKind, 101);
  EXPECT_EQ(kind->record.text1, "first");
  EXPECT_EQ(kind->record.text2, "second");
}

// Covers which parts of the reply are read for which item kind. The expected text2 is an optional
// because none (texts not read) and an empty text (kind 101 without the key) are different
// outcomes.
TEST(ConfirmationMessagesReplyTest, TheKindReplyReadsWhatItCarries) {
  struct Case {
    const char* name;
    const char* payload;
    int32_t objectId;
    int32_t itemKind;
    const char* text1;
    std::optional<std::string> text2;
  };
  // The second case sends both texts with kind 102 and expects neither. The third leaves the kind
  // at 0, so its text1 is ignored as well.
  const Case cases[] = {
      {"no object id", R"({"item_kind":101,"text1":"a","text2":"b"})", -1, 101, "a", "b"},
      {"another kind reads no text", R"({"building_id":2,"item_kind":102,"text1":"a","text2":"b"})", 2, 102, "",
       std::nullopt},
      {"no item kind", R"({"text1":"a"})", -1, 0, "", std::nullopt},
      {"kind 101 without texts", R"({"item_kind":101})", -1, 101, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new request for each case, so no value carries over from the one before.
    ConfirmationKindRequest m(nullptr);
    Answer(m, OrderedJson::parse(c.payload));
    ASSERT_TRUE(m.answered);
    EXPECT_EQ(m.objectId, c.objectId);
    EXPECT_EQ(m.record.itemKind, c.itemKind);
    EXPECT_EQ(m.record.text1, c.text1);
    EXPECT_EQ(m.record.text2, c.text2);
  }
}

// Each case gives a request, a reply and whether the reply is to be accepted. Missing keys are
// accepted while nulls and wrong types are refused, except in the last case, where the null text
// belongs to a kind whose texts are not read. A text field given as the number 5 is refused,
// although integer fields may come as texts.
TEST(ConfirmationMessagesReplyTest, ReadersStopWhereTheReplyGoesWrong) {
  const AnswerCase cases[] = {
      {"entry: no result", Make<ConfirmationEntryRequest>(), "{}", true},
      {"entry: no payload", Make<ConfirmationEntryRequest>(), "null", false},
      {"entry: a list", Make<ConfirmationEntryRequest>(), "[]", false},
      {"entry: a null result", Make<ConfirmationEntryRequest>(), R"({"result":null})", false},
      {"entry: a result that is no number", Make<ConfirmationEntryRequest>(), R"({"result":"one"})", false},
      {"kind: no payload", Make<ConfirmationKindRequest>(), "null", false},
      {"kind: a text", Make<ConfirmationKindRequest>(), R"("x")", false},
      {"kind: a null object id", Make<ConfirmationKindRequest>(), R"({"building_id":null})", false},
      {"kind: a null amount", Make<ConfirmationKindRequest>(), R"({"item_amount":null})", false},
      {"kind: a null text of kind 101", Make<ConfirmationKindRequest>(), R"({"item_kind":101,"text2":null})", false},
      {"kind: a text that is a number", Make<ConfirmationKindRequest>(), R"({"item_kind":101,"text1":5})", false},
      {"kind: a null text of another kind is not read", Make<ConfirmationKindRequest>(),
       R"({"item_kind":5,"text1":null})", true},
  };
  CheckAnswers(cases, [] {});
}

}  // namespace
}  // namespace game

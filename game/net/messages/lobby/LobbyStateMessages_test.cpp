// The lobby state and list commands: what each posts and how each reads its
// reply into the message, end to end through the network manager and case by
// case on the reader.

#include <gtest/gtest.h>

#include "game/net/keys/ItemKeys.h"
#include "game/net/messages/CatalogueFlow_test.h"
#include "game/net/messages/lobby/LobbyEntryCheckRequest.h"
#include "game/net/messages/lobby/LobbyFlagRequest.h"
#include "game/net/messages/lobby/LobbyKindListRequest.h"
#include "game/net/messages/lobby/LobbySelectionRequest.h"
#include "game/net/messages/lobby/LobbyStateRequest.h"
#include "game/net/messages/MessageTestSupport_test.h"

namespace game {
namespace {

using LobbyStateMessagesTest = CatalogueFlowTest;

// Mixes a quoted number with bare ones, since the readers take both forms. The values differ from
// each other, so a value stored in the wrong field would show.
constexpr const char* kTroopOffer = R"({"unit_id":"5","lobby_value1":6,"lobby_value2":7,"lobby_value3":8,"pick_extra":9})";
// Has neither unit_id nor lobby_value3, which is why the same text can later serve as a malformed
// troop offer.
constexpr const char* kCommanderOffer = R"({"commander_id":3,"lobby_value1":1,"lobby_value2":2,"pick_extra":4})";

// Sends five commands through the network manager, compares the parameters they posted, then
// checks the fields decoded from each reply. A sixth message, the commander form of the kind list,
// is answered directly instead.
TEST_F(LobbyStateMessagesTest, EveryCommandTravelsAndReadsItsFixtureReply) {
  auto state = std::make_shared<LobbyStateRequest>(nullptr);
  auto selection = std::make_shared<LobbySelectionRequest>(nullptr);
  auto troops = std::make_shared<LobbyKindListRequest>(nullptr);
  troops->kindText = std::string(ProtocolKeys::kYesText);
  auto commanders = std::make_shared<LobbyKindListRequest>(nullptr);
  commanders->kindText = std::string(ProtocolKeys::kNoText);
  auto flag = std::make_shared<LobbyFlagRequest>(nullptr);
  auto check = std::make_shared<LobbyEntryCheckRequest>(nullptr);

  // Quoted and bare numbers alternate across the head values, the lists and the trailing values,
  // so both forms are exercised in each part. Several optional state keys are left out and must
  // not make the reply fail.
  const std::string statePayload = std::string(R"({"lobby_open":"1","lobby_state1":2,"lobby_state11":"11",
      "troop_counter":3,"commander_counter":"4","lobby_result":5,"lobby_state5":"55",
      "unit_picks":[)") + kTroopOffer + R"(],"commander_picks":[)" + kCommanderOffer + R"(],
      "unit_entries":[{"unit_id":1,"lobby_value1":2,"lobby_value2":"5","lobby_value3":4}],
      "commander_entries":[{"commander_id":3,"lobby_value1":1,"lobby_value2":2}],
      "lobby_extras":[{"extra1":1,"id":"70","extra3":3},{"extra1":2,"id":71,"extra3":0}],
      "lobby_state6":6,"lobby_points":"90","lobby_state7":"7"})";
  // Two identical offers show that elements are appended one by one and that duplicates are not
  // merged.
  const std::string troopPayload = std::string(R"({"kind_counter":"2","premium":"30","lobby_offers":[)") +
                                   kTroopOffer + "," + kTroopOffer + "]}";
  const std::string commanderPayload =
      std::string(R"({"kind_counter":1,"lobby_offers":[)") + kCommanderOffer + "]}";
  // Posted parameters are looked up by command number. Both kind lists use 410003, so only the
  // troop one can be sent here.
  const auto posted = SendAll({
      {state, statePayload.c_str()},
      {selection, R"({"lobby_points":12,"unit_entries":[{"unit_id":1,"lobby_value1":2,"lobby_value2":5,
                      "lobby_value3":4}]})"},
      {troops, troopPayload.c_str()},
      {flag, R"({"lobby_result":"1"})"},
      {check, R"({"lobby_result":2})"},
  });
  // Checked before any field, because a message whose reader failed could still hold partly filled
  // or default values. The command number in the failure text tells which message it was.
  for (const ServerRequest* m : std::initializer_list<const ServerRequest*>{
           state.get(), selection.get(), troops.get(), flag.get(), check.get()}) {
    EXPECT_TRUE(m->answered) << m->command;
  }
  // The dump is compared as exact text, so a command without parameters must post an empty object.
  EXPECT_EQ(posted.at(410011).dump(), "{}");
  EXPECT_EQ(posted.at(410013).dump(), "{}");
  // Shows that kindText travels under the key "kind", as the text that kYesText holds.
  EXPECT_EQ(posted.at(410003).dump(), R"({"kind":"yes"})");
  EXPECT_EQ(posted.at(410006).dump(), "{}");
  EXPECT_EQ(posted.at(410012).dump(), "{}");

  EXPECT_EQ(state->openState, 1);
  EXPECT_EQ(state->stateValue1, 2);
  EXPECT_EQ(state->stateValue11, 11);
  EXPECT_EQ(state->troopKindCounter, 3);
  EXPECT_EQ(state->commanderKindCounter, 4);
  // The key lobby_result fills extraValue; the field's name does not follow the key.
  EXPECT_EQ(state->extraValue, 5);
  EXPECT_EQ(state->stateValue5, 55);
  ASSERT_EQ(state->troopOffers.size(), 1u);
  // The extra value exists only in picks, so 9 here and 4 below show that the offers went through
  // the pick readers, not the entry readers.
  EXPECT_EQ(state->troopOffers[0].extra, 9);
  ASSERT_EQ(state->commanderOffers.size(), 1u);
  EXPECT_EQ(state->commanderOffers[0].extra, 4);
  ASSERT_EQ(state->troopEntries.size(), 1u);
  // A troop entry starts with its count as the initial count and nothing used.
  EXPECT_EQ(state->troopEntries[0].count, 5);
  EXPECT_EQ(state->troopEntries[0].maximumCount, 5);
  EXPECT_EQ(state->troopEntries[0].deployedCount, 0);
  ASSERT_EQ(state->stageEntries.size(), 2u);
  // The second element is checked to prove that list order is kept and that the stage number and
  // the quoted or bare id go to value1 and value2 respectively.
  EXPECT_EQ(state->stageEntries[1].value1, 2);
  EXPECT_EQ(state->stageEntries[1].value2, 71);
  EXPECT_TRUE(state->idListA.empty() && state->idListB.empty());
  EXPECT_EQ(state->stateValue6, 6);
  EXPECT_EQ(state->lobbyPoints, 90);
  EXPECT_EQ(state->stateValue7, 7);

  EXPECT_EQ(selection->lobbyPoints, 12);
  ASSERT_EQ(selection->troopEntries.size(), 1u);
  EXPECT_EQ(selection->troopEntries[0].maximumCount, 5);
  // The reply had no commander_entries key, and an absent list leaves the vector empty without
  // failing the reading.
  EXPECT_TRUE(selection->commanderEntries.empty());
  EXPECT_EQ(troops->kindCounter, 2);
  EXPECT_EQ(troops->premiumSpent, 30);
  EXPECT_EQ(troops->troopOffers.size(), 2u);
  EXPECT_TRUE(troops->commanderOffers.empty());
  // The server answers one number with one reply: the commander list on its own.
  Answer(*commanders, OrderedJson::parse(commanderPayload));
  ASSERT_TRUE(commanders->answered);
  // The commander kind fills commanderOffers alone, mirroring the troop message above, where only
  // troopOffers was filled.
  EXPECT_EQ(commanders->commanderOffers.size(), 1u);
  EXPECT_TRUE(commanders->troopOffers.empty());
  EXPECT_EQ(flag->resultValue, 1);
  EXPECT_EQ(check->resultValue, 2);
}

// Covers the lenient side of the state reader: no key is required, and a list key holding
// something else costs only that list.
TEST(LobbyStateMessagesReplyTest, AnEmptyStateReadsAsNothingAndAListThatIsNoListIsPassedOver) {
  LobbyStateRequest empty(nullptr);
  Answer(empty, OrderedJson::parse("{}"));
  ASSERT_TRUE(empty.answered);
  // One value from the head, two from the tail: absent keys leave the defaults of 0 in place.
  EXPECT_EQ(empty.openState + empty.lobbyPoints + empty.stateValue7, 0);
  EXPECT_TRUE(empty.troopOffers.empty() && empty.stageEntries.empty());

  LobbyStateRequest skipped(nullptr);
  Answer(skipped, OrderedJson::parse(std::string(R"({"unit_picks":"none","commander_picks":[)") + kCommanderOffer +
                                     R"(],"lobby_state7":3})"));
  ASSERT_TRUE(skipped.answered);
  EXPECT_TRUE(skipped.troopOffers.empty());
  // The commander list and the trailing number come after the bad unit_picks, so finding both
  // shows that reading went on past it.
  EXPECT_EQ(skipped.commanderOffers.size(), 1u);
  EXPECT_EQ(skipped.stateValue7, 3);
}

// Runs malformed and borderline replies through the readers, each with the answer expected of it.
TEST(LobbyStateMessagesReplyTest, ReadersStopWhereTheReplyGoesWrong) {
  // The lambda copies the view into kindText. The kind has to be set before the reply is read,
  // because it selects which kind of offer the reader expects.
  auto withKind = [](std::string_view kind) {
    return Make<LobbyKindListRequest>([kind](LobbyKindListRequest& m) { m.kindText = std::string(kind); });
  };
  // Kept in a named string because the case table holds only the pointer from c_str(), which must
  // stay valid until CheckAnswers has run.
  const std::string commanderShaped = std::string(R"({"lobby_offers":[)") + kCommanderOffer + "]}";
  // Each row gives a label, the message, the reply text and whether the reading should succeed.
  // The value 4294967296 is 2^32, above the int32_t maximum of 2147483647, so it must fail rather
  // than wrap to 0. Missing and null keys inside a record fail, though the top-level keys are
  // optional. The same non-list offers fail for troops but pass for commanders, and a troop list
  // that is no list passes in the selection reply: these differences are deliberate expectations,
  // so a change that unifies the readers breaks rows here.
  const AnswerCase cases[] = {
      {"state: no payload", Make<LobbyStateRequest>(), "null", false},
      {"state: a list", Make<LobbyStateRequest>(), "[]", false},
      {"state: a value that is no number", Make<LobbyStateRequest>(), R"({"lobby_state9":"x"})", false},
      {"state: a value out of range", Make<LobbyStateRequest>(), R"({"lobby_points":"4294967296"})", false},
      {"state: a stage without its value", Make<LobbyStateRequest>(), R"({"lobby_extras":[{"extra1":1,"id":2}]})",
       false},
      {"state: a null in a record", Make<LobbyStateRequest>(),
       R"({"commander_entries":[{"commander_id":null,"lobby_value1":1,"lobby_value2":2}]})", false},
      {"state: an element that is no object", Make<LobbyStateRequest>(), R"({"unit_entries":[1]})", false},
      {"troops: commander-shaped offers", withKind(ProtocolKeys::kYesText), commanderShaped.c_str(), false},
      {"troops: offers that are no list", withKind(ProtocolKeys::kYesText), R"({"lobby_offers":{}})", false},
      {"commanders: offers that are no list", withKind(ProtocolKeys::kNoText), R"({"lobby_offers":{}})", true},
      {"kinds: no payload", withKind(ProtocolKeys::kNoText), "null", false},
      {"kinds: a premium that is no number", withKind(ProtocolKeys::kNoText), R"({"premium":true})", false},
      {"selection: troops that are no list", Make<LobbySelectionRequest>(), R"({"unit_entries":3})", true},
      {"selection: a commander without its value", Make<LobbySelectionRequest>(),
       R"({"commander_entries":[{"commander_id":1,"lobby_value1":1}]})", false},
      {"selection: no payload", Make<LobbySelectionRequest>(), "null", false},
      {"flag: no payload", Make<LobbyFlagRequest>(), "null", false},
      {"flag: nothing", Make<LobbyFlagRequest>(), "{}", true},
      {"check: a result that is no number", Make<LobbyEntryCheckRequest>(), R"({"lobby_result":[]})", false},
  };
  CheckAnswers(cases, [] {});
}

}  // namespace
}  // namespace game

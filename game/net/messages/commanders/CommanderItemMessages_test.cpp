// Commander roster and item commands: the requests they write, how their
// replies read, and a round trip through the transport.

#include <gtest/gtest.h>

#include "game/net/messages/CatalogueTestSupport_test.h"
#include "game/net/messages/commanders/CommanderAddRequest.h"
#include "game/net/messages/commanders/CommanderCounterPaymentRequest.h"
#include "game/net/messages/commanders/CommanderExchangeRequest.h"
#include "game/net/messages/commanders/CommanderFlagRequest.h"
#include "game/net/messages/commanders/CommanderKindActionRequest.h"
#include "game/net/messages/commanders/CommanderPaidActionRequest.h"
#include "game/net/messages/commanders/CommanderPaidUpdateRequest.h"
#include "game/net/messages/commanders/CommanderPointsRequest.h"
#include "game/net/messages/commanders/CommanderRecordCostRequest.h"
#include "game/net/messages/commanders/CommanderRecordPaymentRequest.h"
#include "game/net/messages/commanders/CommanderRecordValueRequest.h"
#include "game/net/messages/commanders/CommanderRewardRequest.h"
#include "game/net/messages/commanders/CommanderRosterPingRequest.h"
#include "game/net/messages/commanders/CommanderSlotUpdateRequest.h"
#include "game/net/messages/commanders/CommanderStateRequest.h"
#include "game/net/messages/commanders/CommanderValueRequest.h"
#include "game/net/messages/items/ItemActionRequest.h"
#include "game/net/messages/items/ItemExchangeRequest.h"
#include "game/net/messages/items/ItemRefreshRequest.h"
#include "game/net/messages/items/ItemValueRequest.h"

namespace game {
namespace {

// Each row gives a name, a message with its fields set, the command number and the exact
// parameters. The rows pin down how ids travel: as text for 180002 to 180007 and 180013, as JSON
// numbers for the other commands here that send one.
TEST(CommanderRosterMessagesTest, RequestsWriteTheirParameters) {
  const RequestCase cases[] = {
      {"add", Make<CommanderAddRequest>([](auto& m) { m.commanderId = 4; }), 180002, R"({"commander_id":"4"})"},
      {"paid action", Make<CommanderPaidActionRequest>([](auto& m) { m.commanderId = 4, m.value1 = 2; }), 180003,
       R"({"commander_id":"4","value":"2"})"},
      {"slots", Make<CommanderSlotUpdateRequest>([](auto& m) {
         // Three different slot values make a swapped pair show up in the expected JSON. The 0 and
         // the -1 also show that such values are written out and not dropped.
         m.commanderId = 4, m.slot1Value = 11, m.slot2Value = 0, m.slot3Value = -1, m.value1 = 3;
       }),
       180005, R"({"commander_id":"4","skill_slot1":"11","skill_slot2":"0","skill_slot3":"-1","value":"3"})"},
      {"paid update", Make<CommanderPaidUpdateRequest>([](auto& m) {
         // The two values differ, so writing one under the other's key would fail the row.
         m.commanderId = 4, m.value1 = 1, m.premiumAmount = 30, m.value2 = 2;
       }),
       180006, R"({"commander_id":"4","value1":"1","premium":"30","value2":"2"})"},
      {"points", Make<CommanderPointsRequest>([](auto& m) {
         // This battle id is larger than 32 bits can hold, so the row fails if the id is narrowed
         // on its way into the text.
         m.battleId = 5000000000, m.commanderId = 4, m.slotValue = 1, m.useKind = 2, m.useCount = 3, m.points = 9,
         m.campaignFlag = 1;
       }),
       180007,
       R"({"battle_id":"5000000000","commander_id":"4","slot_value":"1","use_kind":"2","use_count":"3","points":"9","campaign_flag":"1"})"},
      {"reward", Make<CommanderRewardRequest>([](auto& m) { m.commanderId = 4, m.value1 = 6, m.sentWallet1 = 100; }),
       180009, R"({"commander_id":4,"value":6})"},
      {"value", Make<CommanderValueRequest>([](auto& m) { m.commanderId = 4, m.value1 = 6; }), 180010,
       R"({"commander_id":4,"value":6})"},
      // The flag is a JSON boolean while the id travels as text.
      {"flag", Make<CommanderFlagRequest>([](auto& m) { m.commanderId = 4, m.flag = true; }), 180013,
       R"({"commander_id":"4","commander_flag":true})"},
      {"state", Make<CommanderStateRequest>([](auto& m) { m.commanderId = 4; }), 180014, R"({"commander_id":4})"},
      {"exchange", Make<CommanderExchangeRequest>([](auto& m) { m.commanderId = 4, m.value1 = 1, m.kind = 2; }),
       180018, R"({"commander_id":4,"value":1,"kind":2})"},
      {"kind action", Make<CommanderKindActionRequest>([](auto& m) { m.commanderId = 4, m.kind = 3; }), 180019,
       R"({"commander_id":4,"kind":3})"},
      {"counter payment", Make<CommanderCounterPaymentRequest>([](auto& m) { m.commanderId = 4, m.kind = 1; }), 180020,
       R"({"commander_id":4,"kind":1})"},
      {"record payment", Make<CommanderRecordPaymentRequest>([](auto& m) { m.recordId = 8, m.kind = 2; }), 180023,
       R"({"record_id":8,"kind":2})"},
      {"record cost", Make<CommanderRecordCostRequest>([](auto& m) { m.recordId = 8, m.amount = 50; }), 180024,
       R"({"record_id":8})"},
      {"record value", Make<CommanderRecordValueRequest>([](auto& m) { m.recordId = 8; }), 180025,
       R"({"record_id":8})"},
      {"ping", Make<CommanderRosterPingRequest>(), 180026, "{}"},
  };
  // Some fields are set although the expected JSON lacks them: the reward's sentWallet1 of 100 and
  // the record cost's amount of 50 belong to the message but are not sent.
  for (const RequestCase& c : cases) CheckRequest(c);
}

// Each key row gives the key, whether it is required, a sample value and the text the field then
// shows; some rows add one more JSON value. The required mark has to agree with the KeyUse in
// ReadReply: both keys of the exchange and of the counter payment are false here because they are
// read as optional.
TEST(CommanderRosterMessagesTest, FlatRepliesReadTheirKeysInOrder) {
  const FlatReplyCase cases[] = {
      {"reward", Make<CommanderRewardRequest>(),
       Fields<CommanderRewardRequest>([](auto& m) {
         // The four wallet values are expected in quotes because they are kept as text, while
         // result is expected as a bare number. The entries stand in the same order as the key
         // rows below.
         return std::vector<std::string>{Str(m.replyWallet1), Str(m.replyWallet2), Str(m.replyWallet3),
                                         Str(m.replyWallet4), Str(m.result)};
       }),
       {{"res1", true, R"("1")", "'1'", "1"},
        {"res2", true, R"("2")", "'2'"},
        {"res3", true, R"("3")", "'3'"},
        {"premium", true, R"("4")", "'4'"},
        {"result", true, R"("1")", "1", "1"}}},
      {"value", Make<CommanderValueRequest>(),
       Fields<CommanderValueRequest>([](auto& m) { return std::vector<std::string>{Str(m.counterPoints), Str(m.value2)}; }),
       {{"counter_points", true, R"("40")", "40", "40"}, {"second_value", false, R"("2")", "2", R"("2x")"}}},
      {"state", Make<CommanderStateRequest>(),
       Fields<CommanderStateRequest>([](auto& m) { return std::vector<std::string>{Str(m.result)}; }),
       {{"value", true, R"("3")", "3", "3"}}},
      {"exchange", Make<CommanderExchangeRequest>(),
       Fields<CommanderExchangeRequest>([](auto& m) {
         // Premium comes first, as in the key rows and in ReadReply, although the class declares
         // the capped points before it.
         return std::vector<std::string>{Str(m.replyWallet4Value), Str(m.cappedPoints2)};
       }),
       {{"premium", false, R"("12")", "12", "12"}, {"capped_points", false, R"("7")", "7", "null"}}},
      {"kind action", Make<CommanderKindActionRequest>(),
       Fields<CommanderKindActionRequest>([](auto& m) {
         return std::vector<std::string>{Str(m.replyWallet3Value), Str(m.replyWallet4Value), Str(m.result)};
       }),
       {{"res3", false, R"("5")", "5", "5"}, {"premium", false, R"("6")", "6"}, {"second_value", false, R"("1")", "1"}}},
      {"counter payment", Make<CommanderCounterPaymentRequest>(),
       Fields<CommanderCounterPaymentRequest>([](auto& m) {
         // The key rows for this message sample a bare 80 and a quoted "9", as its amounts may
         // come as a number or as decimal text.
         return std::vector<std::string>{Str(m.counterPoints), Str(m.replyWallet4Value)};
       }),
       {{"counter_points", false, "80", "80", R"("x")"}, {"premium", false, R"("9")", "9", "true"}}},
  };
  for (const FlatReplyCase& c : cases) {
    CheckFlatReply(c);
    // Only commands that refuse a payload of another kind belong in this table. The points, record
    // payment and record cost commands accept one, so the next test covers them.
    CheckRefusesNonObject(c);
  }
}

// Covers replies whose outcome depends on more than single keys: a missing payload that is
// accepted, a refusal that still reads well, and amounts chosen by kind. Each reader below turns
// the fields of one message type into a string for comparison. The readers use static_cast, which
// checks nothing at run time, so a row must pair its factory with the reader of the same type.
TEST(CommanderRosterMessagesTest, OtherRepliesReadAsTheirCommandsSay) {
  const auto points = [](ServerRequest& m) {
    auto& p = static_cast<CommanderPointsRequest&>(m);
    return std::to_string(p.newCappedPoints) + "," + std::to_string(p.secondValue);
  };
  // Shows accepted and not the return value: result "2" is answered and still gives false here.
  const auto flag = [](ServerRequest& m) { return Str(static_cast<CommanderFlagRequest&>(m).accepted); };
  // Written as status, colon, amount, comma, record value, so "1:9,4" means status 1, amount 9 and
  // record value 4.
  const auto payment = [](ServerRequest& m) {
    auto& p = static_cast<CommanderRecordPaymentRequest&>(m);
    return std::to_string(p.status) + ":" + std::to_string(p.amount) + "," + std::to_string(p.recordValue);
  };
  // The amount starts at 77 to show what a reply does to it. Kind 1 takes 9 from res3 and kind 2
  // takes 8 from premium, a result entry brings it to 0, and a payload that is not an object
  // leaves 77.
  const auto kind = [](int32_t k) {
    return Make<CommanderRecordPaymentRequest>([k](auto& m) { m.kind = k, m.amount = 77; });
  };
  // A payload of 5 is answered and leaves the result at 0, so a 0 alone does not show that a
  // result was sent.
  const auto cost = [](ServerRequest& m) { return std::to_string(static_cast<CommanderRecordCostRequest&>(m).result); };
  const auto value = [](ServerRequest& m) {
    return std::to_string(static_cast<CommanderRecordValueRequest&>(m).recordValue);
  };
  // Each row gives a name, a factory, the payload, whether the reading succeeds, the reader and
  // the expected string. Failed rows are compared too: the points reply without a second value
  // gives "5,0", so the capped points read before the failure stay on the message.
  const ReplyCase cases[] = {
      {"points", Make<CommanderPointsRequest>(), R"({"capped_points":"5","second_value":"6"})", true, points, "5,6"},
      {"points without payload", Make<CommanderPointsRequest>(), "null", true, points, "0,0"},
      {"points without second value", Make<CommanderPointsRequest>(), R"({"capped_points":"5"})", false, points,
       "5,0"},
      {"flag accepted", Make<CommanderFlagRequest>(), R"({"result":"1"})", true, flag, "true"},
      {"flag refused", Make<CommanderFlagRequest>(), R"({"result":"2"})", true, flag, "false"},
      {"flag without result", Make<CommanderFlagRequest>(), "{}", false, flag, "false"},
      // A result entry wins over the amounts beside it.
      {"payment refused", kind(1), R"({"result":"3","res3":"9","record_value":"4"})", true, payment, "-1:0,0"},
      {"payment bad result", kind(1), R"({"result":"x"})", false, payment, "0:0,0"},
      {"payment kind 1", kind(1), R"({"res3":"9","premium":"8","record_value":4})", true, payment, "1:9,4"},
      {"payment kind 2", kind(2), R"({"res3":"9","premium":"8"})", true, payment, "1:8,0"},
      {"payment without payload", kind(2), "[]", true, payment, "1:77,0"},
      {"cost", Make<CommanderRecordCostRequest>(), R"({"result":1})", true, cost, "1"},
      {"cost not an object", Make<CommanderRecordCostRequest>(), "5", true, cost, "0"},
      {"record value", Make<CommanderRecordValueRequest>(), R"({"record_value":"12"})", true, value, "12"},
      {"record value bad", Make<CommanderRecordValueRequest>(), R"({"record_value":[]})", false, value, "0"},
  };
  CheckReplies(cases);
}

// Checks the item commands in two steps, first the parameters they write and then how the action
// and exchange replies read. Unlike several commander commands above, these two fail on a payload
// that is not an object.
TEST(ItemMessagesTest, RequestsAndReplies) {
  const RequestCase requests[] = {
      {"action", Make<ItemActionRequest>([](auto& m) { m.commanderId = 2, m.value1 = 5, m.kind = 1; }), 200004,
       R"({"commander_id":2,"value":5,"kind":1})"},
      {"value", Make<ItemValueRequest>([](auto& m) { m.userId = "u7", m.value1 = 3; }), 200005,
       R"({"user_id":"u7","value":3})"},
      {"refresh", Make<ItemRefreshRequest>(), 200006, "{}"},
      {"exchange", Make<ItemExchangeRequest>([](auto& m) { m.value1 = 9; }), 200007, R"({"value":9})"},
  };
  for (const RequestCase& c : requests) CheckRequest(c);

  // One table serves two message types, so each row fills both expectations and the loop compares
  // the one that fits.
  struct Case {
    const char* name;
    MessageFactory make;
    const char* payload;
    bool answered;
    // Compared for action rows only. The exchange rows with result 1 carry 0 here without failing.
    int32_t actionResult;
    // Without a value means the amount was never set, which differs from an amount of 0. An amount
    // of 40 sent with result 0 must leave it so, and the same amount with result 1 must set 40.
    std::optional<int32_t> kind22;  // the amount the exchange hands over
  };
  const Case cases[] = {
      {"action", Make<ItemActionRequest>(), R"({"result":"1"})", true, 1, {}},
      {"action without result", Make<ItemActionRequest>(), "{}", false, 0, {}},
      {"action not an object", Make<ItemActionRequest>(), "[]", false, 0, {}},
      {"exchange 0 keeps the amount", Make<ItemExchangeRequest>(), R"({"result":0,"kind22_amount":"40"})", true, 0, {}},
      {"exchange 1 sets the amount", Make<ItemExchangeRequest>(), R"({"result":1,"kind22_amount":"40"})", true, 0, 40},
      {"exchange 1 without amount", Make<ItemExchangeRequest>(), R"({"result":1})", false, 0, {}},
      {"exchange without result", Make<ItemExchangeRequest>(), R"({"kind22_amount":"40"})", false, 0, {}},
      {"exchange without payload", Make<ItemExchangeRequest>(), "null", false, 0, {}},
      {"exchange not an object", Make<ItemExchangeRequest>(), "[1]", false, 0, {}},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, since all rows run through the same checks.
    SCOPED_TRACE(c.name);
    auto m = c.make();
    Answer(*m, OrderedJson::parse(c.payload));
    // An EXPECT lets the row go on after a mismatch, so the fields are compared as well, including
    // those of replies that are meant to fail.
    EXPECT_EQ(m->answered, c.answered);
    // The cast gives null for the other message type, which skips the check. A row of a third type
    // would have only its answered value compared.
    if (auto* a = dynamic_cast<ItemActionRequest*>(m.get())) {
      EXPECT_EQ(a->result, c.actionResult);
    }
    if (auto* e = dynamic_cast<ItemExchangeRequest*>(m.get())) {
      EXPECT_EQ(e->kind22Amount, c.kind22);
    }
  }
}

// Sends messages through the fixture's transport, each with its expected parameters, a reply and
// whether that reply is answered. The refused reward has only res1 of its required keys, and its
// unset value still goes out as 0. The last entry is a further check on the message, or nullptr
// where the answered value is enough.
TEST_F(CatalogueTest, CommanderAndItemCommandsTravelThroughTheTransport) {
  const RoundTrip cases[] = {
      {"add", Make<CommanderAddRequest>([](auto& m) { m.commanderId = 3; }), R"({"commander_id":"3"})", 0,
       R"({"res1":"1","res2":"2","premium":"3"})", true, nullptr},
      {"reward refused", Make<CommanderRewardRequest>([](auto& m) { m.commanderId = 3; }),
       R"({"commander_id":3,"value":0})", 0, R"({"res1":"1"})", false, nullptr},
      {"ping", Make<CommanderRosterPingRequest>(), "{}", 0, "null", true, nullptr},
      {"item exchange", Make<ItemExchangeRequest>([](auto& m) { m.value1 = 1; }), R"({"value":1})", 0,
       R"({"result":"1","kind22_amount":"12"})", true,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<ItemExchangeRequest&>(m).kind22Amount, 12); }},
  };
  for (const RoundTrip& c : cases) Run(c);
}

}  // namespace
}  // namespace game

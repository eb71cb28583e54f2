// The clan commands: the requests they write, how their replies read, the
// clan result codes they take as answers, and a round trip through the
// transport.

#include <gtest/gtest.h>

#include "game/core/EnumCode.h"
#include "game/net/messages/CatalogueTestSupport_test.h"
#include "game/net/messages/clan/ClanCreateRequest.h"
#include "game/net/messages/clan/ClanDailyActionRequest.h"
#include "game/net/messages/clan/ClanEditRequest.h"
#include "game/net/messages/clan/ClanInfoRequest.h"
#include "game/net/messages/clan/ClanJoinRequest.h"
#include "game/net/messages/clan/ClanLeaveRequest.h"
#include "game/net/messages/clan/ClanMemberActionRequest.h"
#include "game/net/messages/clan/ClanMemberChangeRequest.h"
#include "game/net/messages/clan/ClanMemberDirectoryRequest.h"
#include "game/net/messages/clan/ClanMemberMarkRequest.h"
#include "game/net/messages/clan/ClanMemberUpdateRequest.h"
#include "game/net/messages/clan/ClanMemberValuesRequest.h"
#include "game/net/messages/clan/ClanNamedNoteAltRequest.h"
#include "game/net/messages/clan/ClanNamedNoteRequest.h"
#include "game/net/messages/clan/ClanNicknameRequest.h"
#include "game/net/messages/clan/ClanPaidActionRequest.h"
#include "game/net/messages/clan/ClanPendingAnswerRequest.h"
#include "game/net/messages/clan/ClanPendingEntryRequest.h"
#include "game/net/messages/clan/ClanPendingListRequest.h"
#include "game/net/messages/clan/ClanPlainRequest.h"
#include "game/net/messages/clan/ClanPlayerEntryAnswerRequest.h"
#include "game/net/messages/clan/ClanPlayerEntryDropRequest.h"
#include "game/net/messages/clan/ClanPlayerEntryListRequest.h"
#include "game/net/messages/clan/ClanSearchRequest.h"
#include "game/net/messages/clan/ClanSquadListRequest.h"
#include "game/net/messages/clan/PlayerClanValueRequest.h"
#include "game/net/messages/clan/SquadContributionRequest.h"
#include "game/net/messages/clan/SquadDataRequest.h"
#include "game/net/messages/clan/SquadStateRequest.h"
#include "game/net/messages/clan/SquadValues.h"

namespace game {
namespace {

using ClanMessagesTest = ::testing::Test;

// Pins the command number and the written parameters of the requests that send plain values. Most
// ids, modes and options go out as quoted texts, so clan 77 is "77", while the edit's emblem 9 and
// the daily action's choice 3 are bare numbers. Swapping IntText for Int in a GetParams changes
// the JSON expected here.
TEST_F(ClanMessagesTest, RequestsWriteTheirParameters) {
  // A row holds a label, a factory that fills the message, the command number and the parameters
  // as JSON. The update and change rows fill nothing and so pin the defaults: clan_id "0" and an
  // empty user_id, with both keys still written. In the two named note rows the message's text
  // goes out under user_id.
  const RequestCase cases[] = {
      {"create", Make<ClanCreateRequest>([](auto& m) {
         // Open has the value 1, so join_mode is expected as "1".
         m.name = "Wolves", m.emblemId = 4, m.joinMode = ClanJoinMode::Open, m.option1 = 2, m.option2 = 3, m.description = "hi";
       }),
       220001, R"({"name":"Wolves","emblem":"4","join_mode":"1","option1":"2","option2":"3","description":"hi"})"},
      {"leave", Make<ClanLeaveRequest>([](auto& m) { m.clanId = 77; }), 220002, R"({"clan_id":"77"})"},
      // The edit sends the emblem as a number, unlike the create.
      {"edit", Make<ClanEditRequest>([](auto& m) {
         // OnRequest has the value 2. option1 is 0 and is still sent, because the edit writes all
         // its fields without testing them.
         m.clanId = 77, m.joinMode = ClanJoinMode::OnRequest, m.option1 = 0, m.option2 = 1, m.description = "d", m.emblemId = 9;
       }),
       220003, R"({"clan_id":"77","join_mode":"2","option1":"0","option2":"1","description":"d","emblem":9})"},
      {"join", Make<ClanJoinRequest>([](auto& m) { m.id = 5; }), 220005, R"({"clan_id":"5"})"},
      {"nickname", Make<ClanNicknameRequest>([](auto& m) { m.id = 5, m.nickname = "Rook"; }), 220007,
       R"({"clan_id":"5","nickname":"Rook"})"},
      {"entry answer", Make<ClanPlayerEntryAnswerRequest>([](auto& m) { m.id = 12; }), 220008,
       R"({"clan_entry_id":"12"})"},
      {"entry drop", Make<ClanPlayerEntryDropRequest>([](auto& m) { m.id = 12; }), 220009, R"({"clan_entry_id":"12"})"},
      {"named note", Make<ClanNamedNoteRequest>([](auto& m) { m.id = 5, m.text = "join us", m.nickname = "Rook"; }),
       220010,
       R"({"clan_id":"5","user_id":"join us","nickname":"Rook"})"},
      {"member action", Make<ClanMemberActionRequest>([](auto& m) { m.clanId = 5, m.memberId = "u8"; }), 220012,
       R"({"clan_id":"5","user_id":"u8"})"},
      {"member mark", Make<ClanMemberMarkRequest>([](auto& m) { m.clanId = 5, m.memberId = "u8"; }), 220013,
       R"({"clan_id":"5","user_id":"u8"})"},
      {"member update", Make<ClanMemberUpdateRequest>(), 220014, R"({"clan_id":"0","user_id":""})"},
      {"member change", Make<ClanMemberChangeRequest>(), 220015, R"({"clan_id":"0","user_id":""})"},
      {"named note alt",
       Make<ClanNamedNoteAltRequest>([](auto& m) { m.id = 3, m.text = "Wolves", m.nickname = "Rook"; }), 220016,
       R"({"clan_id":"3","user_id":"Wolves","nickname":"Rook"})"},
      {"pending answer", Make<ClanPendingAnswerRequest>([](auto& m) { m.entryId = 6, m.nickname = "Kit"; }), 220023,
       R"({"pending_id":"6","nickname":"Kit"})"},
      {"pending entry", Make<ClanPendingEntryRequest>([](auto& m) { m.entryId = 6; }), 220024, R"({"pending_id":"6"})"},
      {"plain", Make<ClanPlainRequest>(), 220025, "{}"},
      {"clan value", Make<PlayerClanValueRequest>([](auto& m) { m.userId = "user-1"; }), 220027,
       R"({"user_id_text":"user-1"})"},
      {"daily action", Make<ClanDailyActionRequest>([](auto& m) { m.choice = 3; }), 220028, R"({"kind":3})"},
  };
  for (const RequestCase& c : cases) CheckRequest(c);
}

// Covers replies that are one object of plain keys. The order of the keys matters for a ReadReply
// such as the member action's, which joins its reads with && and so stops at the first that fails
// and keeps those before it.
TEST_F(ClanMessagesTest, RepliesReadTheirKeysInOrder) {
  // The flag after a key is true where the reply must have it, as for the join's status
  // (StatusRead::Required), and false where it may be absent, as for both keys of the member
  // change (KeyUse::Optional). Texts print in single quotes and numbers without, so 'u8' and 1
  // also show which type the field has.
  const FlatReplyCase objectOnly[] = {
      {"create", Make<ClanCreateRequest>(),
       Fields<ClanCreateRequest>([](auto& m) { return std::vector<std::string>{Str(m.clanIdText), Str(m.statusText)}; }),
       {{"clan_id", false, R"("77")", "'77'", "77"}, {"status", true, R"("ok")", "'ok'", "1"}}},
      {"join", Make<ClanJoinRequest>(),
       Fields<ClanJoinRequest>([](auto& m) { return std::vector<std::string>{Str(m.status)}; }),
       {{"status", true, R"("1")", "1", "1"}}},
      {"entry answer", Make<ClanPlayerEntryAnswerRequest>(),
       Fields<ClanPlayerEntryAnswerRequest>([](auto& m) { return std::vector<std::string>{Str(m.status)}; }),
       {{"status", true, R"("2")", "2", R"("")"}}},
      {"named note", Make<ClanNamedNoteRequest>(),
       Fields<ClanNamedNoteRequest>([](auto& m) { return std::vector<std::string>{Str(m.status)}; }),
       {{"status", true, R"("3")", "3"}}},
      {"named note alt", Make<ClanNamedNoteAltRequest>(),
       Fields<ClanNamedNoteAltRequest>([](auto& m) { return std::vector<std::string>{Str(m.status)}; }),
       {{"status", false, R"("3")", "3", "3"}}},
      {"member change", Make<ClanMemberChangeRequest>(),
       Fields<ClanMemberChangeRequest>([](auto& m) {
         // The change request has no reading code of its own; both fields come from the member
         // action, so this row covers the base as well.
         return std::vector<std::string>{Str(m.replyMemberId), Str(m.statusText)};
       }),
       {{"user_id", false, R"("u8")", "'u8'", "8"}, {"status", false, R"("no")", "'no'", "[]"}}},
      {"pending answer", Make<ClanPendingAnswerRequest>(),
       Fields<ClanPendingAnswerRequest>([](auto& m) { return std::vector<std::string>{Str(m.replyEntryId), Str(m.status)}; }),
       {{"pending_id", true, R"("6")", "6", "6"}, {"status", true, R"("1")", "1"}}},
      {"pending entry", Make<ClanPendingEntryRequest>(),
       Fields<ClanPendingEntryRequest>([](auto& m) { return std::vector<std::string>{Str(m.replyEntryId)}; }),
       {{"pending_id", true, R"("6")", "6", "null"}}},
      {"daily action", Make<ClanDailyActionRequest>(),
       Fields<ClanDailyActionRequest>([](auto& m) { return std::vector<std::string>{Str(m.result)}; }),
       {{"status", true, "1", "1", "true"}}},
  };
  for (const FlatReplyCase& c : objectOnly) {
    CheckFlatReply(c);
    // Each message here must also refuse a payload that is not an object. The edit request is left
    // to the next test because it takes such a payload as an answer.
    CheckRefusesNonObject(c);
  }
}

// Shows that a payload of the wrong shape is not a failure for every command: some do not read the
// reply at all, and the edit and the clan value take a list as an answer with nothing in it. The
// last two rows show that the same two commands do refuse an object whose value does not read.
TEST_F(ClanMessagesTest, RepliesWithoutAnObjectOrUnreadReadAsTheirCommandsSay) {
  // In the last row the status reads as ok and then "soon" is no number, so ReadClanRemainingTime
  // fails and the whole ReadReply with it.
  struct Case {
    const char* name;
    MessageFactory make;
    const char* payload;
    bool answered;
  } cases[] = {
      {"leave not read", Make<ClanLeaveRequest>(), "[1]", true},
      {"nickname not read", Make<ClanNicknameRequest>(), "null", true},
      {"drop not read", Make<ClanPlayerEntryDropRequest>(), "\"x\"", true},
      {"plain not read", Make<ClanPlainRequest>(), "[]", true},
      {"edit nothing", Make<ClanEditRequest>(), "[]", true},
      {"clan value nothing", Make<PlayerClanValueRequest>(), "[]", true},
      {"clan value", Make<PlayerClanValueRequest>(), R"({"clan_value":"x"})", false},
      {"edit bad remaining", Make<ClanEditRequest>(), R"({"status":"ok","clan_remaining":"soon"})", false},
  };
  for (const Case& c : cases) {
    // A new message for each row, so nothing read for one row is left over in the next.
    auto m = c.make();
    Answer(*m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m->answered, c.answered) << c.name;
  }
}

// The remaining time is a number here and a text such as "120" in the clan info test;
// ReadClanRemainingTime has to take both forms.
TEST_F(ClanMessagesTest, EditReadsTheRemainingTime) {
  ClanEditRequest m(nullptr);
  Answer(m, OrderedJson::parse(R"({"status":"ok","clan_remaining":3600})"));
  EXPECT_TRUE(m.answered);
  EXPECT_EQ(Str(m.statusText), "'ok'");
  EXPECT_EQ(m.remainingTime, 3600);
}

// The info rows fill more than they send. By clan, the user id "u" is set but only clan_id goes
// out; by user, clan 77 is set but only user_id goes out; mode 0 sends neither. second_value is
// "2" in all three, the field's default, since no row sets it.
TEST_F(ClanMessagesTest, ClanListRequestsWriteTheirParameters) {
  const RequestCase cases[] = {
      {"search", Make<ClanSearchRequest>([](auto& m) { m.searchText = "wol"; }), 220004, R"({"search":"wol"})"},
      {"player entries", Make<ClanPlayerEntryListRequest>(), 220006, "{}"},
      {"info by clan", Make<ClanInfoRequest>([](auto& m) { m.mode = 2, m.clanId = 77, m.userId = "u"; }), 220011,
       R"({"clan_id":"77","mode":"2","second_value":"2"})"},
      {"info by user", Make<ClanInfoRequest>([](auto& m) { m.mode = 1, m.clanId = 77, m.userId = "u5"; }), 220011,
       R"({"user_id":"u5","mode":"1","second_value":"2"})"},
      {"info other mode", Make<ClanInfoRequest>([](auto& m) { m.mode = 0; }), 220011,
       R"({"mode":"0","second_value":"2"})"},
      {"member values", Make<ClanMemberValuesRequest>([](auto& m) { m.clanId = 9; }), 220021, R"({"clan_id":"9"})"},
      {"pending", Make<ClanPendingListRequest>(), 220022, "{}"},
  };
  for (const RequestCase& c : cases) CheckRequest(c);
}

// One clan as the search reply lists it. It has no experience, description or last value, so those
// three stay 0, empty and 0 in the expected text.
constexpr const char* kClanRow =
    R"({"clan_id":"7","emblem":"2","name":"Wolves","clan_first":"3","join_mode":"1","option1":"4","option2":"5",
        "clan_further1":"6","clan_further2":"7","clan_further3":"8"})";

// Puts a whole clan record on one line in a fixed order, so that one comparison covers all its
// fields and a failure shows which place differs. kClanRow gives 7,2,Wolves,3,0,1,4,5,6,7,8,,0:
// the 0 after the 3 is the experience, and the empty place near the end is the description.
std::string ClanText(const ClanData& c) {
  std::string out = std::to_string(c.clanId) + "," + std::to_string(c.emblemId) + "," + c.name + "," +
                    std::to_string(c.first) + "," + std::to_string(c.experience) + "," + std::to_string(Code(c.joinMode)) +
                    "," + std::to_string(c.option1) + "," + std::to_string(c.option2);
  for (int32_t f : c.further) out += "," + std::to_string(f);
  return out + "," + c.description + "," + std::to_string(c.last);
}

// The four list commands treat odd input differently, and this pins how. Search and player entries
// take {} as an answer with an empty list, while member values refuse {} and the pending list
// refuses null. Search and player entries skip elements that are not objects; the other two skip
// null but add an empty entry for anything else. A missing key refuses the reply in all four, and
// the elements before it stay.
TEST_F(ClanMessagesTest, ClanListsReadAsTheirCommandsSay) {
  struct Case {
    const char* name;
    MessageFactory make;
    std::string payload;
    bool answered;
    // Renders the read list as text, so that four message types share one loop. The lambdas cast
    // with static_cast, which does not check the type, so a row's reader must belong to the
    // message its factory makes.
    std::function<std::string(ServerRequest&)> read;
    std::string expected;
  };
  // The first search row has the elements row, null, 5 and noFirst, and two clans come out. In the
  // row with a missing key the second element is dropped altogether, so only clan 7 is left.
  const auto search = [](ServerRequest& m) {
    std::string out;
    for (const ClanData& c : static_cast<ClanSearchRequest&>(m).clans) out += ClanText(c) + ";";
    return out;
  };
  const auto entries = [](ServerRequest& m) {
    auto& l = static_cast<ClanPlayerEntryListRequest&>(m);
    // The number before the colon is the list's own clan id, expected as 7 after an entry with
    // clan_id "7" and as 0 when the reply is no list.
    std::string out = std::to_string(l.clanId) + ":";
    for (const ClanPlayerEntry& e : l.entries) {
      // Of the values only the third is printed: value3 is "3" in entryRow, hence the 3 at the
      // end. The row has no second or third text, which gives the two empty places before it.
      out += std::to_string(e.entryId) + "," + e.userId + "," + e.displayText + "," + e.text2 + "," + e.text3 + "," +
             std::to_string(e.values[2]) + ";";
    }
    return out;
  };
  const auto values = [](ServerRequest& m) {
    std::string out;
    // The first values row gives u1=4; for the object, nothing for null and =0; for the 3. With
    // the value key missing the result is u1=0; because the entry is added and its id read before
    // the value fails.
    for (const ClanMemberValueEntry& e : static_cast<ClanMemberValuesRequest&>(m).entries) {
      out += e.userId + "=" + std::to_string(e.value) + ";";
    }
    return out;
  };
  const auto pending = [](ServerRequest& m) {
    std::string out;
    for (const ClanPendingEntry& e : static_cast<ClanPendingListRequest&>(m).entries) {
      // The last number comes from value2, "6" in pendingRow. When only pending_id is there the
      // entry stays half filled, as 4,0,,,,0; and the reply is refused.
      out += std::to_string(e.entryId) + "," + std::to_string(e.clanId) + "," + e.clanName + "," + e.nickname + "," +
             e.text2 + "," + std::to_string(e.last) + ";";
    }
    return out;
  };
  const std::string row = kClanRow;
  // clan_first is null in this row, and the expected text has 1 in that place, not 0.
  const std::string noFirst = R"({"clan_id":"8","emblem":"2","name":"B","clan_first":null,"join_mode":"1","option1":"4",
      "option2":"5","clan_further1":"6","clan_further2":"7","clan_further3":"8"})";
  const std::string entryRow =
      R"({"clan_entry_id":"1","user_id_text":"u1","clan_id":"7","display_text":"hey","value1":"1","value2":"2","value3":"3"})";
  const std::string pendingRow =
      R"({"pending_id":"4","clan_id":"7","name":"Wolves","emblem":"2","clan_first":"1","clan_further3":"3",
          "user_id_text":"u2","nickname":"Kit","value1":"5","value2":"6"})";
  // Payloads are put together from the rows above, so a broken element can follow a good one and
  // show what is kept.
  const Case cases[] = {
      {"search", Make<ClanSearchRequest>(), "[" + row + ",null,5," + noFirst + "]", true, search,
       "7,2,Wolves,3,0,1,4,5,6,7,8,,0;8,2,B,1,0,1,4,5,6,7,8,,0;"},
      {"search missing key", Make<ClanSearchRequest>(), "[" + row + R"(,{"clan_id":"9","emblem":"1"}])", false, search,
       "7,2,Wolves,3,0,1,4,5,6,7,8,,0;"},
      {"search not a list", Make<ClanSearchRequest>(), "{}", true, search, ""},
      {"entries", Make<ClanPlayerEntryListRequest>(), "[" + entryRow + ",7]", true, entries, "7:1,u1,hey,,,3;"},
      {"entries missing key", Make<ClanPlayerEntryListRequest>(), "[" + entryRow + R"(,{"clan_entry_id":"2"}])", false,
       entries, "7:1,u1,hey,,,3;"},
      {"entries not a list", Make<ClanPlayerEntryListRequest>(), "{}", true, entries, "0:"},
      {"values", Make<ClanMemberValuesRequest>(), R"([{"user_id_text":"u1","value":"4"},null,3])", true, values,
       "u1=4;=0;"},
      {"values missing key", Make<ClanMemberValuesRequest>(), R"([{"user_id_text":"u1"}])", false, values, "u1=0;"},
      {"values not a list", Make<ClanMemberValuesRequest>(), "{}", false, values, ""},
      {"pending", Make<ClanPendingListRequest>(), "[" + pendingRow + ",null,\"x\"]", true, pending,
       "4,7,Wolves,Kit,,6;0,0,,,,0;"},
      {"pending missing key", Make<ClanPendingListRequest>(), R"([{"pending_id":"4"}])", false, pending, "4,0,,,,0;"},
      {"pending not a list", Make<ClanPendingListRequest>(), "null", false, pending, ""},
  };
  for (const Case& c : cases) {
    auto m = c.make();
    Answer(*m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m->answered, c.answered) << c.name;
    // Compared for refused replies too, because what was read up to the failure is part of what
    // the command promises.
    EXPECT_EQ(c.read(*m), c.expected) << c.name;
  }
}

// Follows ClanInfoRequest::ReadReply through each of its exits: the early end without a clan, a
// failure among the clan's keys, a member list that is absent or of the wrong type, and a member
// that fails part-way. Each row states both what is refused and what is still kept.
TEST_F(ClanMessagesTest, ClanInfoReadsTheClanAndItsMembers) {
  // A fragment without braces, so that each row can add or leave out the remaining time and the
  // members after it.
  const std::string clan = R"("clan_id":"7","name":"Wolves","emblem":"2","clan_first":"3","experience":"900",
      "join_mode":"1","clan_further1":"6","clan_further2":"7","clan_further3":"8","option1":"4","option2":"5",
      "description":"d","clan_last":11)";
  // Of the five further flags only the second and the fifth are in the reply, as "1" and "0"; the
  // absent ones stay false, which prints as 01000. There is no third text either, so the text set
  // before the optional read shows as "-".
  const std::string member = R"({"user_id_text":"u1","nickname":"Rook","text2":"a","member1":"1","member2":"2",
      "member3":"3","member4":"4","member5":"5","member6":"6","member7":"7","member8":"8","member_flag":"1",
      "member_flag2":"1","member_flag5":"0"})";
  // With an empty clan_id the reading ends before the name, so "x" does not show up, and "0" ends
  // it at the same place. In the missing description row the first absent key is already
  // clan_first, so only id, name and emblem are filled. In the last member row member1 is absent:
  // the member stays with its three texts and zeros for its values.
  struct Case {
    const char* name;
    std::string payload;
    bool answered;
    const char* clan;
    const char* members;
  } cases[] = {
      {"whole", "{" + clan + R"(,"clan_remaining":"120","members":[)" + member + ",3]}", true,
       "7,2,Wolves,3,900,1,4,5,6,7,8,d,11", "u1,Rook,a,-,1..8,1,01000;"},
      {"no clan", R"({"clan_id":"","name":"x"})", true, "0,0,,0,0,0,0,0,0,0,0,,0", ""},
      {"clan 0", R"({"clan_id":"0"})", true, "0,0,,0,0,0,0,0,0,0,0,,0", ""},
      {"members not a list", "{" + clan + R"(,"members":{}})", true, "7,2,Wolves,3,900,1,4,5,6,7,8,d,11", ""},
      // The member list key is read without a test: missing is a decoding failure.
      {"no members key", "{" + clan + "}", false, "7,2,Wolves,3,900,1,4,5,6,7,8,d,11", ""},
      {"missing description", R"({"clan_id":"7","name":"Wolves","emblem":"2"})", false, "7,2,Wolves,0,0,0,0,0,0,0,0,,0",
       ""},
      {"member missing value", "{" + clan + R"(,"members":[{"user_id_text":"u1","nickname":"R","text2":"a"}]})", false,
       "7,2,Wolves,3,900,1,4,5,6,7,8,d,11", "u1,R,a,-,0..0,0,00000;"},
      {"not an object", "[]", false, "0,0,,0,0,0,0,0,0,0,0,,0", ""},
  };
  for (const Case& c : cases) {
    ClanInfoRequest m(nullptr);
    Answer(m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m.answered, c.answered) << c.name;
    EXPECT_EQ(ClanText(m.clan), c.clan) << c.name;
    std::string members;
    for (const ClanMemberData& d : m.members) {
      // Only the first and last of the eight values are printed, so 1..8 stands for member1 to
      // member8 read in order.
      members += d.userId + "," + d.nickname + "," + d.text2 + "," + d.text3 + "," + std::to_string(d.values[0]) +
                 ".." + std::to_string(d.values[7]) + "," + (d.flag ? "1" : "0") + ",";
      for (bool f : d.flags) members += f ? "1" : "0";
      members += ";";
    }
    EXPECT_EQ(members, c.members) << c.name;
  }
  ClanInfoRequest m(nullptr);
  Answer(m, OrderedJson::parse("{" + clan + R"(,"clan_remaining":120,"members":[]})"));
  // The request's own clanId was 0 and is not set by the test; ReadReply copies the id of the
  // reply into it.
  EXPECT_EQ(m.clanId, 7);
  EXPECT_EQ(m.remainingTime, 120);
  // Read before the member list, it stays when the list does not read.
  ClanInfoRequest refused(nullptr);
  Answer(refused, OrderedJson::parse("{" + clan + R"(,"clan_remaining":"60"})"));
  // Refused because the members key is absent, which ReadReply finds only after the remaining time
  // has been stored.
  EXPECT_FALSE(refused.answered);
  EXPECT_EQ(refused.remainingTime, 60);
}

// Prints the owner, a colon, the request time and then six numbers in the order of the list below.
// The state reply s1 with squad_first 2, squad_value2 5 and squad_value4 6 becomes
// s1:2,0,5,0,6,0,0: the first key fills the request time, the other two the capacities, and the
// used counts stay 0.
std::string SquadText(const SquadValues& s) {
  std::string out = s.ownerUserId + ":" + std::to_string(s.requestTime);
  for (int32_t v : {s.unitSpaceUsed, s.unitSpaceCapacity, s.commandersUsed, s.commanderCapacity, s.extraInt1,
                    s.extraInt2}) {
    out += "," + std::to_string(v);
  }
  return out;
}

// Pins the less regular parameter shapes of the squad commands. A contribution sends either a
// commander or a unit but not both, the paid action sends bare numbers, and the squad list sends
// clan 77 as a number where most clan commands send a text. The squad list's caller field is set
// to 1 and is not sent.
TEST_F(ClanMessagesTest, SquadRequestsWriteTheirParameters) {
  const RequestCase cases[] = {
      {"squad state", Make<SquadStateRequest>([](auto& m) { m.userId = "u3"; }), 220018, R"({"user_id":"u3"})"},
      {"squad data", Make<SquadDataRequest>([](auto& m) { m.userId = "u3"; }), 220017, R"({"user_id":"u3"})"},
      {"contribution by commander", Make<SquadContributionRequest>([](auto& m) {
         // With byCommander set, the commander goes out as a list with one text, ["12"], and unit
         // 4 is left out. Without it, the unit becomes a key of an object, {"4":1}.
         m.userId = "u3", m.byCommander = true, m.commanderId = 12, m.unitId = 4;
       }),
       220019, R"({"user_id":"u3","commander_id":["12"]})"},
      {"contribution by unit", Make<SquadContributionRequest>([](auto& m) { m.userId = "u3", m.unitId = 4; }), 220019,
       R"({"user_id":"u3","members":{"4":1}})"},
      {"paid action", Make<ClanPaidActionRequest>([](auto& m) { m.price = 50, m.unitId = 2, m.commanderId = 3; }),
       220020, R"({"premium":50,"unit_id":2,"commander_id":3})"},
      {"squad list", Make<ClanSquadListRequest>([](auto& m) { m.clanId = 77, m.caller = 1; }), 220026,
       R"({"clan_id":77})"},
  };
  for (const RequestCase& c : cases) CheckRequest(c);
}

// A squad_first of "0" means that there is no squad: the state is answered without its other
// values, and the list leaves that owner out. With squad_first "1" the same values are required,
// and a missing one refuses the reply.
TEST_F(ClanMessagesTest, SquadRepliesReadAsTheirCommandsSay) {
  struct Case {
    const char* name;
    MessageFactory make;
    const char* payload;
    bool answered;
    std::function<std::string(ServerRequest&)> read;
    const char* expected;
  };
  // The state row also sends squad_value5 as "9" and expects no 9 anywhere in the printed squad.
  const auto state = [](ServerRequest& m) { return SquadText(static_cast<SquadStateRequest&>(m).squad); };
  const auto list = [](ServerRequest& m) {
    std::string out;
    // Owner a comes out with its values, b has squad_first "0" and is left out, and the 3 is
    // skipped. In the refused row c has no values and is not added, while a stays; a has no
    // squad_value6 there, which is no failure and prints as 0.
    for (const SquadValues& s : static_cast<ClanSquadListRequest&>(m).squads) out += SquadText(s) + ";";
    return out;
  };
  const auto contribution = [](ServerRequest& m) {
    auto& c = static_cast<SquadContributionRequest&>(m);
    // Result kind, squad and the two extra numbers. The reply names no owner or request time, so
    // the squad part starts with :0. Without squad_extra2 the reply is refused, and the 7 already
    // read for the first extra stays.
    return std::to_string(c.resultKind) + "/" + SquadText(c.squad) + "/" + std::to_string(c.extra1) + "," +
           std::to_string(c.extra2);
  };
  const auto paid = [](ServerRequest& m) {
    auto& c = static_cast<ClanPaidActionRequest&>(m);
    // Same layout with the premium at the end. The refused row has neither premium nor squad_first
    // and still shows the 2 and 4 of the squad values read before them.
    return std::to_string(c.resultKind) + "/" + SquadText(c.squad) + "/" + std::to_string(c.premium);
  };
  const Case cases[] = {
      {"state", Make<SquadStateRequest>(),
       R"({"user_id":"s1","squad_first":"2","squad_value2":"5","squad_value4":"6","squad_value5":"9"})", true, state,
       "s1:2,0,5,0,6,0,0"},
      {"state no squad", Make<SquadStateRequest>(), R"({"user_id":"s1","squad_first":"0"})", true, state,
       "s1:0,0,0,0,0,0,0"},
      {"state missing value", Make<SquadStateRequest>(), R"({"user_id":"s1","squad_first":"1","squad_value2":"5"})",
       false, state, "s1:1,0,5,0,0,0,0"},
      {"state not an object", Make<SquadStateRequest>(), "[]", false, state, ":0,0,0,0,0,0,0"},
      {"list", Make<ClanSquadListRequest>(),
       R"([{"user_id":"a","squad_first":"1","squad_value2":"2","squad_value4":"4","squad_value6":"6"},
           {"user_id":"b","squad_first":"0"},3])",
       true, list, "a:1,0,2,0,4,0,6;"},
      {"list missing value", Make<ClanSquadListRequest>(),
       R"([{"user_id":"a","squad_first":"1","squad_value2":"2","squad_value4":"4"},{"user_id":"c","squad_first":"1"}])",
       false, list, "a:1,0,2,0,4,0,0;"},
      {"list not a list", Make<ClanSquadListRequest>(), "{}", true, list, ""},
      {"contribution", Make<SquadContributionRequest>(),
       R"({"result_kind":"1","squad_value2":"2","squad_value4":"4","squad_extra1":"7","squad_extra2":"8"})", true,
       contribution, "1/:0,0,2,0,4,0,0/7,8"},
      {"contribution missing extra", Make<SquadContributionRequest>(),
       R"({"result_kind":"1","squad_value2":"2","squad_value4":"4","squad_extra1":"7"})", false, contribution,
       "1/:0,0,2,0,4,0,0/7,0"},
      {"paid kind 1", Make<ClanPaidActionRequest>(),
       R"({"result_kind":"1","squad_value2":"2","premium":"30","squad_value4":"4","squad_first":"1"})", true, paid,
       "1/:1,0,2,0,4,0,0/30"},
      // Another result kind carries nothing more.
      {"paid kind 2", Make<ClanPaidActionRequest>(), R"({"result_kind":"2"})", true, paid, "2/:0,0,0,0,0,0,0/0"},
      {"paid missing first", Make<ClanPaidActionRequest>(),
       R"({"result_kind":"1","squad_value2":"2","squad_value4":"4"})", false, paid, "1/:0,0,2,0,4,0,0/0"},
  };
  for (const Case& c : cases) {
    auto m = c.make();
    Answer(*m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m->answered, c.answered) << c.name;
    EXPECT_EQ(c.read(*m), c.expected) << c.name;
  }
}

// A squad entry with every required key, and the extra members given.
std::string SquadEntry(const char* extra = "") {
  // The extra text goes in just before the closing brace, so it must begin with a comma. It may
  // name squad_slots a second time; the rows that do so expect the later one to count in place of
  // the {}.
  return std::string(R"({"commander_id":"5","entry_text":"t","entry_value_req":"3","user_id":"u5","nickname":"Ann",
                         "squad_slots":{})") + extra + "}";
}

// Reads one full reply field by field, then goes through replies that fail at different depths and
// checks how many commander entries are left.
TEST_F(ClanMessagesTest, SquadDataReadsItsDonorsAndCommanderEntries) {
  // Both lists end with an element that is not an object, a 3 among the donors and an "x" among
  // the entries. Each is expected to add an entry with default values, not to be skipped and not
  // to refuse the reply.
  const std::string whole = R"({"user_id_text":"u3","squad_value1":"1","squad_value2":"2","squad_value4":"4",
      "members":[{"unit_id":"7","user_id":"u9","donor_text":"x","donor_value":"2","donor_last":""},
                 {"unit_id":"8","user_id":"u9","donor_text":"y","donor_value":"1","donor_last":"6"}, 3],
      "squad_entries":[)" + SquadEntry(R"(,"item_list":[{"item_id":11,"id":"2","item_text":"ring"}],"entry_opt1":9,
      "first_value":"4","entry_extra":"","first_value2":"8",
      "bonuses":[{"bonus_id":"2","bonus_type":"any","bonus_value1":"1","bonus_value2":"2","bonus_value3":"3"},
                 {"bonus_id":"7","bonus_type":"bonus_kind2"}, 5],
      "squad_slots":{"slot1":4,"slot3":"6"})") + R"(, "x"]})";
  SquadDataRequest m(nullptr);
  Answer(m, OrderedJson::parse(whole));
  // Stops the test here on a refused reply; the lines below index into lists that could then be
  // too short.
  ASSERT_TRUE(m.answered);
  EXPECT_EQ(m.replyUserId, "u3");
  // There is no squad_value3 in the reply and its place stays 0. The fourth value is required, as
  // the second row of the table below shows.
  EXPECT_EQ(m.values, (std::array<int32_t, 4>{1, 2, 0, 4}));
  ASSERT_EQ(m.members.size(), 3u);
  EXPECT_EQ(m.members[0].last, 1);  // the empty text
  EXPECT_EQ(m.members[1].last, 6);
  EXPECT_EQ(m.members[2].unitId, 0);  // not an object: an empty entry
  ASSERT_EQ(m.entries.size(), 2u);
  const SquadSlotEntry& e = m.entries[0];
  EXPECT_EQ(e.commanderId, 5);
  ASSERT_EQ(e.items.size(), 1u);
  EXPECT_EQ(e.items[0].itemId, 11);
  EXPECT_EQ(e.items[0].state, OwnedItem::kStateEquipped);
  EXPECT_EQ(e.optional1, 9);
  EXPECT_EQ(e.firstValue, 8);  // the second text replaces the first
  EXPECT_EQ(e.extra, 0);       // empty: not read
  // The keys are 1 to 3 although the reply names the bonuses 2 and 7. Key 2 holds values, key 1 is
  // present without any, and 7 does not become a key, so a caller has to test the optional and not
  // just the key.
  EXPECT_EQ(e.bonuses.keys(), (std::vector<int32_t>{1, 2, 3}));
  // The value is dereferenced on the next line, so a missing one must end the test here.
  ASSERT_TRUE(e.bonuses.find(2)->has_value());
  EXPECT_EQ((*e.bonuses.find(2))->values, (std::array<int32_t, 3>{1, 2, 3}));
  EXPECT_FALSE(e.bonuses.find(1)->has_value());
  // slot1 is a number and slot3 a text, and both read. slot2 is absent and gives 0, not the
  // default slot values that an entry without an object keeps.
  EXPECT_EQ(e.slotValues, (std::array<int32_t, 3>{4, 0, 6}));
  EXPECT_EQ(m.entries[1].slotValues, SquadSlotEntry::kDefaultSlotValues);  // not an object

  struct Case {
    const char* name;
    std::string payload;
    bool answered;
    // How many commander entries are left after the reply, counted for refused replies as well.
    size_t entries;
  };
  // Ends in a comma and has no closing brace, so each row adds one more key and the brace. The
  // keys in it are enough for the reading to reach the part under test.
  const std::string head = R"({"user_id_text":"u3","squad_value2":"2","squad_value4":"4",)";
  // A payload that is not an object is answered with nothing read, unlike the squad state, which
  // refuses it. The row without slots spells its entry out because SquadEntry adds squad_slots by
  // itself. In the last row the first entry is good and the second has a null entry_opt1: the
  // reply is refused, the first entry stays and the second is not added, so one is left.
  const Case cases[] = {
      {"not an object", "[]", true, 0},
      {"fourth value missing", R"({"user_id_text":"u3","squad_value2":"2"})", false, 0},
      {"donors not a list", head + R"("members":{}})", false, 0},
      {"donor key missing", head + R"("members":[{"unit_id":"7"}]})", false, 0},
      {"slots missing", head + R"("squad_entries":[{"commander_id":"5","entry_text":"t","entry_value_req":"3",
           "user_id":"u5","nickname":"Ann"}]})", false, 0},
      {"slots not an object", head + R"("squad_entries":[)" + SquadEntry(R"(,"squad_slots":[])") + "]}", false, 0},
      {"bonus value missing", head + R"("squad_entries":[)" +
           SquadEntry(R"(,"bonuses":[{"bonus_id":"2","bonus_type":"any","bonus_value1":"1"}])") + "]}", false, 0},
      {"item not an object", head + R"("squad_entries":[)" + SquadEntry(R"(,"item_list":[1])") + "]}", false, 0},
      {"first value not a number", head + R"("squad_entries":[)" + SquadEntry(R"(,"first_value":"x")") + "]}",
       false, 0},
      {"second entry fails", head + R"("squad_entries":[)" + SquadEntry() + "," + SquadEntry(R"(,"entry_opt1":null)") +
           "]}", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SquadDataRequest r(nullptr);
    Answer(r, OrderedJson::parse(c.payload));
    EXPECT_EQ(r.answered, c.answered);
    EXPECT_EQ(r.entries.size(), c.entries);
  }
}

// Checks for each place where the directory reading can end whether the number was already set and
// which members are in the table.
TEST_F(ClanMessagesTest, MemberDirectoryReadsItsMembersAsFarAsItCan) {
  // The first member has a null third text, which joins as an empty one, and its kind is a number
  // while the second member's is a text. The second member has the id of the player set below and
  // must not appear in the table.
  const char* members = R"("members":[{"user_id_text":"a","text2":"x","kind":2,"text3":null,"nickname":"Ann"},
      {"user_id_text":"me","text2":"y","kind":"1","text3":"z","nickname":"Me"}])";
  // A status of "2" ends the reading as an answer before the number, so none is set. With status 1
  // the number 4 is stored before the list is looked at and stays when the list is absent, of the
  // wrong type or has a bad member. A member without its second text adds nothing, because the
  // pair is added only after all five keys are read; for a member listed twice the first one
  // stays.
  struct Case {
    const char* name;
    std::string payload;
    bool answered;
    std::optional<int32_t> number;  // none: the member table stays as it was
    const char* table;
  } cases[] = {
      {"whole", std::string(R"({"status":1,"number":"4",)") + members + "}", true, 4, "a=a|x|2||Ann;"},
      {"other result", R"({"status":"2"})", true, std::nullopt, ""},
      {"no result", R"({"number":4})", false, std::nullopt, ""},
      {"no members", R"({"status":1,"number":4})", false, 4, ""},
      {"members not a list", R"({"status":1,"number":4,"members":{}})", false, 4, ""},
      {"member key missing", R"({"status":1,"number":4,"members":[{"user_id_text":"a"}]})", false, 4, ""},
      {"member twice",
       R"({"status":1,"number":4,"members":[{"user_id_text":"a","text2":"","kind":"","text3":"","nickname":""},
           {"user_id_text":"a","text2":"","kind":"","text3":"","nickname":""}]})",
       false, 4, "a=a||||;"},
      // The player's own entry is left out, so it is never one listed twice.
      {"own entry twice",
       R"({"status":1,"number":4,"members":[{"user_id_text":"me","text2":"","kind":"","text3":"","nickname":""},
           {"user_id_text":"me","text2":"","kind":"","text3":"","nickname":""}]})",
       true, 4, ""},
      {"not an object", "[]", false, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    ClanMemberDirectoryRequest m(nullptr);
    // Has to be set before the reply is read, since ReadReply compares each member's id with it.
    m.ownUserId = "me";
    Answer(m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m.answered, c.answered) << c.name;
    EXPECT_EQ(m.directoryNumber, c.number) << c.name;
    std::string table;
    for (const auto& [id, text] : m.members) table += id + "=" + text + ";";
    EXPECT_EQ(table, c.table) << c.name;
  }
}

// Every clan command on the tolerated codes completes with the code; one
// outside them (1008006 among them) is the transport's.
TEST_F(CatalogueTest, ClanCodesAreAnswersAndOthersAreNot) {
  // Factories and not messages, because every code below is tried on a fresh message. The member
  // mark, update and change requests get their handling of codes through the member action, and
  // are listed to show that it reaches them.
  const std::vector<std::pair<const char*, MessageFactory>> clanCommands = {
      {"create", Make<ClanCreateRequest>()},          {"leave", Make<ClanLeaveRequest>()},
      {"edit", Make<ClanEditRequest>()},              {"join", Make<ClanJoinRequest>()},
      {"nickname", Make<ClanNicknameRequest>()},      {"entry answer", Make<ClanPlayerEntryAnswerRequest>()},
      {"entry drop", Make<ClanPlayerEntryDropRequest>()}, {"named note", Make<ClanNamedNoteRequest>()},
      {"member action", Make<ClanMemberActionRequest>()}, {"member mark", Make<ClanMemberMarkRequest>()},
      {"member update", Make<ClanMemberUpdateRequest>()}, {"member change", Make<ClanMemberChangeRequest>()},
      {"named note alt", Make<ClanNamedNoteAltRequest>()}, {"pending answer", Make<ClanPendingAnswerRequest>()},
      {"contribution", Make<SquadContributionRequest>()}, {"paid action", Make<ClanPaidActionRequest>()},
  };
  const FixedIdSetRequest probe(nullptr);
  // The loops below try only a few codes, so the size of the set is what shows a code added or
  // dropped elsewhere in it.
  ASSERT_EQ(probe.ToleratedCodes.size(), 31u);
  for (const auto& [name, make] : clanCommands) {
    SCOPED_TRACE(name);
    for (int64_t code : {int64_t{1008001}, int64_t{1008030}, int64_t{1008142}}) {
      auto m = make();
      m->resultCode = code;
      // True means that the message takes the code as its answer.
      EXPECT_TRUE(m->HandleError()) << code;
    }
    // 1008006 lies between the tolerated 1008001 and 1008030, and 1008000 just below them: the set
    // is a list of single codes and must not be replaced by a range test.
    for (int64_t code : {int64_t{1008006}, int64_t{1008000}, int64_t{1}}) {
      auto m = make();
      m->resultCode = code;
      EXPECT_FALSE(m->HandleError()) << code;
    }
  }
  // A row gives the parameters to expect, the result code and reply to send back, whether the
  // message ends up answered, and a check on it or nullptr for none. The refused join gets {} as
  // its reply, which has no status and would fail if it were read; being answered with status
  // still 0 shows that the code alone decided. The squad data request takes no clan codes, so
  // 1008030 leaves it unanswered, while the same request with code 0 reads squad_value4 into
  // values[3].
  const RoundTrip cases[] = {
      // A tolerated code: answered with it, and the reply is not read.
      {"join refused", Make<ClanJoinRequest>([](auto& m) { m.id = 4; }), R"({"clan_id":"4"})", 1008030, "{}", true,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<ClanJoinRequest&>(m).status, 0); }},
      {"join other code", Make<ClanJoinRequest>([](auto& m) { m.id = 4; }), R"({"clan_id":"4"})", 1008006, "{}", false,
       nullptr},
      {"join", Make<ClanJoinRequest>([](auto& m) { m.id = 4; }), R"({"clan_id":"4"})", 0, R"({"status":"1"})", true,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<ClanJoinRequest&>(m).status, 1); }},
      {"squad data", Make<SquadDataRequest>([](auto& m) { m.userId = "u3"; }), R"({"user_id":"u3"})", 0,
       R"({"user_id_text":"u3","squad_value2":"2","squad_value4":"4"})", true,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<SquadDataRequest&>(m).values[3], 4); }},
      {"squad data, clan code", Make<SquadDataRequest>([](auto& m) { m.userId = "u3"; }), R"({"user_id":"u3"})",
       1008030, "{}", false, nullptr},
      // Not a clan base: a clan code is the transport's.
      {"pending entry", Make<ClanPendingEntryRequest>([](auto& m) { m.entryId = 2; }), R"({"pending_id":"2"})",
       1008030, "{}", false, nullptr},
      {"daily action", Make<ClanDailyActionRequest>([](auto& m) { m.choice = 1; }), R"({"kind":1})", 0,
       R"({"status":1})", true,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<ClanDailyActionRequest&>(m).result, 1); }},
  };
  for (const RoundTrip& c : cases) Run(c);
}

}  // namespace
}  // namespace game

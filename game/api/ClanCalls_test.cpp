// The clan calls against the fake game server through the real transport:
// membership and administration (the clan request they settle, the handled
// clan codes, the status texts and boxes), clan information (the
// requested / ready marks) and squads and donations (the timed action's
// charge, open squad requests, the chat's busy mark), each with its drop.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiLobby.h"
#include "game/models/ClanWarState.h"
#include "game/models/ClanModel.h"
#include "game/models/SquadSet.h"
#include "game/json/JsonCodec.h"
#include "game/net/ClanStatusTexts.h"
#include "game/net/keys/ModelKeys.h"
#include "game/models/ChatModel.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/api/ServerApi.h"
#include "game/net/ProtocolKeys.h"

namespace game {
namespace {

using testing::ApiTest;
using BoxTexts = std::vector<std::string>;

// Fixture for the clan tests. The clan, chat and war models are singletons that outlive a test, so
// they are reset both before and after each one. A test scripts replies on the fake server,
// usually opens a request with Begin(), makes the ServerApi call and lets Exchange() deliver the
// reply, then reads the models and NewBoxes(). Drops are tested with a reply code of 2403 and
// RunUntilErrorBox() in place of Exchange().
class ClanCallTest : public ApiTest {
 protected:
  void SetUp() override {
    // The ids behind the expected box texts, where "#4657" stands for text 4657. A test that
    // expects a further text needs its id here, assigned before the base SetUp() runs.
    extraTexts_ = {2, 123, 125, 127, 130, 142, 154, 590, 1232, 3250, 3253, 4351, 4384, 4657};
    ApiTest::SetUp();
    ResetClan();
    // The player data the wallet re-reads find: premium 90.
    ScriptReply(130001, JsonData(JsonObject{{"res1", "1"}, {"res2", "2"}, {"res3", "3"}, {"premium", "90"}}));
  }
  void TearDown() override {
    // The models are reset while the base fixture is still up, the reverse of the order in
    // SetUp().
    ResetClan();
    ApiTest::TearDown();
  }
  // Of the clan model only the clan id is put back here. Tests that depend on other fields, such
  // as lastOutcome or ownMember.rank, set them themselves or call RestartSession() first.
  void ResetClan() {
    ClanModel::Instance().SetClanId(0);
    ChatModel::Instance().Reset();
    ClanWarState::Instance().Reset();
    failures_.clear();
    boxesSeen_ = 0;
  }

  // A clan request as the clan screens begin it before a call.
  void Begin() {
    // The success callback does nothing, because tests read success from the model. Failure codes
    // are appended rather than overwritten, so comparing failures_ with {2403} also shows that the
    // callback ran exactly once.
    ClanModel::Instance().BeginRequest([] {}, [this](int64_t code) { failures_.push_back(code); });
  }
  static ClanModel& Clan() { return ClanModel::Instance(); }

  // The texts of the boxes and notices put up since the last call.
  std::vector<std::string> NewBoxes() {
    // A frame of zero seconds runs first, so that what the reply has just put up can appear
    // without moving the test's clock.
    Frame(0.0f);
    std::vector<std::string> texts;
    // The notice is handled apart from boxes(): its text has to be read before it is closed, and
    // it is closed so that the next call does not report it again. A notice without a label yields
    // "?", which fails the comparison instead of dereferencing null.
    if (NoticePopup* notice = PopupManager::Instance().GetNotice(); notice != nullptr && notice->IsOpen()) {
      texts.push_back(notice->activeLabel() ? notice->activeLabel()->GetText() : std::string("?"));
      PopupManager::Instance().CloseNotice();
      Frame(0.0f);
    }
    auto& all = boxes();
    // boxes() keeps growing, so boxesSeen_ remembers how far the last call got. With 2 seen and 3
    // in the list, only the entry at index 2 is added. A notice's text therefore comes before
    // those of the boxes.
    for (size_t i = boxesSeen_; i < all.size(); ++i) texts.push_back(all[i].text);
    boxesSeen_ = all.size();
    return texts;
  }
  std::vector<int64_t> failures_;
  size_t boxesSeen_ = 0;
};


// ---- membership and administration ----

TEST_F(ClanCallTest, CreationOutcomesFollowTheStatusText) {
  // One scripted reply to the creation command and the state it must leave. clanIdAfter and inClan
  // go together: only the row with a readable id ends inside a clan.
  struct Case {
    const char* name;
    std::optional<std::string> status;  // none: a handled clan code, no payload
    std::optional<std::string> clanId;
    bool inClan;
    int32_t clanIdAfter;
    int32_t outcome;  // 9: left as it was
    // Expected in lastResultCode. A success status with a missing or unreadable id ends as
    // kCodeUnreadable, although the server's own code was 0.
    int64_t requestCode;
    BoxTexts boxes;
  };
  const std::string a(ClanStatusTexts::kA);
  const Case cases[] = {
      {"success", a, "42", true, 42, 1, 0, {}},
      {"success without an id is refused", a, std::nullopt, false, 0, 9, NetworkManager::kCodeUnreadable, {}},
      {"success with an id that is no number", a, "x", false, 0, 9, NetworkManager::kCodeUnreadable, {}},
      {"B", std::string(ClanStatusTexts::kB), std::nullopt, false, 0, 2, 0, {}},
      {"C", std::string(ClanStatusTexts::kC), std::nullopt, false, 0, 4, 0, {}},
      {"D", std::string(ClanStatusTexts::kD), std::nullopt, false, 0, 5, 0, {}},
      {"E", std::string(ClanStatusTexts::kE), std::nullopt, false, 0, 9, 0, {"#4657"}},
      {"F", std::string(ClanStatusTexts::kF), std::nullopt, false, 0, 9, 0, {"#3253"}},
      {"another text", std::string("other"), std::nullopt, false, 0, 9, 0, {}},
      {"handled clan code", std::nullopt, std::nullopt, false, 0, 9, 1008130, {}},
  };
  for (const Case& c : cases) {
    // Each row starts from a new session, so the clan joined in the first row cannot carry over
    // into the refusals after it.
    RestartSession();
    // 9 is an outcome that no status in the table produces, so finding it afterwards proves that
    // the reply did not write the field. It is set after the restart so that the restart cannot
    // undo it.
    Clan().lastOutcome = 9;
    JsonObject payload;
    // A field that is nullopt is left out of the payload altogether, which is how the row without
    // an id differs from the one with the unreadable id "x".
    if (c.status) payload.insert_or_assign(std::string(ProtocolKeys::kStatus), JsonData(*c.status));
    if (c.clanId) payload.insert_or_assign(std::string(ProtocolKeys::kClanId), JsonData(*c.clanId));
    // Without a status the reply carries 1008130 in place of 0. Exchange() still completes for
    // that code, unlike 2403 in the drop tests.
    ScriptReply(220001, JsonData(payload), c.status ? 0 : 1008130);
    Begin();
    ServerApi::CreateClan("Wolves", 3, "d", ClanJoinMode::Open, 4, 5);
    Exchange();
    EXPECT_EQ(Clan().inClan, c.inClan) << c.name;
    EXPECT_EQ(Clan().GetClanId(), c.clanIdAfter) << c.name;
    EXPECT_EQ(Clan().lastOutcome, c.outcome) << c.name;
    // Holds in every row, refusals and unreadable replies included: whatever the answer says, the
    // screens must stop waiting.
    EXPECT_TRUE(Clan().replyArrived) << c.name;
    EXPECT_EQ(Clan().lastResultCode, c.requestCode) << c.name;
    EXPECT_EQ(NewBoxes(), c.boxes) << c.name;
  }
  EXPECT_EQ(Params(220001),
            R"({"name":"Wolves","emblem":"3","join_mode":"1","option1":"4","option2":"5","description":"d"})");
}

// Follows a command the transport gives up on: the message is marked dropped, the clan request
// stops waiting, and its failure callback receives the code.
TEST_F(ClanCallTest, ADroppedClanCommandAbandonsTheRequestTheScreensWaitFor) {
  // 2403 is no clan code: the transport gives up on the command.
  server_->SetReply(220005, [](const FakeGameServer::Command&) { return FakeGameServer::Element(2403); });
  Begin();
  // Checked before the call, so it is Begin() that puts the wait indicator up and not JoinClan().
  EXPECT_TRUE(WaitShown());
  ServerApi::JoinClan(55);
  // The message is held from here on, so that its dropped mark can still be read after the
  // transport has given up on it.
  auto message = Last();
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(message->dropped);
  EXPECT_FALSE(Clan().waitingForReply);
  EXPECT_FALSE(Clan().inClan);
  EXPECT_EQ(failures_, (std::vector<int64_t>{2403}));
}

// One table for several commands that share the same settling of the request. The same refusal
// status gives outcome -5 for both 220012 and 220015, but box #3253 for the first and #3250 for
// the second.
TEST_F(ClanCallTest, MembershipRepliesSetTheOutcomeAndTheirBoxes) {
  struct Case {
    const char* name;
    int32_t command;
    std::function<void()> call;
    JsonData payload;
    int64_t code;
    int32_t outcome;  // 9: left as it was
    BoxTexts boxes;
    // Holds what matters to this row alone. It runs after the shared expectations, while the row's
    // session is still in place.
    std::function<void()> check;
  };
  const std::string e(ClanStatusTexts::kE);
  const auto status = [](const std::string& value) { return JsonData(JsonObject{{"status", value}}); };
  const Case cases[] = {
      {"join", 220005, [] { ServerApi::JoinClan(55); }, status("1"), 0, 1, {},
       [] {
         EXPECT_TRUE(Clan().inClan);
         EXPECT_EQ(Clan().GetClanId(), 55) << "the id that was sent";
         bool asked = false;
         // The war status command is looked for in the client's queue and not at the server,
         // because the loop below stops pumping once the join's own reply has arrived.
         for (const auto& queued : net().commands()) asked = asked || queued->command == 320001;
         EXPECT_TRUE(asked) << "a member asks for the clan war's status";
       }},
      {"join on request", 220005, [] { ServerApi::JoinClan(55); }, status("2"), 0, 2, {"#127"},
       [] { EXPECT_FALSE(Clan().inClan); }},
      {"join refused", 220005, [] { ServerApi::JoinClan(55); }, status("4"), 0, 4, {"#130"}, [] {}},
      {"join handled code", 220005, [] { ServerApi::JoinClan(55); }, JsonData(), 1008001, 9, {},
       [] { EXPECT_FALSE(Clan().inClan); }},
      {"accept", 220008, [] { ServerApi::AcceptClanApplication(8); }, status("3"), 0, 3, {}, [] {}},
      {"invite to a full clan", 220010, [] { ServerApi::InviteToClan(7, "u9"); }, status("3"), 0, 9, {"#125"},
       [] {}},
      {"member action refused", 220012, [] { ServerApi::SendClanMemberAction("u9"); }, status(e), 0, -5, {"#3253"},
       [] {}},
      {"member action", 220012, [] { ServerApi::SendClanMemberAction("u9"); }, status("ok"), 0, 0, {}, [] {}},
      {"rank handed over", 220015, [] { ServerApi::SendClanMemberRank("u9"); }, JsonData(JsonObject{}), 0, 0, {},
       [] { EXPECT_EQ(Clan().ownMember.rank, 3); }},
      {"rank refused", 220015, [] { ServerApi::SendClanMemberRank("u9"); }, status(e), 0, -5, {"#3250"},
       [] { EXPECT_EQ(Clan().ownMember.rank, 1); }},
      {"rank with a handled code", 220015, [] { ServerApi::SendClanMemberRank("u9"); }, JsonData(), 1008140, 9, {},
       [] { EXPECT_EQ(Clan().ownMember.rank, 3); }},
  };
  for (const Case& c : cases) {
    RestartSession();
    Clan().lastOutcome = 9;
    // Rank 1 tells the cases apart: a rank handed over leaves 3, and a refused one leaves 1. The
    // handled code 1008140 also ends at 3, although it leaves the outcome at 9.
    Clan().ownMember.rank = 1;
    ScriptReply(c.command, c.payload, c.code);
    Begin();
    c.call();
    Advance(0.5f);
    // Only the reply: what it queues in its turn goes with a later batch.
    ASSERT_TRUE(PumpUntil([] { return Clan().replyArrived; })) << c.name;
    ASSERT_TRUE(Settle()) << c.name;
    EXPECT_EQ(Clan().lastResultCode, c.code) << c.name;
    EXPECT_EQ(Clan().lastOutcome, c.outcome) << c.name;
    EXPECT_EQ(NewBoxes(), c.boxes) << c.name;
    c.check();
  }
}

// The caller shows a wait indicator of its own besides the clan request, and the edit's reply must
// take it down whether the edit was accepted or refused.
TEST_F(ClanCallTest, AnEditHidesTheCallersWaitIndicatorOnItsReplyAndOnItsDrop) {
  struct Case {
    const char* status;
    int32_t emblemAfter;
    bool completed;
    BoxTexts boxes;
  };
  const Case cases[] = {
      {ClanStatusTexts::kA.data(), 4, true, {}},
      {ClanStatusTexts::kD.data(), 1, false, {"#4351"}},
  };
  for (const Case& c : cases) {
    RestartSession();
    // Starts at 1, while the call sends 4 as its last number. An accepted edit copies 4 into the
    // model, and a refused one must leave 1.
    Clan().ownClan.emblem = 1;
    ScriptReply(220003, JsonData(JsonObject{{"status", c.status}}));
    bool completed = false;
    Begin();
    PopupManager::Instance().ShowWaitIndicator();
    ServerApi::EditClan(7, ClanJoinMode::Open, 2, 3, 4, "d", [&] { completed = true; });
    Exchange();
    EXPECT_FALSE(WaitShown()) << c.status;
    EXPECT_EQ(Clan().ownClan.emblem, c.emblemAfter) << c.status;
    // The caller's callback runs on acceptance only; on a refusal the box is the only sign.
    EXPECT_EQ(completed, c.completed) << c.status;
    EXPECT_EQ(NewBoxes(), c.boxes) << c.status;
  }
  // From here the same command is dropped instead of answered, and the request has to end through
  // its failure callback.
  server_->SetReply(220003, [](const FakeGameServer::Command&) { return FakeGameServer::Element(2403); });
  Begin();
  PopupManager::Instance().ShowWaitIndicator();
  ServerApi::EditClan(7, ClanJoinMode::Open, 2, 3, 4, "d", [] {});
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_FALSE(Clan().waitingForReply);
  EXPECT_EQ(failures_, (std::vector<int64_t>{2403}));
}

TEST_F(ClanCallTest, AnAnsweredInvitationAsksForTheOwnClanAgain) {
  ScriptReply(220023, JsonData(JsonObject{{"pending_id", "4"}, {"status", "1"}}));
  // A second reply is scripted because handling the invitation's answer queues this command by
  // itself. The count of 1 below shows that it is asked for once.
  ScriptReply(220011, JsonData(JsonObject{{"clan_id", "0"}}));
  Begin();
  ServerApi::AnswerClanInvitation(4, "Rook");
  Exchange();
  EXPECT_EQ(Clan().lastOutcome, 1);
  EXPECT_EQ(server_->CommandsOf(220011).size(), 1u);
  EXPECT_EQ(Params(220023), R"({"pending_id":"4","nickname":"Rook"})");
}

// The rows share one session, so their order matters: the accepted rename comes last because the
// rows before it expect the name "Old". The command counts after the loop also cover all rows
// together.
TEST_F(ClanCallTest, DisbandAndRenameReportTheirRefusalsInBoxes) {
  Clan().SetClanId(7);
  Clan().ownClan.name = "Old";
  struct Case {
    const char* name;
    int32_t command;
    std::function<void()> call;
    const char* status;
    BoxTexts boxes;
    const char* nameAfter;
  };
  const Case cases[] = {
      {"disbanded", 220016, [] { ServerApi::DisbandClan(7); }, "1", {}, "Old"},
      {"disbanded already", 220016, [] { ServerApi::DisbandClan(7); }, "-3", {}, "Old"},
      {"disband refused", 220016, [] { ServerApi::DisbandClan(7); }, "-4", {"#142"}, "Old"},
      {"disband by a member", 220016, [] { ServerApi::DisbandClan(7); }, "-1", {"#4657"}, "Old"},
      {"name taken", 410021, [] { ClanModel::Instance().RequestRename("New"); }, "-2", {"#123"}, "Old"},
      {"name refused", 410021, [] { ClanModel::Instance().RequestRename("New"); }, "-3", {"#4351"}, "Old"},
      {"renamed", 410021, [] { ClanModel::Instance().RequestRename("New"); }, "1", {}, "New"},
  };
  for (const Case& c : cases) {
    // Set again for each row, since a disbanded clan clears it and the next row would otherwise
    // start with it already false.
    ClanWarState::Instance().searching = true;
    ScriptReply(c.command, JsonData(JsonObject{{"status", c.status}}));
    c.call();
    Exchange();
    EXPECT_EQ(NewBoxes(), c.boxes) << c.name;
    EXPECT_EQ(Clan().ownClan.name, c.nameAfter) << c.name;
    // A clan that is gone ends its war state; a refusal keeps it.
    const bool gone = c.command == 220016 && (std::string(c.status) == "1" || std::string(c.status) == "-3");
    // The command number is part of the condition because "1" also means success for a rename. The
    // row "renamed" has that status but is not gone, so its search must go on.
    EXPECT_EQ(ClanWarState::Instance().searching, !gone) << c.name;
  }
  // The disband command names the clan as it was.
  EXPECT_EQ(server_->CommandsOf(220016).size(), 4u);
  EXPECT_NE(Params(220016).find(R"("Old")"), std::string::npos);
  // The accepted rename reads the player data (and with it the wallet) again.
  EXPECT_EQ(server_->CommandsOf(130001).size(), 1u);
}

// The requested mark is set by the call itself, before anything is sent, and both ways out, reply
// and drop, have to clear it.
TEST_F(ClanCallTest, TheJoinCooldownIsMarkedPendingUntilItsReplyOrDrop) {
  struct Case {
    const char* name;
    JsonData payload;
    float seconds;
  };
  const Case cases[] = {
      {"value", JsonData(JsonObject{{"clan_value", "90"}}), 90.0f},
      {"no value", JsonData(JsonObject{}), 0.0f},
  };
  for (const Case& c : cases) {
    // A start value other than 0 shows that a reply without clan_value resets the cooldown to 0
    // and does not keep the old 5.
    Clan().joinCooldownSeconds = 5.0f;
    ScriptReply(220027, c.payload);
    ServerApi::RequestClanJoinCooldown();
    EXPECT_TRUE(Clan().joinCooldownRequested) << c.name;
    Exchange();
    EXPECT_FALSE(Clan().joinCooldownRequested) << c.name;
    EXPECT_FLOAT_EQ(Clan().joinCooldownSeconds, c.seconds) << c.name;
  }
  server_->SetReply(220027, [](const FakeGameServer::Command&) { return FakeGameServer::Element(2403); });
  ServerApi::RequestClanJoinCooldown();
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_FALSE(Clan().joinCooldownRequested);
}

// ---- clan information ----

TEST_F(ClanCallTest, TheOwnClanReplyFillsTheModelAndSettlesTheRequest) {
  // Most numbers are sent as strings and clan_last as a plain number, so the reader has to take
  // both forms.
  const JsonObject clan{{"clan_id", "7"},      {"name", "Wolves"},       {"emblem", "2"},
                        {"clan_first", "3"},   {"experience", "900"},    {"join_mode", "1"},
                        {"clan_further1", "6"}, {"clan_further2", "7"},  {"clan_further3", "8"},
                        {"option1", "4"},      {"option2", "5"},         {"description", "d"},
                        {"clan_last", 11}};
  // The record carries the player's own user id, so it is expected twice: in the member list and
  // as ownMember.
  JsonObject member{{"user_id_text", userId_}, {"nickname", "Me"}, {"text2", "a"}, {"member_flag", "0"}};
  // Fills member1 to member8 with the values 1 to 8. As they all differ, a field read from the
  // wrong key shows up: level must be 1, rank 5 and extraValue3 8.
  for (int i = 1; i <= 8; ++i) member.insert_or_assign("member" + std::to_string(i), JsonData(std::to_string(i)));
  JsonObject withMembers = clan;
  withMembers.insert_or_assign("members", JsonData(JsonList{JsonData(member)}));
  ScriptReply(220011, JsonData(withMembers));
  Begin();
  ServerApi::RequestOwnClan();
  Exchange();
  EXPECT_TRUE(Clan().inClan);
  EXPECT_EQ(Clan().GetClanId(), 7);
  EXPECT_EQ(Clan().ownClan.name, "Wolves");
  EXPECT_EQ(Clan().ownMember.nickname, "Me");
  EXPECT_EQ(Clan().ownMember.avatarId, "a");
  EXPECT_EQ(Clan().ownMember.level, 1);
  EXPECT_EQ(Clan().ownMember.rank, 5);
  EXPECT_EQ(Clan().ownMember.extraValue3, 8);
  EXPECT_EQ(Clan().ownClan.requiredLevel, 4);
  EXPECT_EQ(Clan().ownClan.requiredScore, 5);
  EXPECT_EQ(Clan().ownClan.memberCapacity, 7);
  EXPECT_EQ(Clan().ownClan.ownClanValue, 11);
  EXPECT_EQ(Clan().ownClan.description, "d");
  EXPECT_TRUE(Clan().ownClan.anyMemberFlagged) << "the player alone";
  EXPECT_TRUE(Clan().ownClanLoaded && Clan().ownClanChanged);
  EXPECT_FALSE(Clan().ShouldRefreshOwnClan());
  EXPECT_EQ(Clan().ownClan.members.size(), 1u);
  EXPECT_TRUE(Clan().replyArrived);
  EXPECT_EQ(Params(220011), R"({"user_id":"user-1","mode":"1","second_value":"2"})");

  // A clan id of 0 is how the server says that the player has no clan. The reply must take the
  // player out of the clan that the first half of the test loaded.
  ScriptReply(220011, JsonData(JsonObject{{"clan_id", "0"}}));
  ServerApi::RequestOwnClan();
  Exchange();
  EXPECT_FALSE(Clan().inClan);
  EXPECT_EQ(Clan().GetClanId(), 0);
}

// Each call sets its requested mark at once, and the reply sets the ready mark. The calls are
// queued together and answered in a single Exchange().
TEST_F(ClanCallTest, InformationRequestsMarkTheirListsRequestedUntilReady) {
  ScriptReply(220021, JsonData(JsonList{JsonData(JsonObject{{"user_id_text", "u2"}, {"value", "3"}})}));
  ScriptReply(220006, JsonData(JsonList{}));
  ScriptReply(220022, JsonData(JsonList{}));
  ScriptReply(220011, JsonData(JsonObject{{"clan_id", "0"}}));

  // Outside a clan the own clan's details are not asked for.
  ServerApi::RequestClanDetails();
  EXPECT_FALSE(Clan().detailsRequested);
  Clan().SetClanId(7);
  // The details reply names user u2, so that member must already be in the list for its open
  // request, with value 3, to be attached to it.
  Clan().ownClan.members.insert_or_assign("u2", ClanMember{});
  ServerApi::RequestClanDetails();
  EXPECT_TRUE(Clan().detailsRequested);
  EXPECT_FALSE(Clan().detailsReady);
  // Starts at 5 so that the 0 expected after the empty list is seen to be written by the reply.
  Clan().applicantTotal = 5;
  ServerApi::RequestClanApplications();
  ServerApi::RequestClanInvitations();
  // Set by hand to compare the two ways of asking: by player the mark survives the call, while
  // RequestClanById() below clears it until its reply arrives.
  Clan().viewedClanReady = true;
  ServerApi::RequestClanOfPlayer("u5");
  EXPECT_TRUE(Clan().viewedClanReady) << "asking by player leaves the ready mark";
  EXPECT_TRUE(Clan().applicantsRequested && Clan().entriesRequested && Clan().viewedClanRequested);
  Exchange();
  EXPECT_FALSE(Clan().detailsRequested) << "the own clan's details clear the mark";
  EXPECT_TRUE(Clan().detailsReady);
  EXPECT_EQ(Clan().memberRequests.size(), 1u);
  EXPECT_TRUE(Clan().ownClan.members.find("u2")->hasOpenRequest);
  EXPECT_EQ(Clan().ownClan.members.find("u2")->openRequestValue, 3);
  EXPECT_TRUE(Clan().applicantsReady);
  EXPECT_EQ(Clan().applicantTotal, 0) << "no records: no clan id";
  EXPECT_TRUE(Clan().entriesReady);
  EXPECT_TRUE(Clan().viewedClanReady);

  ServerApi::RequestClanDetailsOf(9);
  ServerApi::RequestClanById(9);
  EXPECT_FALSE(Clan().viewedClanReady);
  Exchange();
  EXPECT_TRUE(Clan().detailsRequested) << "another clan's details keep the mark";
  EXPECT_TRUE(Clan().detailsReady && Clan().viewedClanReady);
}

// A search without hits is an answer and not a failure: it puts up a box and still settles the
// request.
TEST_F(ClanCallTest, AnEmptySearchSaysSoAndSettlesTheRequest) {
  ScriptReply(220004, JsonData(JsonList{}));
  Begin();
  ServerApi::SearchClans("wol");
  Exchange();
  EXPECT_EQ(NewBoxes(), (BoxTexts{"#4384"}));
  EXPECT_TRUE(Clan().replyArrived);
}

// ---- squads and donations ----

TEST_F(ClanCallTest, TheTimedActionChargesFirstAndItsReplySettlesTheCharge) {
  // Each row starts with 100 premium. A cost of 20 leaves 80 at the call; the reply then replaces
  // that with its own total of 75, keeps 80 when it names none, or on refusal 2 or 3 gives the 20
  // back to make 100.
  struct Case {
    const char* name;
    int32_t cost;
    JsonData payload;
    int64_t code;
    int32_t premiumAfter;
    BoxTexts boxes;
  };
  // Builds the reply of a started action, with or without the server's premium total. The 75
  // differs from the locally computed 80, so the test can tell which of the two the wallet ends up
  // with.
  const auto paid = [](bool withPremium) {
    JsonObject p{{"result_kind", "1"}, {"squad_value2", "2"}, {"squad_value4", "4"}, {"squad_first", "1700"}};
    if (withPremium) p.insert_or_assign("premium", JsonData("75"));
    return JsonData(p);
  };
  const Case cases[] = {
      {"started", 20, paid(true), 0, 75, {"#1232"}},
      {"started, the reply without the premium", 20, paid(false), 0, 80, {"#1232"}},
      {"free use", 0, paid(false), 0, 100, {"#1232"}},
      {"refused 2 refunds", 20, JsonData(JsonObject{{"result_kind", "2"}}), 0, 100, {"#154"}},
      {"refused 3 refunds", 20, JsonData(JsonObject{{"result_kind", "3"}}), 0, 100, {"#590"}},
      {"refused 2, free", 0, JsonData(JsonObject{{"result_kind", "2"}}), 0, 100, {"#154"}},
      {"error kind 4", 20, JsonData(JsonObject{{"result_kind", "4"}}), 0, 80, {""}},
      // The charge may be wrong: the wallet is read again (the server has 90).
      {"handled clan code", 20, JsonData(), 1008130, 90, {}},
  };
  for (const Case& c : cases) {
    RestartSession();
    SetWallet(1, 2, 3, 100);
    ScriptReply(220020, c.payload, c.code);
    ServerApi::SendClanPaidRequest(c.cost, 6, 0);
    // Read before Exchange(), which proves that the charge is taken when the call is made and not
    // when the reply comes.
    EXPECT_EQ(Wallet()[3], 100 - c.cost) << c.name;
    Exchange();
    EXPECT_EQ(Wallet()[3], c.premiumAfter) << c.name;
    EXPECT_EQ(NewBoxes(), c.boxes) << c.name;
  }
  // A started action records its start and the own squad's counts.
  RestartSession();
  // Scripted again because the last row left a reply with code 1008130 for this command.
  ScriptReply(220020, paid(true));
  ServerApi::SendClanPaidRequest(20, 6, 0);
  Exchange();
  EXPECT_TRUE(Clan().requestCooldownKnown);
  // The start time comes from squad_first. The two capacities below come from squad_value2 and
  // squad_value4.
  EXPECT_EQ(Clan().requestCooldownStart, 1700);
  EXPECT_EQ(SquadSet::Instance().ownSquad.unitSpaceCapacity, 2);
  EXPECT_EQ(SquadSet::Instance().ownSquad.commanderCapacity, 4);
}

TEST_F(ClanCallTest, AnAcceptedBadgeStartsTheOneDayWait) {
  struct Case {
    int32_t result;
    int32_t seconds;
  };
  // The refused result 2 has to come first. Nothing resets the seconds between the rows, so after
  // an accepted badge the 86400 (24 * 60 * 60) would still stand and the 0 could not be checked.
  for (const Case& c : {Case{2, 0}, Case{1, 86400}}) {
    ScriptReply(220028, JsonData(JsonObject{{"status", c.result}}));
    ServerApi::SetClanBadge(3);
    Exchange();
    EXPECT_EQ(Params(220028), R"({"kind":3})");
    EXPECT_EQ(Clan().dailyCooldownSeconds, c.seconds) << c.result;
  }
  EXPECT_GT(Clan().dailyCooldownStamp, 0.0f) << "the real time of the reply";
}

// The 20 premium were taken at the call and no reply settles them, so the client has to fetch the
// player data with command 130001 to learn the real balance.
TEST_F(ClanCallTest, ADroppedTimedActionReadsTheWalletAgain) {
  server_->SetReply(220020, [](const FakeGameServer::Command&) { return FakeGameServer::Element(2403); });
  SetWallet(1, 2, 3, 100);
  ServerApi::SendClanPaidRequest(20, 6, 0);
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  // Guards the back() below, which must not be called on an empty queue.
  ASSERT_FALSE(net().commands().empty());
  EXPECT_EQ(net().commands().back()->command, 130001);
}

TEST_F(ClanCallTest, OnlyOpenSquadRequestsOfOtherMembersAreListed) {
  struct Case {
    // Serves as the sent user id, as the key in memberSquads and as the row's label. The owners
    // must differ, because the entry for "open" stays in the map through the later rows.
    const char* owner;
    const char* first;  // the request time
    // Sent as squad_value1 to squad_value4: two pairs, each a used count followed by its capacity.
    // {1, 3, 0, 0} has room for 2 more and is listed; {2, 2, 4, 4} is full and is not.
    int32_t counts[4];
    bool listed;
  };
  const Case cases[] = {
      {"open", "5", {1, 3, 0, 0}, true},
      {"pairs equal", "5", {2, 2, 4, 4}, false},
      {"second counts 0", "5", {1, 0, 3, 0}, false},
      {"no request time", "0", {1, 3, 0, 0}, false},
      {"user-1", "5", {1, 3, 0, 0}, false},  // the player's own
  };
  for (const Case& c : cases) {
    JsonObject p{{"user_id", c.owner}, {"squad_first", c.first}};
    for (int i = 0; i < 4; ++i) {
      p.insert_or_assign("squad_value" + std::to_string(i + 1), JsonData(std::to_string(c.counts[i])));
    }
    ScriptReply(220018, JsonData(p));
    Begin();
    ServerApi::RequestSquadStatus(c.owner);
    EXPECT_TRUE(ChatModel::Instance().busy) << c.owner;
    Exchange();
    EXPECT_FALSE(ChatModel::Instance().busy) << c.owner;
    EXPECT_EQ(Clan().memberSquads.contains(c.owner), c.listed) << c.owner;
  }
  // An owner listed already keeps the first copy.
  ScriptReply(220018, JsonData(JsonObject{{"user_id", "open"}, {"squad_first", "5"}, {"squad_value1", "7"},
                                    {"squad_value2", "9"}, {"squad_value4", "0"}}));
  ServerApi::RequestSquadStatus("open");
  Exchange();
  // The second reply sent 7 for this count, so the 1 from the first row shows that it did not
  // overwrite the listed entry.
  EXPECT_EQ(Clan().memberSquads.find("open")->unitSpaceUsed, 1);

  // A dropped status request must release the chat's busy mark as well, or the chat would stay
  // blocked with no reply to come.
  server_->SetReply(220018, [](const FakeGameServer::Command&) { return FakeGameServer::Element(2403); });
  ServerApi::RequestSquadStatus("u7");
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_FALSE(ChatModel::Instance().busy);
}

TEST_F(ClanCallTest, DonationsAndSquadListsFillTheClanModel) {
  ScriptReply(220019, JsonData(JsonObject{{"result_kind", "1"},
                                    {"squad_value1", "1"},
                                    {"squad_value2", "5"},
                                    {"squad_value3", "2"},
                                    {"squad_value4", "6"},
                                    {"squad_extra1", "7"},
                                    {"squad_extra2", "8"}}));
  // Nothing in the reply fills index 1, so the 99 must turn into 0: the whole array is replaced,
  // giving {1, 0, 7, 8} from result_kind, an empty slot and the two extras.
  Clan().donationResult[1] = 99;
  Begin();
  ServerApi::DonateToSquad("u3", true, 12);
  Exchange();
  // With the flag true, the id 12 travels as a list of one string under commander_id.
  EXPECT_EQ(Params(220019), R"({"user_id":"u3","commander_id":["12"]})");
  EXPECT_EQ(Clan().donationTarget.unitSpaceUsed, 1);
  EXPECT_EQ(Clan().donationTarget.commanderCapacity, 6);
  EXPECT_EQ(Clan().donationResult, (std::array<int32_t, 4>{1, 0, 7, 8}));

  // Outside a clan nothing is asked; inside, the own squad is left out.
  ServerApi::RequestClanSquads(false);
  EXPECT_FALSE(Clan().memberSquadsRequested);
  Clan().SetClanId(7);
  // Neither squad sends its used counts, and "a" is listed all the same. Both carry the same
  // values, so only the user id can be what leaves "user-1" out.
  ScriptReply(220026, JsonData(JsonList{
                    JsonData(JsonObject{{"user_id", "a"}, {"squad_first", "1"}, {"squad_value2", "2"},
                                        {"squad_value4", "4"}}),
                    JsonData(JsonObject{{"user_id", "user-1"}, {"squad_first", "1"}, {"squad_value2", "2"},
                                        {"squad_value4", "4"}})}));
  Begin();
  ServerApi::RequestClanSquads(true);
  EXPECT_TRUE(Clan().memberSquadsRequested);
  Exchange();
  EXPECT_FALSE(Clan().memberSquadsRequested);
  EXPECT_TRUE(Clan().memberSquadsReady);
  ASSERT_EQ(Clan().memberSquads.size(), 1u);
  EXPECT_TRUE(Clan().memberSquads.contains("a"));
}

// Covers both ways in which the busy mark set by the call is released: an empty object is enough
// as a reply, and a drop with 2403 has to clear it too.
TEST_F(ClanCallTest, ASquadEntryActionHoldsTheChatUntilItsReplyOrDrop) {
  ScriptReply(410020, JsonData(JsonObject{}));
  ScriptReply(220017, JsonData());  // the own squad it asks for again
  ServerApi::SendSquadEntryAction("e1", std::string(ClanStatusTexts::kB));
  EXPECT_TRUE(ChatModel::Instance().busy);
  Exchange();
  EXPECT_FALSE(ChatModel::Instance().busy);

  server_->SetReply(410020, [](const FakeGameServer::Command&) { return FakeGameServer::Element(2403); });
  ServerApi::SendSquadEntryAction("e1", std::string(ClanStatusTexts::kA));
  EXPECT_TRUE(ChatModel::Instance().busy);
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_FALSE(ChatModel::Instance().busy);
}

}  // namespace
}  // namespace game

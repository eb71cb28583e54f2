// The clan calls whose replies the client puts into the clan model and the
// wallet, against the fake game server: the member directory, the remaining
// time of the edit and information replies (also from a reply refused after
// it), the chat post's mark, the clan offer's amounts, and the nickname the
// clan commands send.

#include <gtest/gtest.h>

#include <string>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiLobby.h"
#include "game/models/ClanModel.h"
#include "game/core/ClientSession.h"
#include "game/net/messages/lobby/ClanChatPostRequest.h"
#include "game/net/messages/clan/ClanEditRequest.h"
#include "game/net/messages/clan/ClanInfoRequest.h"
#include "game/net/messages/clan/ClanMemberDirectoryRequest.h"
#include "game/net/messages/clan/ClanNamedNoteAltRequest.h"
#include "game/net/messages/clan/ClanNamedNoteRequest.h"
#include "game/net/messages/clan/ClanNicknameRequest.h"
#include "game/net/messages/clan/ClanResourceRequest.h"
#include "game/platform/AccountSession.h"

namespace game {
namespace {

class ClanModelCallTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    ApiTest::SetUp();
  }
  void TearDown() override {
    ClientSession::Restart();
    ApiTest::TearDown();
  }
  static ClanModel& Clan() { return ClanModel::Instance(); }
  void Reply(int32_t command, std::string_view payload) { ScriptReply(command, JsonCodec::Deserialize(payload)); }
  // Runs the command queued last to its end: answered, or refused with the
  // unreadable-reply code and the error box closed again.
  void Finish(bool answered) {
    const auto message = Last();
    if (answered) {
      Exchange();
      EXPECT_TRUE(message->answered);
      return;
    }
    ASSERT_TRUE(RunUntilErrorBox());
    EXPECT_EQ(message->resultCode, 401);
    for (auto& box : boxes()) box.onButton();
    ASSERT_TRUE(Flush());
  }
  static std::string Directory() {
    std::string table;
    for (const auto& [id, text] : Clan().GetMemberDirectory()) table += id + "=" + text + ";";
    return table;
  }
};

TEST_F(ClanModelCallTest, TheMemberDirectoryFillsTheClanModelAsFarAsItWasRead) {
  const char* members = R"("members":[{"user_id_text":"a","text2":"x","kind":2,"text3":null,"nickname":"Ann"},
      {"user_id_text":"me","text2":"y","kind":"1","text3":"z","nickname":"Me"}])";
  struct Case {
    const char* name;
    std::string payload;
    bool answered;
    int32_t number;
    const char* table;
  } cases[] = {
      {"whole", std::string(R"({"status":1,"number":"4",)") + members + "}", true, 4, "a=a|x|2||Ann;"},
      {"other result", R"({"status":"2"})", true, 0, "old=kept;"},
      {"no result", R"({"number":4})", false, 0, "old=kept;"},
      {"no members", R"({"status":1,"number":4})", false, 4, ""},
      {"member key missing", R"({"status":1,"number":4,"members":[{"user_id_text":"a"}]})", false, 4, ""},
      {"member twice",
       R"({"status":1,"number":4,"members":[{"user_id_text":"a","text2":"","kind":"","text3":"","nickname":""},
           {"user_id_text":"a","text2":"","kind":"","text3":"","nickname":""}]})",
       false, 4, "a=a||||;"},
      {"not an object", "[]", false, 0, "old=kept;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartSession();
    AccountSession::Instance().SetUserId("me");
    Clan().AddMemberDirectoryEntry("old", "kept");
    Reply(ClanMemberDirectoryRequest::kCommand, c.payload);
    ServerApi::SendClanMemberData("");
    Finish(c.answered);
    EXPECT_EQ(Clan().GetDirectoryNumber(), c.number);
    EXPECT_EQ(Directory(), c.table);
  }
}

TEST_F(ClanModelCallTest, TheEditAndInformationRepliesKeepTheRemainingTimeInTheClanModel) {
  Reply(ClanEditRequest::kCommand, R"({"status":"ok","clan_remaining":3600})");
  ServerApi::EditClan(7, ClanJoinMode::Open, 0, 0, 2, "d", nullptr);
  Finish(true);
  EXPECT_EQ(Clan().GetRemainingTime(), 3600);

  Reply(ClanInfoRequest::kCommand, R"({"clan_id":"7","name":"Wolves","emblem":"2","clan_first":"3",
      "experience":"900","join_mode":"1","clan_further1":"6","clan_further2":"7","clan_further3":"8","option1":"4",
      "option2":"5","description":"d","clan_last":11,"clan_remaining":120,"members":[]})");
  ServerApi::RequestOwnClan();
  Finish(true);
  EXPECT_EQ(Clan().GetRemainingTime(), 120);

  // The member list comes after the remaining time: its failure keeps it.
  Reply(ClanInfoRequest::kCommand, R"({"clan_id":"7","name":"Wolves","emblem":"2","clan_first":"3",
      "experience":"900","join_mode":"1","clan_further1":"6","clan_further2":"7","clan_further3":"8","option1":"4",
      "option2":"5","description":"d","clan_last":11,"clan_remaining":"60"})");
  ServerApi::RequestClanById(7);
  Finish(false);
  EXPECT_EQ(Clan().GetRemainingTime(), 60);

  Reply(ClanEditRequest::kCommand, R"({"status":"ok","clan_remaining":"soon"})");
  ServerApi::EditClan(7, ClanJoinMode::Open, 0, 0, 2, "d", nullptr);
  Finish(false);
  EXPECT_EQ(Clan().GetRemainingTime(), 60);
}

TEST_F(ClanModelCallTest, AChatPostsReplyOrDropClearsThePostMark) {
  ScriptReply(220017, JsonData());  // the own squad it asks for again
  Clan().waitingForPost = true;
  ServerApi::SendSquadEntryAction("entry", "kind");
  Finish(true);
  EXPECT_FALSE(Clan().waitingForPost);

  Clan().waitingForPost = true;
  ServerApi::SendSquadEntryAction("entry", "kind");
  Last()->Drop(401);
  EXPECT_FALSE(Clan().waitingForPost);
}

TEST_F(ClanModelCallTest, AClanOfferTakesTheWalletsOwnAmountForOneTheReplyLeftOut) {
  struct Case {
    const char* name;
    const char* payload;
    WalletAmounts wallet;
  } cases[] = {
      {"resource 1", R"({"status":1,"res1":"9"})", {9, 20, 30, 40}},
      // Two amounts from the server: both stand, only the third is the wallet's.
      {"two resources", R"({"status":"1","res1":"9","res3":"8"})", {9, 20, 8, 40}},
      {"success without amounts", R"({"status":1})", {10, 20, 30, 40}},
      {"an amount that is no number", R"({"status":1,"res2":"lots"})", {10, 20, 30, 40}},
      {"a refusal reads nothing more", R"({"status":-5,"res1":"9"})", {10, 20, 30, 40}},
  };
  // A bought offer asks for the member directory again.
  Reply(ClanMemberDirectoryRequest::kCommand, R"({"status":"2"})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWallet(10, 20, 30, 40);
    Reply(ClanResourceRequest::kCommand, c.payload);
    ServerApi::BuyClanOffer("member", "1");
    Finish(true);
    EXPECT_EQ(Wallet(), c.wallet);
  }
}

// The nickname is the signed-in account's when the call is made.
TEST_F(ClanModelCallTest, TheClanCommandsThatSendTheNicknameSendTheAccounts) {
  Reply(ClanNamedNoteRequest::kCommand, R"({"status":"1"})");
  Reply(ClanNamedNoteAltRequest::kCommand, R"({"status":"0"})");
  AccountSession::Instance().SetNickname("Rook");
  ServerApi::ApplyToClan(5);
  ServerApi::InviteToClan(5, "join us");
  ServerApi::DisbandClan(3);
  AccountSession::Instance().SetNickname("Later");
  Exchange();
  EXPECT_EQ(Params(ClanNicknameRequest::kCommand), R"({"clan_id":"5","nickname":"Rook"})");
  EXPECT_EQ(Params(ClanNamedNoteRequest::kCommand), R"({"clan_id":"5","user_id":"join us","nickname":"Rook"})");
  EXPECT_EQ(Params(ClanNamedNoteAltRequest::kCommand), R"({"clan_id":"3","user_id":"","nickname":"Rook"})");
}

}  // namespace
}  // namespace game

// The clan window and the clan offer against the clan gift and member rows'
// replies from the fake game server (410015, 410016, 220029).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/api/ServerApi.h"
#include "game/api/ServerApiLobby.h"
#include "game/screens/LobbyWindowsFixture_test.h"
#include "game/models/ClanModel.h"

namespace game {
namespace {

using ClanLobbyCallTest = LobbyWindowsTest;

// The single row has the user id m1, which the test below first looks up in the directory and then
// passes as the key of the offer.
constexpr const char* kMembers = R"({"status":1,"number":10,"members":[{"user_id_text":"m1","text2":"a","kind":"2",
    "text3":"b","nickname":"Bo"}]})";

TEST_F(ClanLobbyCallTest, OnlyAnAcceptedClaimRemovesTheGiftItAnswersAndADiscardPresentsNothing) {
  ClanWindow* window = OpenClanWindow();
  ASSERT_NE(window, nullptr);
  Script(410015, R"([{"id":1,"lobby_offer":11},{"id":2,"lobby_offer":12},{"id":3,"lobby_offer":13}])");
  ServerApi::RequestClanGifts();
  Exchange();
  const auto ids = [] {
    std::vector<int32_t> out;
    for (const ClanTimedEntry& gift : ClanModel::Instance().timedEntries) out.push_back(gift.id);
    return out;
  };
  ASSERT_EQ(ids(), (std::vector<int32_t>{1, 2, 3}));

  struct Case {
    int32_t status;
    int32_t gift;
    int32_t flag;
    std::vector<int32_t> left;
  };
  // The row tapped last is gift 1; each reply answers the gift it was sent for.
  window->currentGift.id = 1;
  // The cases share one gift list that is not refilled in between, so the case that removes
  // something has to come last. Statuses 1 and -1 leave all three gifts, and so does status 0 with
  // flag 1; status 0 with flag 0 takes out gift 2, leaving 1 and 3.
  for (const Case& c : {Case{1, 2, 0, {1, 2, 3}}, Case{-1, 2, 0, {1, 2, 3}}, Case{0, 1, 1, {1, 2, 3}},
                        Case{0, 2, 0, {1, 3}}}) {
    SCOPED_TRACE(::testing::Message() << c.status << " " << c.gift << " " << c.flag);
    // The reply carries a status but no gift id, so the gift to remove has to be known from the
    // request. With currentGift still at 1, losing gift 2 proves that.
    ScriptReply(410016, JsonData(JsonObject{{"status", JsonData(c.status)}}));
    ServerApi::ClaimClanGift(c.gift, 0, c.flag);
    Exchange();
    EXPECT_EQ(Params(410016), R"({"claim_a":)" + std::to_string(c.gift) + R"(,"claim_b":0,"claim_c":)" +
                                  std::to_string(c.flag) + "}");
    EXPECT_EQ(ids(), c.left);
  }
}

TEST_F(ClanLobbyCallTest, MemberRowsRebuildAnOpenClanWindowOrOpenTheOfferOfTheKey) {
  Script(220029, kMembers);
  ServerApi::SendClanMemberData("");
  Exchange();
  EXPECT_EQ(Shown<ClanResourceRequestWindow>(), nullptr) << "no clan window open: nothing shows";

  ClanWindow* clan = OpenClanWindow();
  ASSERT_NE(clan, nullptr);
  // The same request as before, now with a window to rebuild; the offer still stays away until a
  // key is passed.
  ServerApi::SendClanMemberData("");
  Exchange();
  EXPECT_TRUE(ClanModel::Instance().GetMemberDirectory().contains("m1"));
  EXPECT_EQ(Shown<ClanResourceRequestWindow>(), nullptr);

  ServerApi::SendClanMemberData("m1");
  Exchange();
  ClanResourceRequestWindow* offer = Shown<ClanResourceRequestWindow>();
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(offer->IsOpen());
  EXPECT_EQ(offer->entryKey, "m1");
}

}  // namespace
}  // namespace game

// The clan war's attack check and attack start end to end through the
// transport: the start reads as an opponent search plus the defender's
// building stock.

#include <gtest/gtest.h>

#include "game/net/messages/CatalogueTestSupport_test.h"
#include "game/net/messages/clan_war/ClanWarAttackCheckRequest.h"
#include "game/net/messages/clan_war/ClanWarAttackStartRequest.h"

namespace game {
namespace {

// For the start rows only: static_cast does not check the type, and the check rows hold another
// message class.
ClanWarAttackStartRequest& Start(ServerRequest& m) { return static_cast<ClanWarAttackStartRequest&>(m); }

// The inside of an object without its braces, so that the replies below can each add their own
// ending. It has no stock, which makes it incomplete by itself.
constexpr const char* kStartHead =
    R"("battle_id":"9000000001","opponent_id":"opp0","name":"Foe","avatar":"p","level":"12","flow_value":"180")";

TEST_F(CatalogueTest, ClanWarAttacksTravelThroughTheTransport) {
  const auto start = Make<ClanWarAttackStartRequest>([](auto& m) { m.targetUserId = "opp0"; });
  const char* startParams = R"({"opponent_id":"opp0"})";
  // The full reply. It gives the opponent type as 4 while the check below expects 1, which shows
  // that the start does not take the type from the reply.
  const std::string whole = std::string("{") + kStartHead +
                            R"(,"clan_name":"Foes","res1":"10","premium":"3","opponent_type":"4",
        "stock_records":[{"building_id":"7","record_kind":"res2","amount":"50","second_amount":"5"}]})";
  // Null and absent differ for the stock: null reads as an empty list, while a reply without the
  // key is refused.
  const std::string nullStock = std::string("{") + kStartHead + R"(,"stock_records":null})";
  const std::string noStock = std::string("{") + kStartHead + "}";
  // Has a building id and nothing else, to show that one incomplete record refuses the whole
  // reply.
  const std::string badStock = std::string("{") + kStartHead + R"(,"stock_records":[{"building_id":"7"}]})";
  // A refused reply can still leave fields filled: without the flow value the row expects false,
  // yet `found` is already true. A list instead of an object is refused by the check but accepted
  // by the start, where it means that no opponent was found.
  const RoundTrip cases[] = {
      {"check", Make<ClanWarAttackCheckRequest>([](auto& m) { m.targetUserId = "opp0"; }), startParams, 0,
       R"({"result":"1"})", true,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<ClanWarAttackCheckRequest&>(m).result, 1); }},
      {"check list", Make<ClanWarAttackCheckRequest>(), R"({"opponent_id":""})", 0, "[]", false, nullptr},
      {"start", start, startParams, 0, whole.c_str(), true,
       [](ServerRequest& m) {
         const ClanWarAttackStartRequest& s = Start(m);
         EXPECT_TRUE(s.found);
         // Above the 32-bit range, so a battle id cut to 32 bits would fail here.
         EXPECT_EQ(s.battleId, 9000000001);
         // The reply holds no such text, so this value has to come from the message's side.
         EXPECT_EQ(s.opponentNote, "yes");
         EXPECT_EQ(s.opponentLevel, 12);
         EXPECT_EQ(s.flowValue, 180);
         EXPECT_EQ(s.opponentClanName, "Foes");
         EXPECT_EQ(s.wallet1, 10);
         EXPECT_EQ(s.walletPremium, 3);
         EXPECT_EQ(s.opponentType, 1) << "a defender has no opponent type";
         // ASSERT leaves the check at a wrong count, so the lines below do not index into an empty
         // list.
         ASSERT_EQ(s.stockRecords.size(), 1u);
         EXPECT_EQ(s.stockRecords[0].buildingId, 7);
         EXPECT_EQ(s.stockRecords[0].resourceKind, "res2");
         EXPECT_EQ(s.stockRecords[0].amount, 50);
       }},
      {"start null stock", start, startParams, 0, nullStock.c_str(), true,
       [](ServerRequest& m) { EXPECT_TRUE(Start(m).stockRecords.empty()); }},
      {"start without stock", start, startParams, 0, noStock.c_str(), false, nullptr},
      {"start stock record incomplete", start, startParams, 0, badStock.c_str(), false, nullptr},
      {"start without flow value", start, startParams, 0,
       R"({"battle_id":"1","opponent_id":"opp0","name":"Foe","avatar":"p","level":"12"})", false,
       [](ServerRequest& m) { EXPECT_TRUE(Start(m).found); }},
      {"start list", start, startParams, 0, "[]", true,
       [](ServerRequest& m) {
         EXPECT_FALSE(Start(m).found);
         EXPECT_TRUE(Start(m).stockRecords.empty());
       }},
  };
  for (const RoundTrip& c : cases) Run(c);
}

}  // namespace
}  // namespace game

// The clan war battle report and the two replay fetches end to end through
// the transport: a reply of another client version is read no further.

#include <gtest/gtest.h>

#include "game/net/messages/battles/BattleReplayRequest.h"
#include "game/net/messages/CatalogueTestSupport_test.h"
#include "game/net/messages/clan_war/ClanWarBattleReportRequest.h"
#include "game/net/messages/clan_war/ClanWarReplayRequest.h"

namespace game {
namespace {

// Lets the checks reach the replay's fields through the base reference they are given; static_cast
// makes no check at run time.
ClanWarReplayRequest& Replay(ServerRequest& m) { return static_cast<ClanWarReplayRequest&>(m); }

// The replay's fields after the reply: version, battle id, report.
std::function<void(ServerRequest&)> Reads(int64_t version, int64_t battleId, const char* report) {
  // Captures by copy because the check runs after Reads has returned. Only the pointer of `report`
  // is copied, which holds as the rows pass string literals.
  return [=](ServerRequest& m) {
    EXPECT_EQ(Replay(m).replyVersion, version);
    EXPECT_EQ(Replay(m).replyBattleId, battleId);
    EXPECT_EQ(Replay(m).reportText, report);
  };
}

// The clan war replay gets the full range of odd replies, the other replay just a good one and one
// without a version.
TEST_F(CatalogueTest, BattleReportsAndReplaysTravelThroughTheTransport) {
  const auto clanWar = Make<ClanWarReplayRequest>([](auto& m) {
    // 9000000000 does not fit in 32 bits, so these rows also show that the battle id keeps its
    // full width in both directions.
    m.battleId = 9000000000, m.ownerUserId = "u7", m.clientVersion = 20100;
  });
  const auto other = Make<BattleReplayRequest>([](auto& m) {
    m.battleId = 12, m.ownerUserId = "u8", m.clientVersion = 20100;
  });
  // The client version is not among the parameters; it is set on the message for comparison with
  // the version in the reply.
  const char* clanWarParams = R"({"battle_id":"9000000000","opponent_id":"u7"})";
  // Version 20099 against 20100 stops the reading, so the battle id and report stay 0 and empty
  // although the reply has both. A missing or non-numeric version leaves 0 and stops it in the
  // same way, while 20100 sent as a number is accepted. A missing battle id does not stop it: the
  // report is still read. None of these replies is refused, as every row expects true.
  const RoundTrip cases[] = {
      // The two numbers travel as texts.
      {"report", Make<ClanWarBattleReportRequest>([](auto& m) {
         // The report is a text of its own, so [1,2] goes out in quotes and not as a list.
         m.clientVersion = 20100, m.battleId = 9000000000, m.reportText = "[1,2]";
       }),
       R"({"client_version":"20100","battle_id":"9000000000","report":"[1,2]"})", 0, "[]", true, nullptr},
      {"replay", clanWar, clanWarParams, 0,
       R"({"client_version":"20100","battle_id":"9000000000","report":"[3]"})", true,
       Reads(20100, 9000000000, "[3]")},
      {"replay version as a number", clanWar, clanWarParams, 0, R"({"client_version":20100,"battle_id":5})", true,
       Reads(20100, 5, "")},
      {"replay of another version", clanWar, clanWarParams, 0,
       R"({"client_version":"20099","battle_id":"9000000000","report":"[3]"})", true, Reads(20099, 0, "")},
      {"replay without a version", clanWar, clanWarParams, 0, R"({"battle_id":"9000000000","report":"[3]"})", true,
       Reads(0, 0, "")},
      {"replay version not a number", clanWar, clanWarParams, 0,
       R"({"client_version":"new","battle_id":"1","report":"[3]"})", true, Reads(0, 0, "")},
      {"replay without battle id", clanWar, clanWarParams, 0, R"({"client_version":"20100","report":"[3]"})", true,
       Reads(20100, 0, "[3]")},
      {"replay list", clanWar, clanWarParams, 0, "[]", true, Reads(0, 0, "")},
      {"other battle replay", other, R"({"battle_id":"12","opponent_id":"u8"})", 0,
       R"({"client_version":"20100","battle_id":"12","report":"[4]"})", true, Reads(20100, 12, "[4]")},
      {"other battle of another version", other, R"({"battle_id":"12","opponent_id":"u8"})", 0,
       R"({"battle_id":"12","report":"[4]"})", true, Reads(0, 0, "")},
  };
  for (const RoundTrip& c : cases) Run(c);
}

}  // namespace
}  // namespace game

// The battle log's report upload and replay fetch end to end through the
// transport: the upload sends the clan war report's parameters, the fetch its
// battle id alone and reads the reply as the clan war replay does.

#include <gtest/gtest.h>

#include "game/net/messages/battle_log/BattleLogReplayRequest.h"
#include "game/net/messages/battle_log/BattleLogReportRequest.h"
#include "game/net/messages/CatalogueTestSupport_test.h"

namespace game {
namespace {

TEST_F(CatalogueTest, BattleLogReportsAndReplaysTravelThroughTheTransport) {
  const auto report = Make<BattleLogReportRequest>([](auto& m) {
    m.clientVersion = 20100, m.battleId = 9000000000, m.reportText = "[1,2]";
  });
  const char* reportParams = R"({"client_version":"20100","battle_id":"9000000000","report":"[1,2]"})";
  const auto status = [](int32_t expected) {
    return [expected](ServerRequest& m) { EXPECT_EQ(static_cast<BattleLogReportRequest&>(m).status, expected); };
  };
  const auto replay = Make<BattleLogReplayRequest>([](auto& m) {
    m.battleId = 9000000000, m.ownerUserId = "u7", m.clientVersion = 20100;
  });
  const char* replayParams = R"({"battle_id":9000000000})";  // a number, and no owner
  const auto reads = [](int64_t battleId, const char* text) {
    return [battleId, text](ServerRequest& m) {
      auto& r = static_cast<BattleLogReplayRequest&>(m);
      EXPECT_EQ(r.replyBattleId, battleId);
      EXPECT_EQ(r.reportText, text);
    };
  };
  const std::string matching = R"({"client_version":"20100","battle_id":"77","report":"[3]"})";
  const RoundTrip cases[] = {
      {"report", report, reportParams, 0, R"({"status":"1"})", true, status(1)},
      {"report status as a number", report, reportParams, 0, R"({"status":2})", true, status(2)},
      {"report without status", report, reportParams, 0, R"({"other":1})", false, status(0)},
      {"report reply not an object", report, reportParams, 0, "[]", false, status(0)},
      {"replay", replay, replayParams, 0, matching.c_str(), true, reads(77, "[3]")},
      {"replay of another version", replay, replayParams, 0, R"({"client_version":"1","battle_id":"77","report":"[3]"})",
       true, reads(0, "")},
  };
  for (const RoundTrip& c : cases) Run(c);
}

}  // namespace
}  // namespace game

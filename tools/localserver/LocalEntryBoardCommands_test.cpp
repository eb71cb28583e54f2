// The local server's channel notices, challenge answers and stationed
// units on the demo file, each sent and read with the client's own message.

#include "tools/localserver/LocalEntryBoardCommands.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/battle_log/BattleLogPostRequest.h"
#include "game/net/messages/battle_log/BattleLogReportRequest.h"
#include "game/net/messages/base/EntryChangeRequest.h"
#include "game/net/messages/store/LocalizedNoticeRequest.h"
#include "game/net/messages/battle_log/RevengeBattleRequest.h"

namespace localserver {
namespace {

using game::JsonData;

// GoogleTest builds a new fixture for each test, so commands_ reloads the file and no taken
// challenger, recorded message or stationed unit carries over from another test.
class LocalEntryBoardCommandsTest : public ::testing::Test {
 protected:
  // Hands the message's parameters straight to Reply and lets the same message parse the payload,
  // with no server or transport between. A message without parameters is sent as a default
  // JsonData. The result tells only whether the reply was read, not whether the command was
  // granted.
  bool Exchange(game::ServerRequest& message) {
    const std::optional<JsonData> params = message.GetParams();
    const JsonData payload = commands_.Reply(message.command, params.value_or(JsonData()));
    return message.ReadReply(&payload);
  }
  LocalEntryBoardCommands commands_{LOCALSERVER_TEST_CONTENT_DIR};
};

// "xx" is not in the file, so its row expects the first language's text, while "fr" on channel 2
// stays empty because a known language does not fall back.
TEST_F(LocalEntryBoardCommandsTest, ChannelNoticesComeInThePlayersLanguageOrTheFirst) {
  const struct {
    const char* language;
    int32_t channel;
    const char* text;
  } cases[] = {
      {"en", 1, "Welcome back to the outpost."},
      {"fr", 1, "Restez courtois dans le chat mondial."},
      {"xx", 3, "Clan chat: ask for units and plan the next war here."},
      {"fr", 2, ""},  // the language has no notice for the channel
      {"en", 9, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.channel));
    game::LocalizedNoticeRequest notice(nullptr);
    notice.languageName = c.language;
    notice.noticeKind = c.channel;
    ASSERT_TRUE(Exchange(notice));
    EXPECT_EQ(notice.noticeText, c.text);
  }
}

// The rows run in order against one commands_: the second 301 is refused only because the first
// took it, and 401 shows that other challengers stay open.
TEST_F(LocalEntryBoardCommandsTest, AChallengerIsTakenOnceAndAnUnknownOneIsUnavailable) {
  const struct {
    int32_t challenger;
    int32_t result;
  } takes[] = {
      {301, LocalEntryBoardCommands::kChallengeTaken},
      {301, LocalEntryBoardCommands::kChallengeRefused},
      {999, LocalEntryBoardCommands::kChallengeUnavailable},
      {401, LocalEntryBoardCommands::kChallengeTaken},
  };
  for (const auto& t : takes) {
    SCOPED_TRACE(t.challenger);
    game::RevengeBattleRequest take(nullptr);
    take.opponentId = t.challenger;
    // TakeChallenge reads only the opponent id, so this value does not affect the result.
    take.second = 3;
    ASSERT_TRUE(Exchange(take));
    EXPECT_EQ(take.result, t.result);
  }
}

// Each row starts from the counts the row before left, so reordering them breaks the expected
// values. The first row also relies on the file stationing nothing in building 40.
TEST_F(LocalEntryBoardCommandsTest, StationedChangesNetIntoTheBuildingsUnitsAndABadOneChangesNothing) {
  using Units = std::map<int32_t, int32_t>;
  const struct {
    const char* name;
    int32_t building;
    std::vector<game::UnitCountRecord> raised, lowered;
    Units after;
  } changes[] = {
      {"two kinds in", 40, {{6, 3, 0}, {8, 1, 0}}, {}, {{6, 3}, {8, 1}}},
      {"in and out at once", 40, {{9, 2, 0}}, {{6, 1, 0}, {8, 1, 0}}, {{6, 2}, {9, 2}}},
      {"more out than in", 40, {}, {{6, 5, 0}}, {{6, 2}, {9, 2}}},
      {"a unit never in", 40, {}, {{7, 1, 0}}, {{6, 2}, {9, 2}}},
      {"a count below one", 40, {{6, 0, 0}}, {}, {{6, 2}, {9, 2}}},
      {"no building", 0, {{6, 1, 0}}, {}, {{6, 2}, {9, 2}}},
      {"all out", 40, {}, {{6, 2, 0}, {9, 2, 0}}, {}},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    game::EntryChangeRequest change(nullptr);
    change.userId = "u1";
    change.entryId = c.building;
    change.raisedCounts = c.raised;
    change.loweredCounts = c.lowered;
    // A refused change also reads as a valid reply, so the refusal shows only in the counts
    // checked next.
    EXPECT_TRUE(Exchange(change));
    // Always looks at building 40, even for the row that names building 0, to show that the
    // refused change did not land there.
    EXPECT_EQ(commands_.StationedUnits(40), c.after);
  }
  EXPECT_TRUE(commands_.StationedUnits(41).empty()) << "other buildings are not touched";
}

// The rows share one set of recorded messages: 7001 counts once, 0 is not accepted as a message,
// and 7002 is still recorded after both refusals.
TEST_F(LocalEntryBoardCommandsTest, AChallengeResultIsRecordedOncePerMessageAndItsReportTaken) {
  const struct {
    int32_t message;
    int32_t result;
  } reports[] = {
      {7001, LocalEntryBoardCommands::kResultRecorded},
      {7001, LocalEntryBoardCommands::kResultNotRecorded},
      {0, LocalEntryBoardCommands::kResultNotRecorded},
      {7002, LocalEntryBoardCommands::kResultRecorded},
  };
  for (const auto& r : reports) {
    SCOPED_TRACE(r.message);
    game::BattleLogPostRequest post(nullptr);
    post.logValue = r.message;
    post.counterSum = 3;
    ASSERT_TRUE(Exchange(post));
    EXPECT_EQ(post.result, r.result);
  }
  // Sent with no fields filled in, since the answer does not depend on the parameters.
  game::BattleLogReportRequest report(nullptr);
  ASSERT_TRUE(Exchange(report));
  EXPECT_EQ(report.status, LocalEntryBoardCommands::kResultRecorded);
}

}  // namespace
}  // namespace localserver

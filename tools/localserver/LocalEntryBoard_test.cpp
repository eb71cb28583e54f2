// The local server's entry board answers read with the client's own
// messages, and a file that lacks an answer is refused by name.

#include "tools/localserver/LocalEntryBoard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/io/FileIO.h"
#include "game/core/EnumCode.h"
#include "game/json/JsonCodec.h"
#include "game/net/messages/board/BoardBattleReportRequest.h"
#include "game/net/messages/board/BoardEntryListsRequest.h"
#include "game/net/messages/board/BoardMemberListRequest.h"
#include "game/net/messages/board/BoardSidesRequest.h"
#include "game/net/messages/board/BoardStateRequest.h"
#include "game/net/messages/board/BoardSyncMode.h"
#include "game/net/messages/board/BoardSyncRequest.h"
#include "game/net/messages/board/EntryAssignRequest.h"
#include "game/net/messages/board/EntryChallengeRequest.h"

namespace localserver {
namespace {

// Runs the entry board against the demo content and feeds its answers to the client's message
// classes, so a reply counts as right only if ReadReply accepts it and the fields come out as
// expected. The read-only tests ask for stored replies by command number or for a sync by mode.
// The others change a board through entry openings, garrisons and battle reports, then read it
// back through a sync instead of looking inside it. Each test builds its own board, so changes do
// not carry over between tests, but the steps within one test build on each other and must keep
// their order.
TEST(LocalEntryBoardTest, TheDemoBoardsStandingsAndResultsReadAsTheClientReadsThem) {
  const LocalEntryBoard board(LOCALSERVER_TEST_CONTENT_DIR);
  game::BoardSidesRequest sides(nullptr);
  ASSERT_TRUE(sides.ReadReply(&board.Reply(430007)));
  EXPECT_EQ(sides.sideScores[1], 5310);
  EXPECT_EQ(sides.sideNames[3].value_or(""), "Gold Crest");
  game::BoardMemberListRequest results(nullptr);
  ASSERT_TRUE(results.ReadReply(&board.Reply(430019)));
  EXPECT_EQ(results.status, 1);
  ASSERT_EQ(results.members.size(), 3u);
  EXPECT_EQ(results.members[1].side, 3);
}

TEST(LocalEntryBoardTest, AFileWithoutAnAnswerIsRefusedByName) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "local_entry_board_test";
  std::filesystem::create_directories(dir);
  // The file has to exist and parse, or the constructor could throw for a different reason than
  // the absent key. The three sections written here leave "lists" as the one the message must
  // name.
  ASSERT_TRUE(engine::FileIO::WriteAllText((dir / LocalEntryBoard::kFile).string(),
                                           R"({"standings":{},"results":{},"contested":{}})"));
  try {
    LocalEntryBoard board(dir.string());
    FAIL() << "a file without \"lists\" was taken";
  } catch (const std::runtime_error& e) {
    // The quotes are part of the searched text, so the message must name the key in quotes; the
    // word lists elsewhere in a sentence does not pass.
    EXPECT_NE(std::string(e.what()).find("\"lists\""), std::string::npos) << e.what();
  }
  std::filesystem::remove_all(dir);
}

TEST(LocalEntryBoardTest, TheBoardsStateSyncAndLogsReadAsTheClientReadsThem) {
  const LocalEntryBoard board(LOCALSERVER_TEST_CONTENT_DIR);
  game::BoardStateRequest state(nullptr);
  ASSERT_TRUE(state.ReadReply(&board.Reply(430001)));
  EXPECT_EQ(state.state, game::BoardState::Empty0) << "the demo's board is idle until a board runs";
  game::BoardEntryListsRequest lists(nullptr);
  ASSERT_TRUE(lists.ReadReply(&board.Reply(430010)));
  EXPECT_EQ(lists.firstList.size(), 3u);
  EXPECT_EQ(lists.secondList.size(), 1u);
  using game::BoardSyncMode;
  // The three modes share one reader class, so each pass takes a fresh message and no field read
  // for one mode can help the next one pass.
  for (BoardSyncMode mode : {BoardSyncMode::Full, BoardSyncMode::Ownership, BoardSyncMode::Detail}) {
    const int32_t kind = game::Code(mode);
    SCOPED_TRACE(kind);
    game::BoardSyncRequest sync(nullptr);
    sync.mode = mode;
    // The reply is kept in a local because ReadReply takes its address.
    const game::JsonData reply = board.SyncReply(kind, "demo");
    EXPECT_TRUE(sync.ReadReply(&reply));
  }
}

// What the player takes stays on the board for the run: an opened entry
// gets its commander, and a commander stands on one entry at a time.
TEST(LocalEntryBoardTest, StationedCommandersShowAmongTheOwnSidesEntries) {
  LocalEntryBoard board(LOCALSERVER_TEST_CONTENT_DIR);
  // Reads a reply as the client does and returns its status. The check is an EXPECT because a
  // failing ASSERT returns without a value, which a lambda that returns one cannot do.
  const auto status = [](const game::JsonData& reply) {
    game::EntryAssignRequest read(nullptr);
    EXPECT_TRUE(read.ReadReply(&reply));
    return read.status;
  };
  // Reads the board back through a Detail sync and flattens the first side's entries to text, so
  // one comparison covers entries, commanders and their order. Entry 2 holding commanders 4 and 5
  // becomes "2:4,5,".
  const auto own = [&board] {
    game::BoardSyncRequest sync(nullptr);
    sync.mode = game::BoardSyncMode::Detail;
    const game::JsonData reply = board.SyncReply(game::Code(sync.mode), "demo");
    EXPECT_TRUE(sync.ReadReply(&reply));
    std::vector<std::string> held;
    // The entries as a whole and the first side's list can each be absent, so both are tested
    // before they are followed; either absence gives an empty result.
    if (sync.sideEntries && (*sync.sideEntries)[0]) {
      for (const auto& entry : *(*sync.sideEntries)[0]) {
        std::string line = std::to_string(entry->entryId) + ":";
        for (const auto& c : entry->commanders) line += std::to_string(c[0]) + ",";
        held.push_back(line);
      }
    }
    return held;
  };
  const auto params = [](const char* json) { return game::JsonCodec::Deserialize(json); };
  // The rows run in order on one board, and held is the whole expected state after each. A refused
  // row repeats the state before it, which shows that a refusal changes nothing. Entry 9 is not
  // listed when opened, only once commander 4 stands on it, and it drops out again when the
  // garrison of entry 2 takes that commander.
  const struct {
    const char* name;
    int32_t command;
    const char* params;
    int32_t status;
    std::vector<std::string> held;
  } steps[] = {
      {"single commander before an opening", 430017, R"({"commander_id":4})", -1, {}},
      {"open entry 9", 430016, R"({"entry":9})", 1, {}},
      {"its commander", 430017, R"({"entry":9,"commander_id":4})", 1, {"9:4,"}},
      {"bad commanders", 430006, R"({"entry":2,"commander_ids":[1,"x"]})", -1, {"9:4,"}},
      {"a garrison takes commander 4 along", 430006, R"({"entry":2,"commander_ids":[4,5]})", 1, {"2:4,5,"}},
      {"no entry", 430016, R"({"entry":0})", -1, {"2:4,5,"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    const game::JsonData p = params(step.params);
    // Commands 430017 and 430006 share one method; the flag is true for the form with a single
    // commander_id and false for the list in commander_ids.
    const game::JsonData reply = step.command == 430016 ? board.OpenEntry(p)
                                                        : board.StationCommanders(p, step.command == 430017);
    EXPECT_EQ(status(reply), step.status);
    EXPECT_EQ(own(), step.held);
  }
}

// The reports the client's own message sends: each phase of a battle on an
// entry of the board is echoed, one on an entry the board lacks or of no
// phase is refused; no reward amounts come with either.
TEST(LocalEntryBoardTest, ABoardBattlesPhaseReportsAreEchoedForTheBoardsEntriesAlone) {
  LocalEntryBoard board(LOCALSERVER_TEST_CONTENT_DIR);
  // An accepted report answers with its own phase as the status, so entry 4 in phase 2 gives 2.
  // Entries 99 and 0 fail on the entry, and phases 0 and 4 lie just outside the accepted 1 to 3.
  const struct {
    int32_t entry, phase, fullMarks, status;
  } cases[] = {
      {4, 1, 0, 1}, {4, 2, 0, 2}, {4, 3, 1, 3}, {8, 3, 0, 3},
      {99, 3, 1, LocalEntryBoard::kReportRefused}, {0, 1, 0, LocalEntryBoard::kReportRefused},
      {4, 0, 0, LocalEntryBoard::kReportRefused}, {4, 4, 1, LocalEntryBoard::kReportRefused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("entry " + std::to_string(c.entry) + ", phase " + std::to_string(c.phase));
    game::BoardBattleReportRequest sent(nullptr);
    sent.entryId = c.entry;
    sent.phase = c.phase;
    sent.fullMarks = c.fullMarks;
    sent.battleCounts = {{1, 5}};
    const std::optional<game::JsonData> params = sent.GetParams();
    ASSERT_TRUE(params.has_value());
    const game::JsonData reply = board.ReportBattle(*params);
    game::BoardBattleReportRequest read(nullptr);
    // The fields start at 7, a value neither answer sends. A 0 afterwards proves that the reply
    // carried the amount, and a 7 that the reply left it out.
    read.amount1 = read.amount4 = read.commanderValue = 7;
    ASSERT_TRUE(read.ReadReply(&reply)) << game::JsonCodec::Serialize(reply);
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.amount1, c.status > 0 ? 0 : 7) << "an echo carries its amounts, a refusal none";
    EXPECT_EQ(read.amount4, c.status > 0 ? 0 : 7);
    EXPECT_EQ(read.commanderValue, c.status > 0 ? 0 : 7);
  }
}

// A battle won with full marks leaves its entry waiting for a garrison: the
// header names it until the client's 430006 stations commanders on it; a
// battle without full marks or another entry's garrison leaves it waiting.
TEST(LocalEntryBoardTest, AnEntryWonWithFullMarksWaitsInTheHeaderUntilItsGarrison) {
  LocalEntryBoard board(LOCALSERVER_TEST_CONTENT_DIR);
  // Returns the entry the Full sync's header names as waiting, or -1 when there is none.
  const auto header = [&board] {
    game::BoardSyncRequest sync(nullptr);
    sync.mode = game::BoardSyncMode::Full;
    const game::JsonData reply = board.SyncReply(game::Code(sync.mode), "demo");
    EXPECT_TRUE(sync.ReadReply(&reply)) << game::JsonCodec::Serialize(reply);
    return sync.currentEntryId;
  };
  // Builds the report with the client's own message and drops the reply, since this test judges a
  // report by the header alone.
  const auto report = [&board](int32_t entry, int32_t phase, int32_t fullMarks) {
    game::BoardBattleReportRequest sent(nullptr);
    sent.entryId = entry;
    sent.phase = phase;
    sent.fullMarks = fullMarks;
    board.ReportBattle(*sent.GetParams());
  };
  // One message builds the request and a second one reads the reply, so the status returned cannot
  // be left over from sending.
  const auto garrison = [&board](int32_t entry, std::vector<int32_t> commanders) {
    game::EntryAssignRequest sent(nullptr);
    sent.entryId = entry;
    sent.commanderIds = std::move(commanders);
    const game::JsonData reply = board.StationCommanders(*sent.GetParams(), false);
    game::EntryAssignRequest read(nullptr);
    EXPECT_TRUE(read.ReadReply(&reply));
    return read.status;
  };
  EXPECT_EQ(header(), -1);
  // The reports vary one condition at a time: the last phase without full marks, then full marks
  // in phase 2, then both together. Only the third may set the waiting entry.
  report(4, 3, 0);
  EXPECT_EQ(header(), -1) << "a battle without full marks takes nothing";
  report(4, 2, 1);
  EXPECT_EQ(header(), -1) << "only the final report takes the entry";
  report(4, 3, 1);
  EXPECT_EQ(header(), 4);
  EXPECT_EQ(board.PendingGarrison(), 4);
  // The garrison of entry 2 succeeds with status 1, so the header staying at 4 shows that the
  // entry number decides, not the success of the command.
  EXPECT_EQ(garrison(2, {5}), 1);
  EXPECT_EQ(header(), 4) << "another entry's garrison leaves it waiting";
  EXPECT_EQ(garrison(4, {1, 2}), 1);
  EXPECT_EQ(header(), -1);
  // PendingGarrison and the header must agree both while the entry waits and after it is
  // garrisoned.
  EXPECT_EQ(board.PendingGarrison(), -1);
}

}  // namespace
}  // namespace localserver

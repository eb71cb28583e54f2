// The local server's entry board answers read with the client's own
// messages, and a file that lacks an answer is refused by name.

#include "tools/localserver/LocalEntryBoard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/io/FileIO.h"
#include "game/net/messages/BoardMemberListRequest.h"
#include "game/net/messages/BoardSidesRequest.h"

namespace localserver {
namespace {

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
  ASSERT_TRUE(engine::FileIO::WriteAllText((dir / LocalEntryBoard::kFile).string(),
                                           R"({"standings":{},"results":{},"contested":{}})"));
  try {
    LocalEntryBoard board(dir.string());
    FAIL() << "a file without \"lists\" was taken";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("\"lists\""), std::string::npos) << e.what();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace localserver

// The board standings window through the replies that open it: the rank
// order and percentages of the table, the side detail stepped through in
// rank order, the leaderboard, and what closing does to the entry board.

#include "game/screens/entry_board/BoardStandingsWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <limits>
#include <string>
#include <vector>

#include "engine/runtime/Time.h"
#include "game/api/ServerApiBoard.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/core/EnumCode.h"
#include "game/core/StringTableFixture_test.h"
#include "game/json/JsonCodec.h"
#include "game/models/PlayerStateModel.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/ui/windows/WindowManager.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using testing::ApiTest;
using Scores = std::array<int32_t, BoardStandingsWindow::kSideCount>;

// The fixture sets up texts and windows, scripts replies and reads table columns. Whether a test
// calls OpenBoard first matters: with the entry board open the standings reply shows the table,
// without it the detail of the rank-1 side.
class BoardStandingsWindowTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    testing::MakeHighResolutionRoot();
    // The ids index this array directly, so it has to be longer than the highest one used here,
    // kPercentText at 5318. Texts not set stay empty.
    std::vector<std::string> texts(5400);
    texts[BoardStandingsWindow::kPercentText] = "{0}%";
    texts[BoardStandingsWindow::kScoreText] = "Score {0}";
    texts[BoardStandingsWindow::kLeaderRankText] = "#{0}";
    texts[BoardStandingsWindow::kNoLeaderboardText] = "Not yet";
    ASSERT_TRUE(testing::LoadTextsForTesting(texts));
    BoardStandingsWindow::RegisterWindow();
    EntryBoardWindow::RegisterWindow();
  }
  void TearDown() override {
    // The camera position is static and outlives the windows, so it is put back here to keep one
    // test's board from changing the next test's start.
    EntryBoardWindow::savedBoardCameraPosition = EntryBoardWindow::kDefaultBoardCameraPosition;
    ApiTest::TearDown();
  }
  BoardStandingsWindow* Window() { return WindowManager::Instance().Get<BoardStandingsWindow>(); }
  void Tap(InteractiveElement2D* element) {
    // A failed assertion leaves only this helper. The calling test runs on, so a null button shows
    // up as this failure plus whatever the test expects next.
    ASSERT_NE(element, nullptr);
    element->OnTouchBegan(0.0f, 0.0f);
    element->OnTouchEnded(0.0f, 0.0f);
    Frame(0.25f);
  }
  // The standings reply for these scores, side a having `members` members
  // and `items` items.
  void ReplyStandings(const Scores& scores, int32_t members = 0, int32_t items = 0) {
    // Scores go out as quoted strings under lettered keys. Index 1 with a score of 40 gives
    // "side_b_score":"40","side_b_name":"Side1", so the name tells a test which index a row came
    // from.
    std::string values;
    const char letters[] = "abcdef";
    for (size_t i = 0; i < scores.size(); ++i) {
      const std::string side = std::string("side_") + letters[i];
      values += (i ? "," : "") + std::string("\"") + side + "_score\":\"" + std::to_string(scores[i]) + "\",\"" +
                side + "_name\":\"Side" + std::to_string(i) + "\"";
    }
    std::string list;
    for (int32_t k = 0; k < members; ++k) {
      list += (k ? "," : "") + std::string(R"({"user":"u)") + std::to_string(k) + R"(","post_value":"1","name":"M)" +
              std::to_string(k) + "\"}";
    }
    std::string pairs;
    // Item ids count up from 10, each with an amount of 5; 15 items therefore use the ids 10 to
    // 24. Ids must differ because they are the keys of one JSON object.
    for (int32_t j = 0; j < items; ++j) pairs += (j ? "," : "") + std::string("\"") + std::to_string(10 + j) + "\":\"5\"";
    // This only scripts the answer. The test still has to send the request and call Exchange
    // before the window has the data. Members and items are given to side a alone, so the other
    // five sides have none.
    ScriptReply(430007, JsonCodec::Deserialize("{\"side_values\":{" + values + "},\"members\":{\"a\":[" + list +
                                               "]},\"pairs\":{\"a\":{" + pairs + "}}}"));
  }
  // Reads one label from each table row, top to bottom, so the result is in rank order and not in
  // side order. The pointer to member picks the column, which lets one helper serve names,
  // percentages and ranks.
  std::vector<std::string> Column(engine::Ref<Label2D> BoardStandingsWindow::StandingsRow::*label) {
    std::vector<std::string> out;
    for (const auto& row : Window()->standingsRows) out.push_back((row.*label)->GetText());
    return out;
  }
  void OpenBoard() {
    auto* board = WindowManager::Instance().GetOrCreate<EntryBoardWindow>();
    ASSERT_NE(board, nullptr);
    board->Open();
  }
};

// The first case totals 200, so 90 gives 45%, each 40 gives 20% and 10 gives 5%; sides 1 and 3 tie
// at 40 and side 1 comes first. Six scores of 7 total 42, and 700 / 42 is cut to 16, so the column
// need not add up to 100. With a total of 0 the divisor is 1, which gives 0% and no division by
// zero.
TEST_F(BoardStandingsWindowTest, TheStandingsReplyRanksTheSidesWithTiesToTheLowerIndex) {
  OpenBoard();
  const struct {
    const char* name;
    Scores scores;
    std::vector<std::string> names, percents;
  } cases[] = {
      {"ranked", {10, 40, 20, 40, 0, 90},
       {"Side5", "Side1", "Side3", "Side2", "Side0", "Side4"},
       {"45%", "20%", "20%", "10%", "5%", "0%"}},
      {"six equal scores", {7, 7, 7, 7, 7, 7},
       {"Side0", "Side1", "Side2", "Side3", "Side4", "Side5"},
       {"16%", "16%", "16%", "16%", "16%", "16%"}},
      {"a total of 0", {0, 0, 0, 0, 0, 0},
       {"Side0", "Side1", "Side2", "Side3", "Side4", "Side5"},
       {"0%", "0%", "0%", "0%", "0%", "0%"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The reply is scripted anew in each pass, so each case fills the window from its own scores.
    ReplyStandings(c.scores);
    ServerApi::RequestBoardStandings(false);
    Exchange();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->IsOpen());
    EXPECT_TRUE(Window()->standingsPanel->activeSelf());
    EXPECT_EQ(Column(&BoardStandingsWindow::StandingsRow::name), c.names);
    EXPECT_EQ(Column(&BoardStandingsWindow::StandingsRow::percent), c.percents);
    EXPECT_EQ(Column(&BoardStandingsWindow::StandingsRow::rank),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  }
}

TEST_F(BoardStandingsWindowTest, PercentagesOfLargeScoresDoNotOverflow) {
  // A quarter of the int32 maximum is 536870911. Four of these still sum to a value that fits in
  // int32, but one of them times 100 does not, so the product needs a wider type.
  const int32_t big = std::numeric_limits<int32_t>::max() / 4;
  EXPECT_EQ(BoardStandingsWindow::Percent(big, {big, big, big, big, 0, 0}), 25);
  // 30,000,000 times 100 is 3,000,000,000, already above the int32 maximum of 2,147,483,647,
  // although the score itself is modest.
  EXPECT_EQ(BoardStandingsWindow::Percent(30'000'000, {30'000'000, 0, 0, 0, 0, 0}), 100);
}

TEST_F(BoardStandingsWindowTest, WithoutTheBoardTheDetailOpensAndSidesWrapInRankOrder) {
  // 40 members and 15 items are more than the 30 and 12 rows the panel has, so the counts checked
  // below prove the cut-off. The six scores differ, which leaves no tie in the order.
  ReplyStandings({5, 60, 30, 20, 10, 40}, 40, 15);
  ServerApi::RequestBoardStandings(false);
  Exchange();
  BoardStandingsWindow* w = Window();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->detailPanel->activeSelf()) << "no board: the detail of the rank-1 side";
  EXPECT_EQ(w->shownSide, 1);
  // Rank order: 1, 5, 2, 3, 4, 0.
  const struct {
    bool next;
    int32_t side;
  } steps[] = {{false, 0}, {true, 1}, {true, 5}, {false, 1}};
  // The window starts on side 1, the first position. Previous wraps to the last position, side 0;
  // next wraps back to side 1, then goes on to side 5; previous returns to side 1.
  for (const auto& s : steps) {
    Tap((s.next ? w->nextButton : w->previousButton).Get());
    EXPECT_EQ(w->shownSide, s.side);
  }
  Tap(w->previousButton.Get());
  EXPECT_EQ(w->shownSide, 0);
  // From side 0 at the last position, five steps back pass sides 4, 3, 2 and 5 and end on side 1,
  // so the whole order is walked once without wrapping.
  Tap(w->previousButton.Get());
  Tap(w->previousButton.Get());
  Tap(w->previousButton.Get());
  Tap(w->previousButton.Get());
  Tap(w->previousButton.Get());
  EXPECT_EQ(w->shownSide, 1);
  // Side 0 has the members and items; the panel shows its first rows only.
  w->ShowSideDetail(0);
  size_t members = 0, items = 0;
  for (const auto& row : w->memberRows) members += row.row->activeSelf() ? 1 : 0;
  for (const auto& row : w->itemRows) items += row.row->activeSelf() ? 1 : 0;
  EXPECT_EQ(members, 30u);
  EXPECT_EQ(items, 12u);
  // Side 2 has no members, so rows left visible by side 0 must be switched off again; filling only
  // the rows in use would leave the old members on screen.
  w->ShowSideDetail(2);
  members = 0;
  for (const auto& row : w->memberRows) members += row.row->activeSelf() ? 1 : 0;
  EXPECT_EQ(members, 0u) << "rows past the side's members are hidden";
  // The scroll content keeps a height of 250 even with no member rows.
  EXPECT_EQ(w->memberScroll->contentSize.y, 250.0f);
  w->ShowSideDetail(6);
  EXPECT_EQ(w->shownSide, 2) << "a side past 5 shows nothing";
}

// The detail of side a through the standings reply: its members' rewards
// from the stage, rank, board and item rows, its item's producers and
// amount, then every three seconds the rate, the interval and the amount.
TEST_F(BoardStandingsWindowTest, TheDetailShowsRewardsAndCyclesTheItemRows) {
  std::vector<std::string> texts(5400);
  std::vector<std::string> keys(5400);
  texts[BoardStandingsWindow::kBonusRewardText] = "{0} (+{1})";
  texts[BoardStandingsWindow::kItemRateText] = "{0}/h";
  texts[BoardStandingsWindow::kItemIntervalText] = "every {0}";
  texts[5000] = "Item A";
  // Texts and keys share their index. The item table row below carries the key "item_a", and slot
  // 5000 ties it to the "Item A" that the name label must show.
  keys[5000] = "item_a";
  ASSERT_TRUE(testing::LoadTextsForTesting(texts, keys));
  // Stage 1: reward base 5 (column 11). Board 1: production factor 1.5
  // (column 7), member factor 0.5 (column 10), share pool 60 (column 12).
  std::vector<std::string> stage(12, "0"), board(13, "0");
  stage[0] = "1";
  stage[11] = "5";
  board[0] = "1";
  board[7] = "1.5";
  board[10] = "0.5";
  board[12] = "60";
  // The ranks get different factors, 10 and 8, so a reward worked out with the wrong rank would
  // not come to 49. The item lasts 1800 seconds per interval, which the panel shows as 30 minutes.
  WriteDataTables({TablePacker::Pack(std::string(ResourceNames::kBoardStageTable), {stage}),
                   TablePacker::Pack(std::string(ResourceNames::kBoardEntryTable), {board}),
                   TablePacker::Pack(std::string(ResourceNames::kBoardRankTable), {{"1", "10"}, {"2", "8"}}),
                   TablePacker::Pack(std::string(ResourceNames::kBoardItemTable), {{"10", "item_a", "1,2", "5", "1800"}})});
  const struct {
    const char* name;
    BoardState state;
    // At 100 no bonus is added. At 150 the extra half of 49 is 24.5, shown as its whole part in
    // "49 (+24)"; a member with 0 points gets "0 (+0)".
    float bonus;
    std::vector<std::string> rewards;  // side a's members: 12 points, 0 points
    bool produced;
    std::string amount;
  } cases[] = {
      // 5 x 10 x 0.5 + 100 / 250 x 60 = 49; production 5 x 3600 s x 1.5 / 3600 = 7.5 adds 7.
      {"battle phase", BoardState::Battle, 100.0f, {"49", "0"}, true, "14"},
      {"outside it, with a bonus", BoardState::Empty0, 150.0f, {"49 (+24)", "0 (+0)"}, false, "7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerStateModel& model = PlayerStateModel::Instance();
    model.stageId = 1;
    model.boardId = 1;
    model.state = c.state;
    model.countdown4 = {3600, 1.0e9f};
    model.percentB = c.bonus;
    // Entries 1 and 2 are the ids listed in the item row's "1,2". Giving both to slot 0 is what
    // lights side 0's marker in the battle phase and leaves side 1's dark.
    for (int32_t id : {1, 2}) {
      BoardEntry entry;
      entry.entryId = id;
      entry.ownerSlot = 0;
      model.entries.insert_or_assign(id, entry);
    }
    // The 3600 accrued seconds yield 7.5, of which 7 is added to the 7 from the reply, making 14.
    // Outside the battle phase the reply's 7 stands alone.
    model.groupBonuses.insert_or_assign(
        0, std::vector<BoardGroupBonus>{{.groupId = 10, .accruedSeconds = 3600,
                                         .receivedAt = engine::Time::realtimeSinceStartup()}});
    // The scores total 250 and side a leads with 100, so it takes rank 1 and its factor of 10, and
    // its share of the pool is 24 of the 60.
    ScriptReply(430007, JsonCodec::Deserialize(R"({"side_values":{"side_a_score":"100","side_b_score":"50",
        "side_c_score":"25","side_d_score":"25","side_e_score":"25","side_f_score":"25"},
        "members":{"a":[{"user":"u1","post_value":"12","name":"Ann"},{"user":"u2","post_value":"0","name":"Bo"}]},
        "pairs":{"a":{"10":"7"}}})"));
    ServerApi::RequestBoardStandings(false);
    Exchange();
    BoardStandingsWindow* w = Window();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->shownSide, 0) << "no board: the rank-1 side's detail";
    EXPECT_EQ(w->memberRows[0].reward->GetText(), c.rewards[0]);
    EXPECT_EQ(w->memberRows[1].reward->GetText(), c.rewards[1]) << "0 points: a reward of 0";
    const BoardStandingsWindow::ItemRow& row = w->itemRows[0];
    EXPECT_EQ(row.markers[0]->activeSelf(), c.produced);
    EXPECT_FALSE(row.markers[1]->activeSelf());
    EXPECT_EQ(row.markers[BoardStandingsWindow::kSideCount]->activeSelf(), !c.produced);
    EXPECT_EQ(row.value->GetText(), c.amount);
    EXPECT_EQ(row.name->GetText(), "Item A");
    // In the rate and interval phases the value label is empty and the name label carries the
    // text. The third step returns to the amount and the item's name, closing the cycle.
    const std::pair<std::string, std::string> cycle[] = {{"", "7.5/h"}, {"", "every 30"}, {c.amount, "Item A"}};
    for (const auto& [value, name] : cycle) {
      // The first second is too short to change anything; the 2.5 after it bring the wait to 3.5,
      // past the three-second mark. Each pass thus sees exactly one change.
      Advance(1.0f);
      Advance(2.5f);
      EXPECT_EQ(row.value->GetText(), value);
      EXPECT_EQ(row.name->GetText(), name);
    }
  }
}

TEST_F(BoardStandingsWindowTest, TheLiveScoresShowDuringTheBattlePhase) {
  OpenBoard();
  PlayerStateModel& board = PlayerStateModel::Instance();
  board.slotScores = {1, 2, 3, 4, 5, 6};
  board.state = BoardState::Battle;
  board.countdown4 = {3600, 0.0f};
  // The reply ranks side 0 first while the live slot scores rank side 5 first. The two orders are
  // opposite, so "Side5" on top can only come from the live scores.
  ReplyStandings({60, 50, 40, 30, 20, 10});
  ServerApi::RequestBoardStandings(false);
  Exchange();
  EXPECT_EQ(Column(&BoardStandingsWindow::StandingsRow::name).front(), "Side5");
}

TEST_F(BoardStandingsWindowTest, ClosingClosesTheBoardOnlyWithoutTheReturnFlagOutsideTheBattle) {
  const struct {
    bool returnFlag;
    BoardState state;
    bool boardOpen;
  } cases[] = {
      {false, BoardState::SwitchesWithSide, false},
      {true, BoardState::SwitchesWithSide, true},
      {false, BoardState::Battle, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.returnFlag) + " " + std::to_string(Code(c.state)));
    // Opened again in every pass, because the first case closes the board and the later ones need
    // it open to show that it stays so.
    OpenBoard();
    PlayerStateModel::Instance().state = c.state;
    PlayerStateModel::Instance().countdown4 = {3600, 1.0e9f};
    ReplyStandings({1, 2, 3, 4, 5, 6});
    // The flag passed with the request comes back to the window with the reply, and Close reads it
    // there.
    ServerApi::RequestBoardStandings(c.returnFlag);
    Exchange();
    ASSERT_NE(Window(), nullptr);
    Tap(Window()->standingsCloseButton.Get());
    EXPECT_FALSE(Window()->IsOpen());
    EXPECT_EQ(WindowManager::Instance().Get<EntryBoardWindow>()->IsOpen(), c.boardOpen);
  }
}

TEST_F(BoardStandingsWindowTest, TheResultsReplyShowsTheLeaderboardRowsAndMarkers) {
  // The second player leaves out the points, the second value and the counter points, so the row
  // must also fill from an entry with fields missing. The letters pick the markers: "c" is index 2
  // and "e" index 4.
  ScriptReply(430019, JsonCodec::Deserialize(R"({"status":"1","member_list":[
      {"user":"41","name":"Ann","member_level":"7","post_value":"3","second_value":"4",
       "member_details":{"detail1":"5","premium":"0","counter_points":"7"},"letter":"c"},
      {"user":"42","name":"Bo","member_level":"2","member_details":{"detail1":"5","premium":"3"},"letter":"e"}]})"));
  ServerApi::RequestBoardResults(false);
  Exchange();
  BoardStandingsWindow* w = Window();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->leaderboardPanel->activeSelf());
  EXPECT_TRUE(w->listObject->activeSelf());
  EXPECT_EQ(w->leaderRows[0].rank->GetText(), "#1");
  EXPECT_EQ(w->leaderRows[0].countAB->GetText(), "5") << "count B 0 shows count A";
  EXPECT_EQ(w->leaderRows[1].countAB->GetText(), "3");
  EXPECT_TRUE(w->leaderRows[1].markers[4]->activeSelf());
  EXPECT_FALSE(w->leaderRows[1].markers[2]->activeSelf());
  EXPECT_FALSE(w->leaderRows[2].row->activeSelf()) << "rows past the entries are hidden";

  // An empty list swaps the list object for the label, even though rows were shown just before.
  w->ShowLeaderboard({}, false);
  EXPECT_TRUE(w->emptyListLabel->IsVisible());
  EXPECT_FALSE(w->listObject->activeSelf());
}

TEST_F(BoardStandingsWindowTest, TheLeaderboardButtonWaitsForTheEndedBoard) {
  OpenBoard();
  PlayerStateModel::Instance().state = BoardState::Sides;
  PlayerStateModel::Instance().countdown3 = {3600, 1.0e9f};
  ReplyStandings({1, 2, 3, 4, 5, 6});
  ServerApi::RequestBoardStandings(true);
  Exchange();
  BoardStandingsWindow* w = Window();
  ASSERT_NE(w, nullptr);
  // Counted before the click, since the check is that the number does not grow, whatever was sent
  // earlier.
  const size_t results = server_->CommandsOf(430019).size();
  // The handler is called directly, without going through a touch on the button.
  w->OnLeaderboard(UiEvent(UiEventKind::Click, nullptr));
  EXPECT_EQ(TakeNotice(), "Not yet");
  // A request queued by the click would go out here; without this exchange the unchanged count
  // would prove little.
  Exchange();
  EXPECT_EQ(server_->CommandsOf(430019).size(), results);
}

}  // namespace
}  // namespace game

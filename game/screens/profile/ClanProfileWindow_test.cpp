// The clan profile opened the way a ranking row opens it (the viewed clan
// id stored, the look-up by clan id), against the fake game server: the
// ranked member rows, the detail panel's toggling, the join checks and the
// return to the opener.

#include "game/screens/profile/ClanProfileWindow.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/models/PlayerStateModel.h"
#include "game/screens/wave_defence/LadderWindow.h"

#include "game/base/PlayerProfile.h"
#include "game/screens/clan/ClanWindowFixture_test.h"
#include "game/screens/ranking/CategoryTrackWindow.h"

namespace game {
namespace {

using namespace game::testing;

// Join mode 1 is expected to send the first command and mode 2 the second; both are counted, so
// the wrong one going out fails too.
constexpr int32_t kJoinCommand = 220005;
constexpr int32_t kApplyCommand = 220007;

// The parameter is the index of a join case: GetParam() may be called only from the TEST_P body,
// though the TEST_F tests share this fixture. ClanWindowPart takes the fixture as its template
// argument, and the friend declaration lets it reach the protected members here.
class ClanProfileTest : public BuildingWindowsTest,
                        public ::testing::WithParamInterface<size_t>,
                        protected ClanWindowPart<ClanProfileTest> {
  friend class ClanWindowPart<ClanProfileTest>;

 protected:
  using ClanWindowPart::OpenThroughBar, ClanWindowPart::Settle, ClanWindowPart::Box;
  void TearDown() override { TearDownClanWindow(); }
  void SetUp() override {
    SetUpClanWindow();
    ClanProfileWindow::RegisterWindow();
    AnswerPlayerDataWithWallet();
    // The join action needs the player profile's value 8.
    PlayerProfile::Instance().SetValue(ClanProfileWindow::kJoinProfileValue, 1);
  }

  // Clan 40 of the join mode and minimum level, with five members whose
  // position changes are -2, 0, 5, 1 and 0; the player is the second.
  void ScriptClan(int32_t joinMode, int32_t minLevel) {
    // The members differ only in id, nickname and change, so the rows are expected in the order
    // given here: m1 with its -2 is row 0, the player row 1 and m3 with its 5 row 2.
    std::string members;
    const struct {
      const char* id;
      int32_t change;
    } rows[] = {{"m1", -2}, {"user-1", 0}, {"m3", 5}, {"m4", 1}, {"m5", 0}};
    for (const auto& r : rows) {
      if (!members.empty()) members += ",";
      members += R"({"user_id_text":")" + std::string(r.id) + R"(","nickname":"N)" + r.id +
                 R"(","text2":"a","member1":"10","member2":"0","member3":"1","member4":"2","member5":"3",)"
                 R"("member6":"0","member7":")" + std::to_string(r.change) + R"(","member8":"0","member_flag":"0"})";
    }
    // The reply is stored for a look-up still to come, so a test calls this before it opens the
    // window. The two arguments travel as join_mode and option1.
    ScriptReply(kOwnClanCommand,
                JsonCodec::Deserialize(R"({"clan_id":"40","name":"Owls","emblem":"3","clan_first":"3","experience":"5",
        "join_mode":")" + std::to_string(joinMode) + R"(","clan_further1":"5","clan_further2":"50","clan_further3":"9",
        "option1":")" + std::to_string(minLevel) + R"(","option2":"0","description":"","clan_last":0,"members":[)" +
                                       members + "]}"));
  }
  // The opening protocol of a ranking row.
  ClanProfileWindow* OpenFromRanking() {
    // Refresh sends the look-up, so the viewed id and the kind of look-up have to be set before
    // it. Settle then lets the reply be handled, and the caller gets a filled page.
    ClanModel::Instance().viewedClanId = 40;
    auto* w = WindowManager::Instance().GetOrCreate<ClanProfileWindow>();
    if (w == nullptr) return nullptr;
    w->UseClanIdLookup();
    w->Refresh();
    Settle();
    return w;
  }
};

TEST_F(ClanProfileTest, TheMembersRankByPositionAndOnlyAnotherMembersRowTogglesTheDetail) {
  ScriptClan(1, 1);
  ClanProfileWindow* w = OpenFromRanking();
  ASSERT_NE(w, nullptr);
  EXPECT_NE(Params(kOwnClanCommand).find("40"), std::string::npos) << "looked up by the clan id";
  ASSERT_TRUE(Visible(w->pageContainers[0]));
  EXPECT_EQ(TextOf(w->nameLabel), "Owls");
  ListView2D& list = *w->memberList;
  ASSERT_EQ(list.GetItemCount(), 5);

  const struct {
    int32_t row;
    bool plain;
    bool down, unchanged, up;
    const char* number;
  } rows[] = {{0, false, true, false, false, "2"},
              {1, false, false, true, false, ""},
              {2, false, false, false, true, "5"},
              {3, true, false, false, true, "1"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    // Row 0 checks kMedal1, row 1 kMedal2 and row 2 kMedal3. The minimum holds row 3 at kMedal3 as
    // well, where the medal has to be hidden and the plain background and place shown instead.
    EXPECT_EQ(CellPart<Element2D>(list, r.row, ClanProfileWindow::kMedal1 + static_cast<size_t>(std::min(r.row, 2)))
                  ->IsVisible(),
              !r.plain);
    EXPECT_EQ(CellPart<Element2D>(list, r.row, ClanProfileWindow::kPlainBackground)->IsVisible(), r.plain);
    EXPECT_EQ(CellPart<Element2D>(list, r.row, ClanProfileWindow::kPlace)->IsVisible(), r.plain);
    EXPECT_EQ(CellPart<Element2D>(list, r.row, ClanProfileWindow::kDownArrow)->IsVisible(), r.down);
    EXPECT_EQ(CellPart<Element2D>(list, r.row, ClanProfileWindow::kUnchanged)->IsVisible(), r.unchanged);
    EXPECT_EQ(CellPart<Element2D>(list, r.row, ClanProfileWindow::kUpArrow)->IsVisible(), r.up);
    if (r.down) {
      EXPECT_EQ(CellPart<Label2D>(list, r.row, ClanProfileWindow::kDownNumber)->GetText(), r.number);
    }
    if (r.up) {
      EXPECT_EQ(CellPart<Label2D>(list, r.row, ClanProfileWindow::kUpNumber)->GetText(), r.number);
    }
  }
  // Places count from 1, so row 3 reads 4.
  EXPECT_EQ(CellPart<Label2D>(list, 3, ClanProfileWindow::kPlace)->GetText(), "4");
  EXPECT_EQ(CellPart<Label2D>(list, 1, ClanProfileWindow::kName)->GetTextColor().g, 1.0f) << "the own row is green";

  // Another member's row opens the detail, the same row closes it, the own row never opens it.
  const struct {
    int32_t row;
    bool shown;
  } taps[] = {{0, true}, {0, false}, {2, true}, {3, true}, {1, false}};
  // The taps build on each other, so their order matters: row 3 is tapped while row 2's detail is
  // open and must leave the panel shown, now for another member, and the player's own row 1 must
  // then hide it.
  for (const auto& t : taps) {
    // The raised event names no row, so the selection has to be set before it.
    list.SelectItem(t.row);
    list.Raise(UiEventKind::ItemClicked);
    EXPECT_EQ(Visible(w->detailPanel), t.shown) << t.row;
  }
  w->Close();
}

// Each case on a session of its own: the last one joins the clan.
using ClanProfileJoinTest = ClanProfileTest;
// Gives the parameters 0 to 3. The static_assert in the test ties it to the table's length, so an
// added case cannot be left out unnoticed.
constexpr size_t kJoinCases = 4;

TEST_P(ClanProfileJoinTest, JoiningChecksTheLevelAndTellsOfASentRequestOnlyOnceItWentOut) {
  // The limits follow the player's level at run time: at level 1, a minimum of 2 is refused and a
  // minimum of 1, the level itself, is enough.
  const int32_t level = MainSceneController::GetPlayerLevel();
  const struct {
    int32_t mode;
    int32_t minLevel;
    int32_t refusalText;
    int32_t command;
    bool sentBox;
  } cases[] = {{1, level + 1, 138, 0, false},
               {2, level + 1, 138, 0, false},
               {2, level, 0, kApplyCommand, true},
               {1, level, 0, kJoinCommand, false}};  // last: it joins
  static_assert(sizeof(cases) / sizeof(cases[0]) == kJoinCases);
  const auto& c = cases[GetParam()];
  SCOPED_TRACE(::testing::Message() << c.mode << " " << c.minLevel);
  ScriptClan(c.mode, c.minLevel);
  ClanProfileWindow* w = OpenFromRanking();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Visible(w->joinButton));
  // Counted after the opening, so the differences below hold only what was sent from the tap on.
  const size_t joins = Sent(kJoinCommand);
  const size_t applies = Sent(kApplyCommand);
  Tap(w->joinButton.Get());
  if (c.refusalText != 0) {
    EXPECT_EQ(TakeNotice(), "t" + std::to_string(c.refusalText));
  }
  // The box is looked for before Settle: a sent application is told of at once, while in the
  // joining case no box is up yet and one appears only after the exchange.
  MessageBoxPopup* box = Box();
  EXPECT_EQ(box != nullptr, c.sentBox);
  if (box != nullptr) Tap(box->singleButton.Get());
  Settle();
  EXPECT_EQ(Sent(kJoinCommand) - joins, c.command == kJoinCommand ? 1u : 0u);
  EXPECT_EQ(Sent(kApplyCommand) - applies, c.command == kApplyCommand ? 1u : 0u);
  if (c.command == kJoinCommand) {
    // Joined: the box leads on to the clan window.
    MessageBoxPopup* joined = Box();
    ASSERT_NE(joined, nullptr);
    Tap(joined->singleButton.Get());
    Frame(0.25f);
    EXPECT_FALSE(w->IsOpen());
    ASSERT_NE(Clan(), nullptr);
    EXPECT_TRUE(Clan()->IsOpen());
    Clan()->Close();
  } else {
    w->Close();
  }
  Frame(0.25f);
}

INSTANTIATE_TEST_SUITE_P(Clans, ClanProfileJoinTest, ::testing::Range(size_t{0}, kJoinCases));

// The cases stand on both sides of a step: 3 ends the first tier and 4 starts the second, 15 ends
// the fifth and 16 starts the sixth. Rank 0 has no tier, and 40 shows that the sixth has no upper
// end.
TEST_F(ClanProfileTest, RankTiersGoByThreesUpToTheSixth) {
  const struct {
    int32_t rank;
    int32_t tier;
  } cases[] = {{0, 0}, {1, 1}, {3, 1}, {4, 2}, {15, 5}, {16, 6}, {40, 6}};
  for (const auto& c : cases) EXPECT_EQ(ClanProfileWindow::RankTier(c.rank), c.tier) << c.rank;
}

TEST_F(ClanProfileTest, ClosingWithTheCategoryTrackAsTargetResumesItAndWithoutATargetNothing) {
  CategoryTrackWindow::RegisterWindow();
  auto* track = WindowManager::Instance().GetOrCreate<CategoryTrackWindow>();
  ASSERT_NE(track, nullptr);
  ScriptClan(1, 1);
  for (bool returning : {true, false}) {
    SCOPED_TRACE(returning);
    track->Open();
    Frame(0.25f);
    auto* w = WindowManager::Instance().GetOrCreate<ClanProfileWindow>();
    if (returning) w->SetReturnToCategoryTrack();
    // The window is kept between the passes and does not clear its settings, so in the second pass
    // the target is still the category track. Only the flag set to false here keeps the close from
    // resuming it.
    w->SetReturnFlag(returning);
    ClanModel::Instance().viewedClanId = 40;
    w->UseClanIdLookup();
    w->Refresh();
    track->Suspend();
    Settle();
    EXPECT_EQ(Visible(w->backIcon), returning);
    Tap(w->closeButton.Get());
    Frame(0.25f);
    EXPECT_FALSE(w->IsOpen());
    EXPECT_EQ(track->state() == Screen2DHandler::kSuspended, !returning);
    // After the second pass the track is still suspended, so it is brought back before it is
    // closed.
    track->Resume();
    track->Close();
    Frame(0.25f);
  }
}

// A visit leaves the entry board standing behind by its leave routine.
TEST_F(ClanProfileTest, AVisitLeavesTheEntryBoardBehindIt) {
  EntryBoardWindow::RegisterWindow();
  auto* board = WindowManager::Instance().GetOrCreate<EntryBoardWindow>();
  ASSERT_NE(board, nullptr);
  board->Screen2DHandler::Open();  // its frame alone: no board requests
  PlayerStateModel::Instance().commitEntryId = -1;
  ScriptClan(1, 1);
  ClanProfileWindow* w = OpenFromRanking();
  ASSERT_NE(w, nullptr);
  // Row 0 is m1, another member. The player's own row 1 would open no detail, and the assertion
  // below would end the test before the visit.
  w->memberList->SelectItem(0);
  w->memberList->Raise(UiEventKind::ItemClicked);
  ASSERT_TRUE(Visible(w->detailPanel));
  Tap(w->visitButton.Get());
  Frame(0.25f);
  EXPECT_FALSE(w->IsOpen());
  EXPECT_FALSE(board->IsOpen()) << "left by its leave routine";
}

// Return target 2 is the ladder's window, over the battle state, which
// suspended itself for the profile.
TEST_F(ClanProfileTest, ClosingWithTheBattleStateAsTargetResumesTheLadder) {
  LadderWindow::RegisterWindow();
  auto* ladder = WindowManager::Instance().GetOrCreate<LadderWindow>();
  ASSERT_NE(ladder, nullptr);
  ScriptClan(1, 1);
  // Its frame alone: what the ladder asks for as it opens is its own test's.
  ladder->Screen2DHandler::Open();
  Frame(0.25f);
  auto* w = WindowManager::Instance().GetOrCreate<ClanProfileWindow>();
  w->SetReturnToBattleState();
  ClanModel::Instance().viewedClanId = 40;
  w->UseClanIdLookup();
  w->Refresh();
  ladder->Suspend();
  Settle();
  Tap(w->closeButton.Get());
  Frame(0.25f);
  EXPECT_FALSE(w->IsOpen());
  EXPECT_TRUE(ladder->IsOpen()) << "resumed";
  // The qualified name runs the base class's Close alone, to match the way the ladder was opened.
  ladder->Screen2DHandler::Close();
  Frame(0.25f);
}

}  // namespace
}  // namespace game

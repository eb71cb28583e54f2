// The lobby's ranking list, player card and season panel, and the battle
// table it opens, against the test server's mode: the own row, the card's
// taps and insignia, the rewards by position, the claim, the factors of the
// battle table and the way back to the lobby.

#include "game/screens/wave_defence/LadderWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/base/BaseViewFixture_test.h"

#include <memory>
#include <string>
#include <vector>

#include "game/data/AssetBundleManager.h"
#include "engine/assets/Resources.h"
#include "engine/io/PlayerPrefs.h"
#include "game/models/BattleState.h"
#include "game/models/StageRankingModel.h"
#include "game/core/ClientSession.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/models/RankModel.h"
#include "game/screens/wave_defence/LadderBattleTableWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace game {
namespace {

using testing::BaseViewTest;
using StageMode = FakeGameServer::StageMode;

// Drives the real lobby window through its controls against an in-process test server and reads
// the results back from labels, rows and visibility flags. A test first calls Serve to give the
// server and the client the same starting state, then opens the window. Nothing arrives until
// Exchange carries requests and replies, and Frame lets the window act on them, so a test can also
// look at the window while it still waits. The texts and tables written in SetUp give the numbers
// that the expectations are computed from.
constexpr int32_t kRanks = 16;

// Shared fixture. BattleState and StageRankingModel are process-wide singletons, so they are reset
// both before and after each test; otherwise factors or rankings put in by one test would show in
// the next.
class LadderListTest : public BaseViewTest {
 protected:
  void SetUp() override {
    // The base goes first, since the writes below rely on its resources and tables; TearDown runs
    // in the reverse order and ends with the base.
    BaseViewTest::SetUp();
    BattleState::Instance().Reset();
    StageRankingModel::Instance().Reset();
    WriteTexts();
    WriteLadderTables();
    // Stored before a window opens and deleted again in TearDown, so the preference does not carry
    // over into other tests.
    engine::PlayerPrefs::SetString(LadderWindow::kFirstVisitKey, "1");
    LadderWindow::RegisterWindow();
  }
  void TearDown() override {
    engine::PlayerPrefs::DeleteKey(LadderWindow::kFirstVisitKey);
    BattleState::Instance().Reset();
    StageRankingModel::Instance().Reset();
    BaseViewTest::TearDown();
  }

  // Replaces the string table with one where just the texts these tests read have content. The
  // placeholders {0} mark where the window puts its number, as in "Lv {0}" becoming "Lv 8".
  void WriteTexts() {
    std::vector<std::string> texts(kTextCount);
    texts[LadderWindow::kRowLevelTextId] = "Lv {0}";
    texts[LadderWindow::kCardLevelTextId] = "Level ";
    texts[LadderWindow::kSeasonResultTextId] = "Place {0}";
    // Two blocks of ten ids cover positions 1 to 20: i = 0 writes "P1" and "P11", i = 9 writes
    // "P10" and "P20". Positions from 21 on get no text, which the season test relies on.
    for (int32_t i = 0; i < 10; ++i) {
      texts[static_cast<size_t>(LadderWindow::kFirstPositionTextId + i)] = "P" + std::to_string(i + 1);
      texts[static_cast<size_t>(LadderWindow::kSecondPositionTextId + i)] = "P" + std::to_string(i + 11);
    }
    const std::string folder(LocalizedStringTable::kResourceFolder);
    WriteResource(folder + "lang_keys.bytes", testing::EncodeStringTable(std::vector<std::string>(kTextCount)));
    WriteResource(folder + "lang_en.bytes", testing::EncodeStringTable(texts));
    // Texts loaded earlier are cached, so the cache has to be dropped before the reload or the
    // files just written would not be read.
    engine::Resources::UnloadUnusedAssets();
    ClientSession::ReloadContent();
    LocalizedStringTable::Instance().SetLanguageIndex(0);
    // A fatal failure here leaves only this helper, but GoogleTest then skips the test body, as it
    // was raised during SetUp.
    ASSERT_TRUE(LocalizedStringTable::Instance().LoadLanguage());
  }

  // Ranks 1 to 16 from 100, 200, ... 1600 points; 25 season positions with
  // rewards 1000 - 10 × position; two battles, the second without values 3
  // and 4.
  void WriteLadderTables() {
    ResetTables();
    GameDataRegistry::DropLevelTables();
    TableGrid ranks;
    for (int32_t i = 1; i <= kRanks; ++i) {
      const std::string s = std::to_string(i);
      // Column 0 holds the rank, column 3 its name and column 4 the points it starts from; the
      // zeros are filler.
      ranks.push_back({s, "0", "0", "rank_" + s, std::to_string(100 * i), "0", "0", "0", "0", "0", "0", "end"});
    }
    TableGrid rewards;
    for (int32_t i = 1; i <= 25; ++i) rewards.push_back({std::to_string(i), std::to_string(1000 - 10 * i)});
    // Battles differ just in their id and the last four columns, which the battle table shows in
    // cells 1 to 4 behind the id.
    const auto battle = [](std::string id, std::string v1, std::string v2, std::string v3, std::string v4) {
      return std::vector<std::string>{id, "0", "0", "0", "-", "-", "0", "0", v1, v2, v3, v4};
    };
    WriteTables({TablePacker::Pack(std::string(ResourceNames::kRankTable), ranks),
                 TablePacker::Pack(std::string(ResourceNames::kPositionRewardTable), rewards),
                 TablePacker::Pack(std::string(ResourceNames::kBattleTable),
                                   {battle("1", "3", "10", "7", "2"), battle("2", "3", "10", "0", "0")})});
  }

  // The mode served with its ranking, the own player third.
  void Serve(int32_t rankPosition = 0, int32_t rankReward = 0) {
    // With the default arguments the season has no result for the player; a position and a reward,
    // as in Serve(3, 50), make the result group appear. Call this before opening the window, since
    // the opening already sends requests.
    StageMode::State state;
    state.entries = 2;
    state.regenStart = GameClock::NowSeconds();
    state.entryPrice = 30;
    state.wallet = {500, 500, 0, 100};
    // User id, name, level, best stage, defeated, clan id and name, rank points.
    state.ranking = {{"u1", "First", 9, 40, 0, 0, "", 350},
                     {"u2", "Second", 8, 30, 0, 4, "Clan", 1650},
                     {userId_, "Me", 7, 20, 0, 0, "", 50}};
    state.rankPosition = rankPosition;
    state.rankReward = rankReward;
    // An hour ahead, so the season counts as running and the time left has a text.
    state.rankEndTime = GameClock::NowSeconds() + 3600;
    mode_ = std::make_shared<StageMode>(state);
    server_->ServeStageMode(mode_);
    // The client's wallet starts equal to the server's, with the premium in slot 3, so a later
    // difference can come only from what the test does.
    SetWallet(500, 500, 0, 100);
  }
  // Opens the lobby and brings it past loading: visible loading element, one exchange, one frame,
  // element gone. Tests of the loading state itself call OpenWindow directly instead.
  LadderWindow* OpenLobby() {
    LadderWindow* lobby = OpenWindow<LadderWindow>();
    EXPECT_NE(lobby, nullptr);
    // ASSERT macros need a function returning void, so a missing window is reported above and
    // handed back as null for the caller to assert on.
    if (lobby == nullptr) return nullptr;
    EXPECT_TRUE(lobby->loadingElement->IsVisible());
    Exchange();
    Frame(0.25f);
    EXPECT_FALSE(lobby->loadingElement->IsVisible());
    return lobby;
  }
  // Items count from 0 while the positions shown count from 1. The result is null when the item is
  // no ItemCell2D.
  static ItemCell2D* Row(const ListView2D& list, int32_t i) { return dynamic_cast<ItemCell2D*>(list.GetItem(i)); }
  static std::string RowText(const ListView2D& list, int32_t i, int32_t element) {
    ItemCell2D* row = Row(list, i);
    auto* label = row != nullptr ? row->GetElementAs<Label2D>(element) : nullptr;
    return label != nullptr ? label->GetText() : std::string("<none>");
  }
  static void TapRow(LadderWindow& lobby, int32_t i) {
    // The event is raised without an index, so the row must be selected first.
    lobby.playerList->SelectItem(i);
    lobby.playerList->Raise(UiEventKind::ItemClicked);
  }
  // Gives the number of the first visible insignia counted from 1, leaving 0 free to mean that
  // none shows.
  static int32_t ShownInsignia(const LadderWindow& lobby) {
    for (size_t i = 0; i < lobby.rankInsignia.size(); ++i) {
      if (lobby.rankInsignia[i]->IsVisible()) return static_cast<int32_t>(i) + 1;
    }
    return 0;
  }

  // Shared with the server, so a test can read the mode's current state or build a changed copy
  // from it.
  std::shared_ptr<StageMode> mode_;
};

TEST_F(LadderListTest, TheRankingListsEveryPlayerWithTheOwnNameInGreen) {
  Serve();
  LadderWindow* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  ListView2D& list = *lobby->playerList;
  ASSERT_EQ(list.GetItemCount(), 3);
  EXPECT_TRUE(list.IsVisible());
  EXPECT_EQ(RowText(list, 1, LadderWindow::kRowPosition), "2");
  EXPECT_EQ(RowText(list, 1, LadderWindow::kRowName), "Second");
  EXPECT_EQ(RowText(list, 1, LadderWindow::kRowLevel), "Lv 8");
  EXPECT_EQ(RowText(list, 1, LadderWindow::kRowNumberA), "30");
  // The first row serves as the contrast: without it, a list drawn entirely in green would pass
  // too.
  const engine::Color other = Row(list, 0)->GetElementAs<Label2D>(LadderWindow::kRowName)->GetTextColor();
  const engine::Color own = Row(list, 2)->GetElementAs<Label2D>(LadderWindow::kRowName)->GetTextColor();
  EXPECT_EQ(own, engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
  EXPECT_NE(other, own);
}

TEST_F(LadderListTest, ATapOpensTheCardASecondTapClosesItAndTheOwnRowNeverOpensIt) {
  Serve();
  LadderWindow* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_FALSE(lobby->cardPanel->IsVisible());
  TapRow(*lobby, 2);
  EXPECT_FALSE(lobby->cardPanel->IsVisible()) << "the own row";
  TapRow(*lobby, 0);
  EXPECT_TRUE(lobby->cardPanel->IsVisible());
  EXPECT_EQ(lobby->cardNameLabel->GetText(), "First");
  EXPECT_EQ(lobby->cardLevelLabel->GetText(), "Level 9");
  EXPECT_FALSE(lobby->cardClanLabel->IsVisible()) << "no clan";
  // The first player's clan id is 0 and the second's is 4, so the button follows the tapped entry
  // in both directions.
  EXPECT_FALSE(lobby->clanButton->IsEnabled());
  TapRow(*lobby, 0);
  EXPECT_FALSE(lobby->cardPanel->IsVisible()) << "the same row again";
  TapRow(*lobby, 1);
  EXPECT_TRUE(lobby->cardPanel->IsVisible());
  EXPECT_TRUE(lobby->cardClanLabel->IsVisible());
  EXPECT_EQ(lobby->cardClanLabel->GetText(), "Clan");
  EXPECT_TRUE(lobby->clanButton->IsEnabled());
  TapRow(*lobby, 2);
  EXPECT_FALSE(lobby->cardPanel->IsVisible()) << "the own row closes it";
  // The card is already down at this point; its close button must leave it so and not toggle it
  // open.
  lobby->cardCloseButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(lobby->cardShown);
}

TEST_F(LadderListTest, TheCardShowsOneInsigniaByTheRanksTier) {
  Serve();
  LadderWindow* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  // The points sit around tier borders. With a rank every 100 points, 50 reaches none, 350 reaches
  // rank 3 and 450 rank 4, where the insignia changes from 1 to 2; 1550 reaches rank 15 and 1650
  // the last, 16, changing it from 5 to 6.
  const struct {
    int32_t points;
    int32_t insignia;  // 0: no rank group
  } cases[] = {{50, 0}, {350, 1}, {450, 2}, {1550, 5}, {1650, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    // Changing the selected entry and redrawing the card directly covers every case with one
    // opened lobby and no new ranking from the server.
    lobby->selectedEntry.rankValue1 = c.points;
    lobby->ShowPlayerCard(true);
    EXPECT_EQ(lobby->rankGroup->IsVisible(), c.insignia > 0);
    EXPECT_EQ(ShownInsignia(*lobby), c.insignia);
    if (c.insignia > 0) {
      EXPECT_EQ(lobby->rankNameLabel->GetText(), RankModel::GetRankName(RankModel::RankForPoints(c.points)));
    }
  }
}

TEST_F(LadderListTest, TheSeasonTabListsTheRewardsByPositionWithTheirTexts) {
  Serve();
  LadderWindow* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  // Flip changes the toggle's state and the click then tells the window, so both are needed to
  // imitate a touch.
  lobby->rewardTab->Flip();
  lobby->rewardTab->Raise(UiEventKind::Click);
  EXPECT_TRUE(lobby->rewardPanel->IsVisible());
  EXPECT_FALSE(lobby->playerList->IsVisible());
  EXPECT_FALSE(lobby->listTab->IsOn());
  const ListView2D& rewards = *lobby->positionRewardList;
  ASSERT_EQ(rewards.GetItemCount(), 25);
  const struct {
    int32_t position;
    std::string text;
  } cases[] = {{1, "P1"}, {10, "P10"}, {11, "P11"}, {20, "P20"}, {21, "21"}, {25, "25"}};
  // The cases are the edges of both text blocks and the first and last position without a text,
  // where the plain number shows. The rewards run from 990 at position 1 to 750 at position 25.
  for (const auto& c : cases) {
    EXPECT_EQ(RowText(rewards, c.position - 1, LadderWindow::kRewardRowPosition), c.text);
    EXPECT_EQ(RowText(rewards, c.position - 1, LadderWindow::kRewardRowReward), std::to_string(1000 - 10 * c.position));
  }
  EXPECT_TRUE(lobby->seasonRunningGroup->IsVisible());
  EXPECT_FALSE(lobby->resultGroup->IsVisible());
  EXPECT_FALSE(lobby->timeLeftLabel->GetText().empty());
}

TEST_F(LadderListTest, TheSeasonTabStaysUnselectedWhileTheRankingLoads) {
  Serve();
  // No Exchange follows, so the ranking is still outstanding when the tab is touched, and the
  // window has to turn the flipped toggle back off.
  LadderWindow* lobby = OpenWindow<LadderWindow>();
  ASSERT_NE(lobby, nullptr);
  lobby->rewardTab->Flip();
  lobby->rewardTab->Raise(UiEventKind::Click);
  EXPECT_FALSE(lobby->rewardTab->IsOn());
  EXPECT_FALSE(lobby->rewardPanel->IsVisible());
}

TEST_F(LadderListTest, AClaimAddsTheRewardAtOnceAndThePopupLeavesAfterFiveSeconds) {
  Serve(3, 50);
  LadderWindow* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  lobby->SelectTab(false);
  EXPECT_TRUE(lobby->resultGroup->IsVisible());
  EXPECT_EQ(lobby->resultTextLabel->GetText(), "Place 3");
  EXPECT_EQ(lobby->rewardAmountLabel->GetText(), "50");
  lobby->claimButton->Raise(UiEventKind::Click);
  // Checked before the next Exchange: the client itself has added 50 to the 100 held, without
  // waiting for the reply.
  EXPECT_EQ(Wallet()[3], 150);
  EXPECT_EQ(lobby->premiumLabel->GetText(), "150");
  EXPECT_TRUE(lobby->rewardPopup->IsVisible());
  EXPECT_EQ(lobby->rewardPopupAmountLabel->GetText(), "50");
  // Compares just the last two sounds, in order; earlier ones do not matter.
  const std::vector<int32_t> sounds(Sounds().end() - 2, Sounds().end());
  EXPECT_EQ(sounds, (std::vector<int32_t>{LadderWindow::kClaimSound, LadderWindow::kClaimSecondSound}));
  EXPECT_FALSE(lobby->resultGroup->IsVisible()) << "nothing left to claim";
  // 19 frames of 0.25 s make 4.75 s, just short of the five seconds; the two frames after the
  // check bring it to 5.25 s, past the limit without depending on the exact frame.
  for (int i = 0; i < 19; ++i) Frame(0.25f);
  EXPECT_TRUE(lobby->rewardPopup->gameObject()->activeSelf());
  Frame(0.25f);
  Frame(0.25f);
  EXPECT_FALSE(lobby->rewardPopup->gameObject()->activeSelf());
  // Now the claim reaches the server. A premium of 200 afterwards would mean the reward was
  // counted twice.
  Exchange();
  EXPECT_EQ(server_->CommandsOf(280017).size(), 1u);
  EXPECT_EQ(Wallet()[3], 150) << "the server's premium agrees";
}

TEST_F(LadderListTest, ASeasonReplyThatHasAlreadyEndedIsAskedForOnceMore) {
  Serve();
  StageMode::State state = mode_->state();
  // Serve puts the end an hour ahead, so the mode is rebuilt with an end ten seconds past and
  // served again before the window opens.
  state.rankEndTime = GameClock::NowSeconds() - 10;
  mode_ = std::make_shared<StageMode>(state);
  server_->ServeStageMode(mode_);
  LadderWindow* lobby = OpenWindow<LadderWindow>();
  ASSERT_NE(lobby, nullptr);
  // The first exchange answers the opening's request, the second carries the one that the ended
  // season prompts.
  Exchange();
  Exchange();
  // The opening's request and one more: the ended season's reply does not
  // ask again by itself.
  EXPECT_EQ(server_->CommandsOf(280016).size(), 2u);
}

TEST_F(LadderListTest, TheBattleTableScalesByTheFactorsAndClosingResumesTheLobby) {
  Serve();
  // Filled before the lobby opens and after SetUp's reset, which would clear it. The key 1 matches
  // the first battle; the second has no entry, so both paths show in one table.
  BattleState::Instance().FactorTable.insert_or_assign(1, BattleFactorEntry{1, 1.5f, 1.0f, 2.0f, 1.0f});
  LadderWindow* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  lobby->battleTableButton->Raise(UiEventKind::Click);
  // Suspended rather than closed: the lobby stays beneath the table and is still open once the
  // table goes.
  EXPECT_EQ(lobby->state(), Screen2DHandler::kSuspended);
  auto* table = WindowManager::Instance().Get<LadderBattleTableWindow>();
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(table->IsOpen());
  const ListView2D& rows = *table->battleList;
  ASSERT_EQ(rows.GetItemCount(), 2);
  EXPECT_EQ(RowText(rows, 0, 0), "1");
  EXPECT_EQ(RowText(rows, 0, 1), "4") << "1.5 × 3, truncated";
  EXPECT_EQ(RowText(rows, 0, 2), "10");
  // Value 3 of the first battle is 7 and its factor 2.0, giving 14, while value 2 keeps its 10
  // through a factor of 1.0.
  EXPECT_EQ(RowText(rows, 0, 3), "14");
  EXPECT_EQ(RowText(rows, 1, 1), "3") << "no factor: as stored";
  EXPECT_FALSE(Row(rows, 1)->GetElement(3)->IsVisible()) << "value 3 is 0";
  EXPECT_FALSE(Row(rows, 1)->GetElement(4)->IsVisible()) << "value 4 is 0";
  table->closeButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(table->IsOpen());
  EXPECT_TRUE(lobby->IsOpen());
}

}  // namespace
}  // namespace game

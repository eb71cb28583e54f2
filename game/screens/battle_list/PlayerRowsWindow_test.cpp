/*
 * Runs a PlayerRowsWindow against a fake game server and checks what it requests, shows and
 * refuses. The fixture starts from unloaded lists, the first tab and a registered window; a test
 * then either opens it and lets the request chain run, or fills both lists itself and opens them
 * as loaded. Clicks are direct handler calls, and replies or dropped requests take effect once the
 * test advances an exchange or a frame. The lists, the stored tab, the clan and building data and
 * the flow are shared singletons, so a value set in one place is seen by the window and can
 * outlast a test.
 */
#include "game/models/PlayerData.h"
#include "game/screens/battle_list/PlayerRowsWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/runtime/WallClock.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/models/BuildingLevels.h"
#include "game/models/ClanModel.h"
#include "game/models/SquadSet.h"
#include "game/battle/control/HomeScreenMode.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/platform/ClientSettings.h"
#include "game/core/GameClock.h"
#include "game/models/FriendBattleList.h"
#include "game/core/PlayerBattleData.h"
#include "game/models/FriendListService.h"
#include "game/models/SceneRefs.h"
#include "game/models/ProgressRecordManager.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/flow/GameFlowController.h"
#include "game/ui/kit/ComplexComponent2D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/net/ProtocolKeys.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/NoticePopup.h"

namespace game {
namespace {

using testing::ApiTest;

class PlayerRowsWindowTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    // Clears the loaded mark along with the entries, so the next opening asks for the lists again;
    // the request counts of the first test depend on it.
    FriendBattleList::Instance().Reset();
    // With the squads marked as loaded, an opening sends nothing beyond the lists and states
    // requests.
    SquadSet::Instance().ownSquadLoaded = true;
    ClientSettings::Instance().SetBattleListTab(0);
    // Both windows are registered before anything asks the manager for them. A null window here is
    // a fatal failure, so gtest skips the test body instead of running it on a null pointer.
    PlayerRowsWindow::RegisterWindow();
    ServerWaitWindow::RegisterWindow();
    window_ = WindowManager::Instance().GetOrCreate<PlayerRowsWindow>();
    ASSERT_NE(window_, nullptr);
    // An empty states reply unless a test scripts another.
    ScriptReply(210015, JsonList{});
  }
  void TearDown() override {
    FriendBattleList::Instance().Reset();
    // Removes the commander that the battle check test adds, which would otherwise give later
    // tests troops too.
    ProgressRecordManager::Instance().Reset();
    ApiTest::TearDown();
  }
  static UiEvent Click() { return UiEvent(UiEventKind::Click, nullptr); }
  static int OpenBoxes() {
    int open = 0;
    for (Screen2DHandler* handler : Screen2DHandler::GetOpenList()) {
      // The open list holds all kinds of handlers, so the cast picks out the message boxes, and
      // one that no longer reports itself open isn't counted.
      if (dynamic_cast<MessageBoxPopup*>(handler) != nullptr && handler->IsOpen()) ++open;
    }
    return open;
  }
  // Builds an entry that passes the replay rule as it stands: 60 seconds old and from the running
  // client version. Id 4 gives user "u4" and name "Player 4"; tests change the fields they are
  // about.
  static PlayerBattleData Entry(int64_t id, int32_t kind) {
    PlayerBattleData e;
    e.battleId = id;
    e.entryKind = kind;
    e.userId = "u" + std::to_string(id);
    e.name = "Player " + std::to_string(id);
    e.battleTime = GameClock::NowSeconds() - 60;
    e.clientVersion = BattleCommandLog::GetClientVersion();
    return e;
  }
  // The lists as loaded, the window open on its stored tab.
  void OpenLoaded(std::vector<PlayerBattleData> first, std::vector<PlayerBattleData> second) {
    FriendBattleList& list = FriendBattleList::Instance();
    list.entriesA = std::move(first);
    list.entriesB = std::move(second);
    // Has to be set before Open, which then skips the lists request (210010) and asks for the
    // states alone. The exchange delivers that reply and the zero-length frame lets Update act on
    // it without time passing.
    list.active = true;
    window_->Open();
    Exchange();
    Frame(0.0f);
  }
  // The request chain's batches: the states go out once the lists are in.
  void Chain() {
    // One round can't carry both requests, because the second is made after the first one's reply
    // has been handled; further rounds give it time to go out and be answered.
    for (int i = 0; i < 3; ++i) {
      Advance(0.5f);
      Flush();
    }
  }
  static bool NoticeShown() {
    NoticePopup* notice = PopupManager::Instance().GetNotice();
    return notice != nullptr && notice->IsOpen();
  }
  std::vector<Element2D*> Row(int32_t i) const {
    std::vector<Element2D*> out;
    // The index must name an existing row, since the cast result is used unchecked. The positions
    // in the returned vector are the row prefab's child order, so the numbers used below (13, 19,
    // 21 to 26) change with that prefab.
    auto* cell = dynamic_cast<ComplexComponent2D*>(window_->rowList->GetItem(i));
    for (const engine::Ref<Element2D>& child : cell->GetChildren()) out.push_back(child.Get());
    return out;
  }
  static std::string TextOf(Element2D* e) { return dynamic_cast<Label2D*>(e)->GetText(); }
  PlayerRowsWindow* window_ = nullptr;
};

TEST_F(PlayerRowsWindowTest, AFirstOpenAsksForTheListsThenTheStatesAndALoadedOneOnlyForTheStates) {
  ScriptReply(210010, JsonObject{{"side_a", JsonObject{{"entries", JsonList{JsonObject{
                                                           {"battle_id", "7"},
                                                           {"commander_ids", JsonList{}},
                                                           {"squad_ids", JsonList{}}}}}}},
                                 {"side_b", JsonObject{{"entries", JsonList{}}}}});
  window_->Open();
  // The wait indicator is up as soon as Open returns, before any reply.
  EXPECT_TRUE(WaitShown());
  Chain();
  EXPECT_EQ(server_->CommandsOf(210010).size(), 1u);
  EXPECT_EQ(server_->CommandsOf(210015).size(), 1u);
  EXPECT_FALSE(WaitShown());
  EXPECT_TRUE(FriendBattleList::Instance().active);
  // The reply holds one entry in side_a and none in side_b, so a count of 1 shows that side_a
  // feeds the first tab. Nothing is selected after loading: the index is -1, not the field's
  // initial 0.
  EXPECT_EQ(window_->rowList->GetItemCount(), 1);
  EXPECT_EQ(window_->selectedIndex, -1);

  window_->Close();
  window_->Open();
  Chain();
  EXPECT_EQ(server_->CommandsOf(210010).size(), 1u);  // loaded: the states only
  EXPECT_EQ(server_->CommandsOf(210015).size(), 2u);
}

// Leaving a list opened from a popup puts the home screen back into mode 3,
// once; a list opened from the HUD leaves the mode alone.
TEST_F(PlayerRowsWindowTest, LeavingAListOpenedFromAPopupRestoresTheHomeScreensMode) {
  HomeScreenMode* mode = engine::GameObject::Create("screen_mode")->AddComponent<HomeScreenMode>();
  SceneRefs::homeScreenMode = mode;
  // The expected mode steps of the three passes are 0, 1 and 0, which makes the single step
  // checked at the end.
  for (const bool fromPopup : {false, true, true}) {
    OpenLoaded({}, {});
    if (fromPopup) window_->MarkOpenedFromPopup();
    window_->Leave();
    EXPECT_FALSE(window_->IsOpen());
  }
  EXPECT_EQ(mode->mode, HomeScreenMode::kPopupReturnMode);
  EXPECT_EQ(mode->steps(), 1) << "already in mode 3 the second time";
  SceneRefs::homeScreenMode = nullptr;
}

TEST_F(PlayerRowsWindowTest, ADroppedListsRequestEndsTheWait) {
  server_->InjectFault(FakeGameServer::Fault::Http500, 4, FakeGameServer::Target::Batch);
  window_->Open();
  // Proves the wait had begun, so the false below comes from the dropped request and not from a
  // request that never started.
  EXPECT_TRUE(window_->listsPending);
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_FALSE(window_->listsPending);
  EXPECT_FALSE(WaitShown());
}

TEST_F(PlayerRowsWindowTest, AStoredSecondTabOpensTheSecondListAndTheOpenTabStaysOn) {
  // Stored before the opening, which picks its tab from this setting. The lists have different
  // lengths, 1 and 2, so the row count tells which one is shown.
  ClientSettings::Instance().SetBattleListTab(1);
  OpenLoaded({Entry(1, 1)}, {Entry(2, 1), Entry(3, 1)});
  EXPECT_TRUE(window_->secondTab->IsOn());
  EXPECT_EQ(window_->rowList->GetItemCount(), 2);
  // A refill sets the selection to -1, so an index of 1 that survives the click shows the open tab
  // was not filled again.
  window_->selectedIndex = 1;
  // Clicking the open tab: the toggle flips itself off, the handler puts it back.
  window_->secondTab->Flip();
  window_->OnSecondTabClick(Click());
  EXPECT_TRUE(window_->secondTab->IsOn());
  EXPECT_EQ(window_->selectedIndex, 1);
  window_->firstTab->Flip();
  window_->OnFirstTabClick(Click());
  EXPECT_TRUE(window_->firstTab->IsOn());
  EXPECT_FALSE(window_->secondTab->IsOn());
  EXPECT_EQ(window_->rowList->GetItemCount(), 1);
  EXPECT_EQ(window_->selectedIndex, -1);
  EXPECT_EQ(ClientSettings::Instance().GetBattleListTab(), 0);
}

// The picture an image element draws.
std::shared_ptr<engine::Texture> PictureOf(Element2D* element) {
  auto* image = dynamic_cast<Label2D*>(element);
  if (image == nullptr || !image->imageQuad) return nullptr;
  // Any missing link on the way from quad to renderer to material gives null, so a star without a
  // picture fails the comparison instead of crashing.
  const auto* renderer = image->imageQuad->GetComponent<engine::MeshRenderer>();
  const std::shared_ptr<engine::Material> material = renderer != nullptr ? renderer->sharedMaterial() : nullptr;
  return material ? material->mainTexture() : nullptr;
}

TEST_F(PlayerRowsWindowTest, RowsShowStarsAmountsAndTheirAgeMark) {
  struct Case {
    int32_t stars;
    std::array<bool, 3> empty;
    std::array<bool, 3> full;
  };
  // A star count of -1 hides all six marks, 0 shows three empty ones, and 2 shows two full ones
  // followed by one empty. Full and empty marks are separate children at the same position, never
  // visible together.
  const Case cases[] = {{-1, {false, false, false}, {false, false, false}},
                        {0, {true, true, true}, {false, false, false}},
                        {2, {false, false, true}, {true, true, false}}};
  std::vector<PlayerBattleData> entries;
  for (const Case& c : cases) {
    PlayerBattleData e = Entry(static_cast<int64_t>(entries.size() + 1), 1);
    e.stars = c.stars;
    e.resultValue2 = c.stars == 2 ? 500 : 0;
    entries.push_back(e);
  }
  // The boundary is to the second: the clock stands still for the check.
  engine::WallClock::SetFixedUtcMillis(engine::WallClock::UtcNowMillis());
  entries[0].battleTime = GameClock::NowSeconds() - 86400;
  entries[1].battleTime = GameClock::NowSeconds() - 86401;
  // The same entries go into both lists, so the amount's sign can differ through the tab alone:
  // "+500" on the first, "-500" on the second, while 0 has no sign.
  OpenLoaded(entries, entries);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].stars);
    const std::vector<Element2D*> row = Row(static_cast<int32_t>(i));
    for (size_t s = 0; s < 3; ++s) {
      EXPECT_EQ(row[21 + s]->IsVisible(), cases[i].empty[s]);
      EXPECT_EQ(row[24 + s]->IsVisible(), cases[i].full[s]);
      // Each star draws its mark, not an empty frame.
      EXPECT_EQ(PictureOf(row[21 + s]), IconSheet::Texture(Icon::StarEmpty));
      EXPECT_EQ(PictureOf(row[24 + s]), IconSheet::Texture(Icon::Star));
    }
  }
  EXPECT_TRUE(Row(0)[19]->IsVisible());   // exactly a day old
  EXPECT_FALSE(Row(1)[19]->IsVisible());  // a second more
  EXPECT_EQ(TextOf(Row(1)[13]), PlayerRowsWindow::kZeroText);
  EXPECT_EQ(TextOf(Row(2)[13]), std::string(PlayerRowsWindow::kSignFirst) + "500");
  window_->SelectTab(false);
  EXPECT_EQ(TextOf(Row(2)[13]), std::string(PlayerRowsWindow::kSignSecond) + "500");
}

TEST_F(PlayerRowsWindowTest, TheReplayRuleNeedsADayAtMostAndTheSameClientVersion) {
  struct Case {
    const char* name;
    int64_t age;
    int64_t version;
    bool replayable;
  };
  // The limit is exclusive here: 86399 seconds can be replayed, 86400 can't, although the row's
  // age mark still shows at exactly 86400. The last case is recent and fails on its version alone,
  // which requires the client's own version to differ from 20099.
  const Case cases[] = {{"recent", 60, BattleCommandLog::GetClientVersion(), true},
                        {"86399 s", 86399, BattleCommandLog::GetClientVersion(), true},
                        {"86400 s", 86400, BattleCommandLog::GetClientVersion(), false},
                        {"another version", 60, 20099, false}};
  // The boundary is to the second: the clock stands still for the check.
  engine::WallClock::SetFixedUtcMillis(engine::WallClock::UtcNowMillis());
  std::vector<PlayerBattleData> entries;
  for (const Case& c : cases) {
    PlayerBattleData e = Entry(static_cast<int64_t>(entries.size() + 1), 1);
    e.battleTime = GameClock::NowSeconds() - c.age;
    e.clientVersion = c.version;
    entries.push_back(e);
  }
  OpenLoaded(entries, {});
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    window_->selectedIndex = static_cast<int32_t>(i);
    window_->ShowDetail();
    EXPECT_EQ(window_->replayButton->IsEnabled(), cases[i].replayable);
  }
}

TEST_F(PlayerRowsWindowTest, TheBattleCheckIsReArmedAndAProtectedPlayerConfirmsFirst) {
  const GameFlowController& flow = GameFlowController::Instance();
  // One available commander: the player has troops.
  ProgressRecordManager::RecordPtr commander = ProgressRecordManager::CreateRecord(1);
  commander->SetAvailable();
  ProgressRecordManager::Instance().records.insert_or_assign(1, commander);
  OpenLoaded({Entry(4, 1)}, {});
  window_->selectedIndex = 0;
  // If the click left this flag set, the next frame would take the old answer for the new check's.
  window_->attackValueReceived = true;  // an old answer
  window_->OnBattleClick(Click());
  EXPECT_TRUE(window_->checkPending);
  EXPECT_FALSE(window_->attackValueReceived);
  EXPECT_EQ(FriendListService::Instance().GetSelectedPlayer()->userId, "u4");
  Frame(0.0f);
  EXPECT_TRUE(window_->checkPending);  // no answer yet

  // Ten minutes of the player's own protection remain, so a passing answer leads to a confirmation
  // box and the flow stays in mode None until it is confirmed.
  PlayerData::GetInfo().protectionEndSeconds = GameClock::NowSeconds() + 600;
  window_->attackValue = 1;
  window_->attackValueReceived = true;
  Frame(0.0f);
  EXPECT_FALSE(window_->checkPending);
  EXPECT_EQ(OpenBoxes(), 1);
  EXPECT_EQ(flow.GetMode(), GameMode::None);
  window_->OnStartConfirmed(Click());
  // The friendly battle: mode 2 against the entry, searching.
  EXPECT_EQ(flow.GetMode(), GameMode::Attack);
  EXPECT_TRUE(flow.IsFriendly());
  EXPECT_EQ(flow.GetState(), FlowState::OpponentSearch);
}

TEST_F(PlayerRowsWindowTest, AChallengeGoesOutWithTheClientVersionAndTypeTwoStaysLockedBelowItsLevel) {
  // A main building below type two's level, whatever an earlier test left.
  BuildingLevels::Instance().mainBuildingLevel = 1;
  OpenLoaded({Entry(9, 1)}, {});
  window_->selectedIndex = 0;
  window_->OnChallengeClick(Click());
  EXPECT_TRUE(window_->challengePanel->IsVisible());
  EXPECT_FALSE(window_->secondTypeToggle->IsEnabled());
  // Calling the handler directly gets past the disabled toggle, and the handler still keeps type 1
  // and shows the notice.
  window_->OnSecondTypeClick(Click());
  EXPECT_EQ(window_->challengeType, 1);
  EXPECT_TRUE(NoticeShown());

  // Type 1 is refused unless the own clan takes it (a clan alone is not
  // enough); type 2 goes out.
  ClanModel::Instance().SetClanId(7);
  window_->OnChallengeConfirmClick(Click());
  EXPECT_TRUE(server_->CommandsOf(210023).empty());
  ClanModel::Instance().SetClanId(0);
  // Set directly, because the click handler refuses type 2 at this building level. The clan id is
  // 0 again, so type 2 goes out without a clan.
  window_->challengeType = 2;
  // The reply's result above 0 is shown by the list that sent it.
  ScriptReply(210023, JsonObject{{std::string(ProtocolKeys::kResult), "3"}});
  // Boxes opened earlier may still be up, so the result is checked as one more than before.
  const int boxesBefore = OpenBoxes();
  window_->OnChallengeConfirmClick(Click());
  Exchange();
  ASSERT_EQ(server_->CommandsOf(210023).size(), 1u);
  EXPECT_NE(Params(210023).find(std::to_string(BattleCommandLog::GetClientVersion())), std::string::npos);
  EXPECT_FALSE(window_->challengePanel->IsVisible());
  EXPECT_EQ(OpenBoxes(), boxesBefore + 1) << "the challenge's result";
  // With the own clan taking it, type 1 goes out too.
  ClanModel::Instance().challengeFlag = true;
  window_->challengeType = 1;
  ScriptReply(210023, JsonObject{{std::string(ProtocolKeys::kResult), "3"}});
  window_->OnChallengeConfirmClick(Click());
  Exchange();
  // The command count is cumulative: one from type 2 and one from type 1. The clan id is still 0,
  // so the flag is what lets type 1 through.
  EXPECT_EQ(server_->CommandsOf(210023).size(), 2u);
  ClanModel::Instance().challengeFlag = false;

  // A replay under way keeps the panel shut.
  window_->replayStarting = true;
  window_->OnChallengeClick(Click());
  EXPECT_FALSE(window_->challengePanel->IsVisible());
}

// Over the scrolled rows the challenge panel's buttons take their own
// touches: neither a row below nor the panel's backdrop gets them.
TEST_F(PlayerRowsWindowTest, TheChallengePanelsButtonsTakeTheTouchesOverTheRows) {
  const ::game::testing::ScopedKitRoot root;
  OpenLoaded({Entry(9, 1), Entry(10, 1), Entry(11, 1), Entry(12, 1)}, {});
  window_->selectedIndex = 0;
  window_->OnChallengeClick(Click());
  ASSERT_TRUE(window_->challengePanel->IsVisible());
  Frame(0.0f);
  for (Button2D* button : {window_->confirmButton.Get(), window_->cancelButton.Get()}) {
    ASSERT_NE(button, nullptr);
    // The frame callback lets the kit process the touch, and the button that ends up pressed must
    // be the one under it.
    EXPECT_EQ(::game::testing::PressedAtCentreOf(*button, [this] { Frame(0.0f); }), button) << button->name();
  }
}

TEST_F(PlayerRowsWindowTest, AReplayDownloadsThroughTheServerWaitWindow) {
  OpenLoaded({Entry(12, 1)}, {});
  window_->selectedIndex = 0;
  window_->OnReplayClick(Click());
  Exchange();
  ASSERT_EQ(server_->CommandsOf(210012).size(), 1u);
  EXPECT_TRUE(window_->replayStarting);
  ServerWaitWindow* wait = WindowManager::Instance().Get<ServerWaitWindow>();
  ASSERT_NE(wait, nullptr);
  // The state tells this wait apart from the one shown while the lists load.
  EXPECT_EQ(wait->state, ServerWaitState::Replay);
}

}  // namespace
}  // namespace game

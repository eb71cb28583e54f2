// The battle hub's lobby pages through the frame loop, against the fake game
// server through the real transport: the lobby tile's tags, the add taps'
// interval, the confirm button at equal counts and the line-up confirm the
// server refuses or drops, the countdown to the next opening, the stage
// list's states, the waiting time in whole hours and the commander preview's
// skill levels.

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/AnalyticsSdk.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApiLobby.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/models/BuildingLevels.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/core/StringTableFixture_test.h"
#include "engine/media/Camera.h"
#include "game/data/DemoTables_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/TablePacker.h"
#include "game/flow/TutorialManager.h"
#include "game/json/JsonCodec.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/screens/battlehub/BattleHubLobbyTestSupport_test.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/OverlappingControls_test.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/api/ServerApi.h"
#include "game/flow/GameFlowController.h"
#include "game/net/ProtocolKeys.h"

namespace game {
namespace {

// Drives an open battle hub by touches and scripted server replies, then checks the window's
// fields, the lobby model and the commands sent. SetUp clears the shared model and opens the hub;
// a test then fills the model or scripts a reply, taps, and calls Exchange to let requests and
// replies pass. Model, touch switch and building level are singletons or static state, so what one
// test leaves there would reach the next. A reply has to be scripted before the tap that asks for
// it.
class LobbyPagesTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    // Filled before ApiTest::SetUp so that the text table made there has these ids. Such a text
    // reads as its number, for example "#1545", which is what the notices are compared with.
    extraTexts_ = {94, 574, 1173, 1332, 1342, 1545, 1582, 2274, 2276, 2277, 2278, 2290, 2291, 2300, 2302, 2303, 2304};
    // The session's restart lets the tables earlier tests loaded go: the
    // commanders' skills come from the built-in ones.
    ApiTest::SetUp();
    MakeInterfaceRoot();
    // The model's values outlast its reset: each test starts from none.
    FeatureLobbyModel::Instance().Reset();
    Lobby().troopPickLimit = 0;
    Lobby().commanderPickLimit = 0;
    Lobby().selection = 0;
    Lobby().lobbyStatus = 0;
    // Level 5 is enough to unlock the lobby and level 4 is not, so tests lock it by going down
    // one.
    BuildingLevels::Instance().mainBuildingLevel = 5;
    TutorialManager::Instance().SetDone(true);
    testing::RegisterLobbyHub(9201);
    hub_ = testing::OpenLobbyHub(*server_);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use hub_ without
    // checking it.
    ASSERT_NE(hub_, nullptr);
    // Past the first add interval, with what the opening sent answered.
    Advance(0.5f);
    Exchange();
  }
  void TearDown() override {
    // The switch is static and a confirm tap turns it off. A test that ends in between would
    // otherwise leave later tests without touches.
    VeskerUI::SetTouchEnabled(true);
    FeatureLobbyModel::Instance().Reset();
    ApiTest::TearDown();
  }

  static FeatureLobbyModel& Lobby() { return FeatureLobbyModel::Instance(); }
  // The kit's click: a touch that begins and ends on the button.
  static void Click(Button2D* button) {
    // The assertion leaves this helper and not the calling test, so a missing button is reported
    // and the test goes on to its own checks.
    ASSERT_NE(button, nullptr);
    button->OnTouchBegan(0.0f, 0.0f);
    button->OnTouchEnded(0.0f, 0.0f);
  }
  static Button2D* Child(const engine::Ref<Element2D>& row, std::string_view name) {
    return row->GetChildComponent<Button2D>(name);
  }
  void Script(int32_t command, const std::string& json) { ScriptReply(command, JsonCodec::Deserialize(json)); }
  // Counts since the server was set up, not since the last call. Tests that send more than once
  // take the count before and compare the difference.
  size_t Sent(int32_t command) { return server_->CommandsOf(command).size(); }
  // A lobby state reply of 410002 with the head values and lists given.
  void ReplyState(const std::string& body) {
    // body is the inside of the JSON object without its braces. The reply is scripted first and
    // then fetched by a real request, so the window gets it the same way as in play.
    Script(410002, "{" + body + "}");
    ServerApi::RequestLobbyState(1);
    Exchange();
  }
  // Texts of these ids, with the placeholder where one is asked for.
  static void UseTexts(const std::map<int32_t, std::string>& texts) {
    // The id is the index into the table. Ids not named become empty texts, the "#id" texts of
    // SetUp are replaced, and an id past kTextCount throws from at().
    std::vector<std::string> all(kTextCount);
    for (const auto& [id, text] : texts) all.at(static_cast<size_t>(id)) = text;
    ASSERT_TRUE(testing::LoadTextsForTesting(all));
  }
  // The kit's root, whose touch routing the confirm click switches off.
  static void MakeInterfaceRoot() {
    engine::GameObject* go = engine::GameObject::Create("UIRoot");
    // Inactive while it is put together, so that VeskerUI becomes active with its camera already
    // set.
    go->SetActive(false);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    go->AddComponent<VeskerUI>()->interfaceCamera = camera;
    go->SetActive(true);
  }
  // Troop candidates 11 to 13 and the troop line-up's required size.
  static void OfferTroops(int32_t required) {
    // For troops value1 is the level, value2 the count and value3 the line-up key. extra is left
    // at 0, which makes the candidate available.
    Lobby().troopPool = {{.unitId = 1, .value1 = 2, .value2 = 5, .value3 = 11},
                         {.unitId = 2, .value1 = 2, .value2 = 5, .value3 = 12},
                         {.unitId = 3, .value1 = 2, .value2 = 5, .value3 = 13}};
    Lobby().troopPickLimit = required;
  }

  // The open message box's title and text, and a tap on its first button.
  static std::pair<std::string, std::string> OpenBox() {
    MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    // Without an open box the result is a pair of empty strings, so a comparison with expected
    // texts fails instead of reading a null box.
    if (box == nullptr || !box->IsOpen()) return {};
    return {box->titleLabel ? box->titleLabel->GetText() : "", box->messageLabel ? box->messageLabel->GetText() : ""};
  }
  static void TapFirstButton() {
    MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    ASSERT_TRUE(box != nullptr && box->IsOpen());
    // A box without a first button is answered through its single button.
    Button2D* button = box->firstButton ? box->firstButton.Get() : box->singleButton.Get();
    Click(button);
  }
  static void CloseBox() {
    if (MessageBoxPopup* box = PopupManager::Instance().GetMessageBox()) box->Close(false);
  }

  BattleHubWindow* hub_ = nullptr;
};

// Each tag is set on the tile before the tap, and the count before it is subtracted, so a round
// sees its own request. Tag 5 stands for the tags that must send nothing.
TEST_F(LobbyPagesTest, TheLobbyTileAsksForTheLobbyOnTagsMinusOneAndZeroOnly) {
  Script(410002, "{}");
  for (const int32_t tag : {-1, 0, 5}) {
    const size_t before = Sent(410002);
    hub_->lobbyTileButton->SetData(BattleHubWindow::kTagKey, tag);
    Click(hub_->lobbyTileButton.Get());
    Exchange();
    EXPECT_EQ(Sent(410002) - before, tag == 5 ? 0u : 1u) << "tag " << tag;
    if (tag != 5) {
      EXPECT_EQ(Params(410002), R"({"lobby_mode":1})");
    }
  }
  // The tag is back at 0, which would ask, so the level alone has to stop the tap. The total of 2
  // is the sum of the rounds with tags -1 and 0.
  BuildingLevels::Instance().mainBuildingLevel = 4;
  hub_->lobbyTileButton->SetData(BattleHubWindow::kTagKey, 0);
  Click(hub_->lobbyTileButton.Get());
  Exchange();
  EXPECT_EQ(Sent(410002), 2u) << "a locked lobby asks nothing";
}

TEST_F(LobbyPagesTest, EveryOpenAsksForAnUnlockedLobbyOrShowsItLocked) {
  struct Case {
    int32_t level;
    bool asks;
  };
  // The text needs a placeholder here, as the test checks that the required level is put into it.
  UseTexts({{BattleHubWindow::kLobbyLockedText, "Opens at level {0}"}});
  for (const Case c : {Case{5, true}, Case{4, false}}) {
    BuildingLevels::Instance().mainBuildingLevel = c.level;
    const size_t before = Sent(410001);
    // A leftover key gives Open something to clear; with an empty list the last check would pass
    // without any clearing.
    hub_->commanderLineupKeys = {3};
    hub_->Open();
    Exchange();
    EXPECT_EQ(Sent(410001) - before, c.asks ? 1u : 0u) << c.level;
    // The tile names the level that opens it.
    EXPECT_EQ(hub_->lobbyLockedLabel->GetText(), c.asks ? "" : "Opens at level 5") << c.level;
    EXPECT_TRUE(hub_->commanderLineupKeys.empty());
  }
}

// In the replies lobby_entries is the new line-up and lobby_picks the new candidate list. The key
// 11 links the two, and pick_extra 1 marks the candidate as taken, which disables its add button.
TEST_F(LobbyPagesTest, AnAddAndARemovalRedrawTheTabWithTheShownKeys) {
  OfferTroops(3);
  hub_->ShowLineupPage(UiEvent(UiEventKind::Click, nullptr));
  Script(410004, R"({"lobby_number":1,
      "lobby_entries":[{"unit_id":1,"lobby_value1":2,"lobby_value2":5,"lobby_value3":11}],
      "lobby_picks":[{"unit_id":1,"lobby_value1":2,"lobby_value2":5,"lobby_value3":11,"pick_extra":1}]})");
  Click(Child(hub_->troopCandidateRows[0], BattleHubWindow::kRowAdd));
  Exchange();
  EXPECT_EQ(hub_->troopLineupKeys, std::vector<int32_t>{11});
  EXPECT_TRUE(hub_->troopLineupRows[0]->IsVisible());
  EXPECT_FALSE(Child(hub_->troopCandidateRows[0], BattleHubWindow::kRowAdd)->IsEnabled()) << "taken";

  // The candidate is still on offer: the removal goes out at once.
  Script(410005, R"({"lobby_number":1,"lobby_entries":[],
      "lobby_picks":[{"unit_id":1,"lobby_value1":2,"lobby_value2":5,"lobby_value3":11,"pick_extra":0}]})");
  // Two equal keys show that a removal erases one of them and not all. The reply's line-up is
  // empty, so the row hides although one key stays stored.
  hub_->troopLineupKeys = {11, 11};
  Click(Child(hub_->troopLineupRows[0], BattleHubWindow::kRowRemove));
  Exchange();
  EXPECT_EQ(Params(410005), R"({"kind":"units","lobby_entry_id":"11"})");
  EXPECT_EQ(hub_->troopLineupKeys, std::vector<int32_t>{11}) << "the first of the stored key goes";
  EXPECT_FALSE(hub_->troopLineupRows[0]->IsVisible());
}

// The time of the last accepted tap decides. The second tap uses another row, so the interval must
// hold for the whole list and not per button.
TEST_F(LobbyPagesTest, AddTapsCloserThanTheIntervalSendOneCommand) {
  OfferTroops(3);
  hub_->ShowLineupPage(UiEvent(UiEventKind::Click, nullptr));
  ASSERT_EQ(hub_->currentLineupTab, 4);
  Script(410004, R"({"lobby_number":0})");
  Click(Child(hub_->troopCandidateRows[0], BattleHubWindow::kRowAdd));
  Advance(0.5f);  // within the interval
  Click(Child(hub_->troopCandidateRows[1], BattleHubWindow::kRowAdd));
  Exchange();
  EXPECT_EQ(Sent(410004), 1u);
  EXPECT_NE(Params(410004).find(R"("select_text":"11")"), std::string::npos) << Params(410004);

  // A tap exactly the interval after the accepted one is still ignored.
  hub_->lastAddClickTime = engine::Time::time() - BattleHubWindow::kAddClickInterval;
  Click(Child(hub_->troopCandidateRows[2], BattleHubWindow::kRowAdd));
  Exchange();
  EXPECT_EQ(Sent(410004), 1u);
  Advance(1.0f);
  Click(Child(hub_->troopCandidateRows[2], BattleHubWindow::kRowAdd));
  Exchange();
  EXPECT_EQ(Sent(410004), 2u);
}

// One place and one member make the line-up full. The tap on the second candidate is answered with
// a notice, and losing the listener keeps further taps from repeating it.
TEST_F(LobbyPagesTest, AnAddToAFullLineupIsRefusedAndTheButtonLosesItsListener) {
  OfferTroops(1);
  Lobby().troopList = {{.troopTypeId = TroopType{1}, .level = 2, .count = 5, .unitKey = 11}};
  hub_->ShowLineupPage(UiEvent(UiEventKind::Click, nullptr));
  Button2D* add = Child(hub_->troopCandidateRows[1], BattleHubWindow::kRowAdd);
  ASSERT_EQ(add->GetListenerCount(UiEventKind::Click), 1);
  Click(add);
  EXPECT_EQ(TakeNotice(), "#1545");
  EXPECT_EQ(add->GetListenerCount(UiEventKind::Click), 0);
  Exchange();
  EXPECT_EQ(Sent(410004), 0u);
}

// With a limit of 2, a use count of 3 reads "2/2" and not "3/2". The button's index carries the
// price of 30 while refreshes are left and 0 once they are used up, while the price label stays.
TEST_F(LobbyPagesTest, TheRefreshCounterNeverReadsAboveItsMaximum) {
  struct Case {
    int32_t used;
    const char* shown;
    bool enabled;
    int32_t tag;
  };
  Lobby().troopRerollLimit = 2;
  Lobby().troopOfferValue = 30;
  for (const Case c : {Case{1, "1/2", true, 30}, Case{2, "2/2", false, 0}, Case{3, "2/2", false, 0}}) {
    Lobby().troopRerollCount = c.used;
    hub_->SetLineupTab(4);
    EXPECT_EQ(hub_->refreshCountLabel->GetText(), c.shown) << c.used;
    EXPECT_EQ(hub_->refreshPriceLabel->GetText(), "30");
    EXPECT_EQ(hub_->paidRefreshButton->IsEnabled(), c.enabled) << c.used;
    EXPECT_EQ(hub_->paidRefreshButton->index, c.tag) << c.used;
  }
}

// Both line-ups have to match their limits exactly. Three troops for a limit of 2 is as unready as
// one, so a check for at least the limit would fail the last case.
TEST_F(LobbyPagesTest, TheConfirmButtonTakesTapsOnlyAtEqualCounts) {
  struct Case {
    size_t troops;
    size_t commanders;
    bool ready;
  };
  Lobby().troopPickLimit = 2;
  Lobby().commanderPickLimit = 1;
  for (const Case c : {Case{2, 1, true}, Case{1, 1, false}, Case{2, 0, false}, Case{3, 1, false}}) {
    Lobby().troopList.assign(c.troops, LobbyTroopEntry{.troopTypeId = TroopType{1}, .unitKey = 1});
    Lobby().commanderList.assign(c.commanders, LobbyCommanderEntry{.commanderId = 1, .value = 1});
    hub_->RefreshConfirmButton();
    EXPECT_EQ(hub_->lineupConfirmButton->IsEnabled(), c.ready) << c.troops << "/" << c.commanders;
    EXPECT_EQ(hub_->confirmReadyMark->IsVisible(), c.ready) << c.troops << "/" << c.commanders;
    // Four refreshes in a row still leave one listener, as the handler is taken off before it is
    // added. Without that, one tap would confirm several times.
    EXPECT_EQ(hub_->lineupConfirmButton->GetListenerCount(UiEventKind::Click), 1);
  }
}

// The list is two entries longer than the prefab has rows. The fill must stop at the last row
// rather than index past it, while the count label still gives the full length.
TEST_F(LobbyPagesTest, ALineupLongerThanThePrefabsRowsFillsTheRowsThereAre) {
  const size_t rows = BattleHubWindow::kLineupRowCount;
  Lobby().troopList.assign(rows + 2, LobbyTroopEntry{.troopTypeId = TroopType{1}, .count = 4, .unitKey = 1});
  Lobby().troopPickLimit = static_cast<int32_t>(rows + 2);
  for (const int32_t tab : {2, 4}) {
    hub_->SetLineupTab(tab);
    const auto& shown = tab == 2 ? hub_->troopViewRows : hub_->troopLineupRows;
    ASSERT_EQ(shown.size(), rows);
    EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](const auto& row) { return row->IsVisible(); })) << tab;
  }
  EXPECT_EQ(hub_->lineupCountLabel->GetText(), std::to_string(rows + 2) + "/" + std::to_string(rows + 2));
}

// The confirm tap switches off all touches and drops its own listener until an answer comes. Both
// must come back on a refusal and on a failed request, or the player could tap nothing any more.
// The commander limit is 0 here, so no commander is needed for equal counts.
TEST_F(LobbyPagesTest, AConfirmTheServerDoesNotTakeGivesTheTouchesAndTheButtonBack) {
  Lobby().troopPickLimit = 1;
  Lobby().troopList = {{.troopTypeId = TroopType{1}, .unitKey = 1}};
  // Shows the page again each time, so that both rounds start from a confirm button that takes
  // taps.
  const auto confirm = [&] {
    hub_->ShowLineupPage(UiEvent(UiEventKind::Click, nullptr));
    Click(hub_->lineupConfirmButton.Get());
    EXPECT_FALSE(VeskerUI::IsTouchEnabled());
    EXPECT_EQ(hub_->lineupConfirmButton->GetListenerCount(UiEventKind::Click), 0);
  };
  SCOPED_TRACE("refused");
  Script(410006, R"({"lobby_result":0})");
  confirm();
  Exchange();
  EXPECT_TRUE(VeskerUI::IsTouchEnabled());
  EXPECT_EQ(hub_->lineupConfirmButton->GetListenerCount(UiEventKind::Click), 1);
  EXPECT_TRUE(hub_->lobbyLineupPage->IsVisible()) << "still editing";

  SCOPED_TRACE("dropped");
  // The batch request now fails at the transport instead of bringing a refusal, so no reply
  // handler can undo the lock. The checks after the error box show that the failure path does it
  // too.
  server_->InjectFault(FakeGameServer::Fault::Http500, 4, FakeGameServer::Target::Batch);
  confirm();
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(VeskerUI::IsTouchEnabled());
  EXPECT_EQ(hub_->lineupConfirmButton->GetListenerCount(UiEventKind::Click), 1);
}

// The line-up page closes and its tab moves to 2, the view without editing. The fight button needs
// both things set up here, an open stage and a troop in the line-up.
TEST_F(LobbyPagesTest, AnAcceptedConfirmShowsTheStagePageWithTheLineup) {
  Lobby().troopPickLimit = 1;
  Lobby().troopList = {{.troopTypeId = TroopType{1}, .unitKey = 1}};
  Lobby().stageList = {{1, 10, LobbyStageState::Open}};
  hub_->ShowLineupPage(UiEvent(UiEventKind::Click, nullptr));
  Script(410006, R"({"lobby_result":1})");
  Click(hub_->lineupConfirmButton.Get());
  Exchange();
  EXPECT_TRUE(VeskerUI::IsTouchEnabled());
  EXPECT_TRUE(hub_->lobbyStagePage->IsVisible());
  EXPECT_FALSE(hub_->lobbyLineupPage->IsVisible());
  EXPECT_EQ(hub_->currentLineupTab, 2);
  EXPECT_TRUE(hub_->lobbyFightButton->IsEnabled()) << "an open stage and a line-up";
}

// The first text already has one second taken off: 3661 seconds are 01:01:01 and show as 01:01:00.
// Hours do not wrap at a day, so 90000 seconds, 25 hours, show as 24:59:59.
TEST_F(LobbyPagesTest, TheCountdownShowsItsHoursWholeAndASecondReplyRestartsIt) {
  struct Case {
    int32_t seconds;
    const char* first;
    const char* second;
  };
  for (const Case c : {Case{3661, "01:01:00", "01:00:59"}, Case{90000, "24:59:59", "24:59:58"}}) {
    ReplyState(R"("head1":0,"head2":)" + std::to_string(c.seconds));
    EXPECT_EQ(hub_->lobbyCountdownLabel->GetText(), c.first) << c.seconds;
    EXPECT_FALSE(hub_->lobbyEntryButton->IsEnabled());
    Advance(1.0f);
    EXPECT_EQ(hub_->lobbyCountdownLabel->GetText(), c.second) << c.seconds;
  }
  // Keeps a handle on the coroutine before the next reply replaces it in the window. Two
  // countdowns left running would step the label twice a second, which the check one second later
  // would show.
  const engine::Coroutine running = hub_->lobbyCountdown;
  ReplyState(R"("head1":0,"head2":3)");
  EXPECT_TRUE(running.stopped()) << "the earlier countdown ends";
  EXPECT_TRUE(hub_->lobbyCountdown.running());
  EXPECT_EQ(hub_->lobbyCountdownLabel->GetText(), "00:00:02");
  Advance(1.0f);
  EXPECT_EQ(hub_->lobbyCountdownLabel->GetText(), "00:00:01") << "one countdown steps";
  Advance(1.0f);
  // After "00:00:01" the label goes empty and never reads "00:00:00". In the same step the entry
  // button gets its listener and the ready mark shows.
  EXPECT_EQ(hub_->lobbyCountdownLabel->GetText(), "");
  EXPECT_TRUE(hub_->lobbyEntryButton->IsEnabled());
  EXPECT_EQ(hub_->lobbyEntryButton->GetListenerCount(UiEventKind::Click), 1);
  EXPECT_TRUE(hub_->lobbyReadyMark->IsVisible());

  // A reply that finds the lobby open ends a countdown still running.
  ReplyState(R"("head1":0,"head2":100)");
  // A negative head2 means that the lobby is open. The time advanced afterwards would bring back a
  // text if the old countdown still wrote to the label.
  ReplyState(R"("head1":0,"head2":-1)");
  EXPECT_FALSE(hub_->lobbyCountdown.running());
  Advance(1.0f);
  EXPECT_EQ(hub_->lobbyCountdownLabel->GetText(), "");
  EXPECT_TRUE(hub_->lobbyReadyMark->IsVisible());

  // The tile's open state from 410001 ends a countdown still running too.
  ReplyState(R"("head1":0,"head2":100)");
  Script(410001, std::string(R"({")") + std::string(ProtocolKeys::kLobbyFirst) + R"(":2})");
  ServerApi::RequestLobbySchedule();
  Exchange();
  EXPECT_FALSE(hub_->lobbyCountdown.running());
}

// In each lobby_extras entry extra1 is the stage and extra3 its state: 1 has a reward to claim, -1
// is claimed and 0 is open. Stages 1 and 2 are passed over, so stage 3 becomes current and stage
// 4, though open, stays locked.
TEST_F(LobbyPagesTest, TheFirstOpenStageBecomesCurrentAndEachStateShowsItsLook) {
  // States 1, -1, 0, 0; no table holds their rows, so each cell goes without
  // name and picture.
  ReplyState(R"("head1":1,"head2":-1,
      "unit_entries":[{"unit_id":1,"lobby_value1":2,"lobby_value2":5,"lobby_value3":40}],
      "lobby_extras":[{"extra1":1,"id":71,"extra3":1},{"extra1":2,"id":72,"extra3":-1},
                      {"extra1":3,"id":73,"extra3":0},{"extra1":4,"id":74,"extra3":0}])");
  EXPECT_EQ(hub_->currentLobbyStageId, 3);
  EXPECT_EQ(Lobby().SelectedStage, 3);
  ASSERT_EQ(hub_->lobbyStageList->GetItemCount(), 4);
  const auto cell = [&](int32_t i) { return dynamic_cast<ListItem2D*>(hub_->lobbyStageList->GetItem(i)); };
  // Cells count from 0 and stages from 1, so cell 2 is stage 3. The lookup asks for Label2D even
  // where the part is an image or a button, and the chest is cast back to Button2D below.
  const auto part = [&](int32_t i, size_t p) { return cell(i)->parts[p]->GetComponent<Label2D>(); };
  EXPECT_TRUE(part(3, 0)->IsVisible()) << "a later open stage is locked";
  EXPECT_FALSE(part(2, 0)->IsVisible()) << "the current stage is not";
  auto* chest = dynamic_cast<Button2D*>(part(0, 4));
  ASSERT_NE(chest, nullptr);
  EXPECT_TRUE(chest->IsVisible());
  EXPECT_TRUE(chest->IsEnabled());
  EXPECT_EQ(chest->GetListenerCount(UiEventKind::Click), 1);
  EXPECT_TRUE(part(1, 5)->IsVisible());
  EXPECT_EQ(part(1, 5)->GetText(), "#1582");
  EXPECT_FALSE(part(1, 4)->IsVisible());
  EXPECT_TRUE(hub_->lobbyFightButton->IsEnabled());
}

// The cell changes with the tap and not with the reply. Taking the listener off at once keeps a
// second tap from claiming the same reward again.
TEST_F(LobbyPagesTest, AClaimedRewardMarksTheCellAtOnceAndPlaysItsFourSounds) {
  ReplyState(R"("head1":1,"head2":-1,"lobby_extras":[{"extra1":1,"id":71,"extra3":1}])");
  auto* cell = dynamic_cast<ListItem2D*>(hub_->lobbyStageList->GetItem(0));
  ASSERT_NE(cell, nullptr);
  auto* chest = cell->parts[4]->GetComponent<Button2D>();
  Script(410008, "[]");
  // What the claim's reply asks for again: no owned items.
  ScriptReply(340001, JsonData(JsonList{}));
  Click(chest);
  EXPECT_EQ(cell->parts[5]->GetComponent<Label2D>()->GetText(), "#1582") << "before the reply";
  EXPECT_EQ(chest->GetListenerCount(UiEventKind::Click), 0);
  // Compares the order as well as the numbers, and is read before Exchange, so the sounds cannot
  // depend on the reply.
  EXPECT_EQ(Sounds(), (std::vector<int32_t>{86, 87, 117, 88}));
  Exchange();
  EXPECT_EQ(Params(410008), R"({"extra1":"1"})");
}

// head4 names the stage with the paid entry, head5 its price, head6 the limit and head7 the
// entries used. One used of one gives the used-up tag and no listener. A claimed stage also
// disables the button, but there the listener stays.
TEST_F(LobbyPagesTest, ThePaidEntryTakesTapsWhileEntriesAreLeft) {
  struct Case {
    int32_t used;
    int32_t state;
    int32_t tag;
    bool enabled;
    int listeners;
  };
  for (const Case c : {Case{0, 0, 1, true, 1}, Case{1, 0, BattleHubWindow::kEntryTagUsedUp, false, 0},
                       Case{0, -1, BattleHubWindow::kEntryTagClaimed, false, 1}}) {
    ReplyState(R"("head1":1,"head2":-1,"head4":1,"head5":40,"head6":1,"head7":)" + std::to_string(c.used) +
               R"(,"lobby_extras":[{"extra1":1,"id":71,"extra3":)" + std::to_string(c.state) + "}]");
    auto* cell = dynamic_cast<ListItem2D*>(hub_->lobbyStageList->GetItem(0));
    ASSERT_NE(cell, nullptr);
    auto* entry = cell->parts[7]->GetComponent<Button2D>();
    EXPECT_TRUE(entry->IsVisible()) << c.used << " " << c.state;
    EXPECT_EQ(entry->index, c.tag) << c.used << " " << c.state;
    EXPECT_EQ(entry->IsEnabled(), c.enabled) << c.used << " " << c.state;
    EXPECT_EQ(entry->GetListenerCount(UiEventKind::Click), c.listeners) << c.used << " " << c.state;
  }
}

// The division by 3600 drops the rest: 7199 seconds give 1 hour and 7200 give 2. Rounding up or to
// the nearest hour would fail the first case.
TEST_F(LobbyPagesTest, TheWaitingTimeShowsWholeHours) {
  UseTexts({{1332, "Wait"}, {2300, "{0} h"}});
  for (const auto& [seconds, text] : {std::pair{7199, "1 h"}, std::pair{7200, "2 h"}}) {
    Lobby().lobbyStatus = seconds;
    Click(hub_->lobbyButtonA.Get());
    Frame(0.0f);
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back().title, "Wait");
    EXPECT_EQ(boxes().back().text, text) << seconds;
    // Answers the box, so that the next round reads a new one and not this one.
    boxes().back().onButton();
  }
}

// The checks run in a fixed order. At the first tap the intro shows and the line-up is empty too,
// and the intro's notice wins; with the intro hidden the empty line-up is named; a missing stage
// ends the tap without a notice.
TEST_F(LobbyPagesTest, StartingWithoutALineupOrWithTheIntroShownSaysWhy) {
  Lobby().stageList = {{1, 10, LobbyStageState::Open}};
  hub_->emptyLineupPanel->SetVisible(true);
  Click(hub_->lobbyFightButton.Get());
  EXPECT_EQ(TakeNotice(), "#2303");
  hub_->emptyLineupPanel->SetVisible(false);
  Click(hub_->lobbyFightButton.Get());
  EXPECT_EQ(TakeNotice(), "#2304");
  Lobby().troopList = {{.troopTypeId = TroopType{1}, .count = 2, .unitKey = 1}};
  hub_->currentLobbyStageId = -1;
  Click(hub_->lobbyFightButton.Get());
  EXPECT_EQ(TakeNotice(), "") << "no current stage: nothing happens";
  EXPECT_NE(GameFlowController::Instance().GetMode(), GameMode::Lobby);
}

// The intro of a lobby without a line-up takes the finger: no other shown
// control of the stage page lies over it, and its tap leads to the line-up.
TEST_F(LobbyPagesTest, TheIntroOfALobbyWithoutALineupLiesClearAndLeadsToTheLineup) {
  hub_->ShowLobbyStagePage(UiEvent(UiEventKind::Click, hub_));
  // Shows the state of a lobby without a line-up, which brings up the intro that the prefab keeps
  // hidden.
  hub_->ShowLobbyState(false);
  auto* intro = dynamic_cast<Button2D*>(hub_->emptyLineupPanel.Get());
  ASSERT_NE(intro, nullptr);
  // Checked before the overlap, as an intro that is not on screen could pass that check without
  // proving anything.
  ASSERT_TRUE(intro->gameObject()->activeInHierarchy());
  // Compared with an empty list rather than by count, so that a failure names the controls in the
  // way.
  EXPECT_EQ(testing::ControlsOverlapping(*intro, *hub_->lobbyStagePage->transform()), std::vector<std::string>{});
  Click(intro);
  EXPECT_TRUE(hub_->lobbyLineupPage->IsVisible());
}

TEST_F(LobbyPagesTest, ThePreviewCapsEachSkillAtTheOneBefore) {
  // Commander 1 of the demo tables holds skills 1, 2 and 108.
  constexpr int32_t kSkills[3] = {1, 2, 108};
  // The tables have to be written and preloaded before the tab is filled, as the preview takes the
  // commander's skills from them.
  WriteDataTables({TablePacker::Pack("commanders", DemoTable("commanders"))});
  GameDataRegistry::Instance().PreloadBattleTables();
  struct Case {
    int32_t steps[3];
    int32_t shown[3];
  };
  // The cap is the earlier skill's own step and not the level shown for it. Steps 3, 8, 8 show 3,
  // 3, 8: the second is held at 3, but the third is measured against 8. In 14, 5, 9 the first is
  // held at 12 and the third at 5.
  for (const Case c : {Case{{14, 5, 9}, {12, 5, 5}}, Case{{3, 8, 8}, {3, 3, 8}}}) {
    for (int32_t slot = 0; slot < 3; ++slot) {
      auto entry = std::make_shared<CombatDataEntry>();
      entry->Id = kSkills[slot];
      CombatDataLevel level;
      level.Id = c.steps[slot];
      level.Level = 1;
      entry->Levels = {level};
      // Replaces the registry's entry for this skill, so the second case does not read the steps
      // of the first.
      CombatDataRegistry::Instance().GetEntries()[kSkills[slot]] = entry;
    }
    // For commanders value1 is the level and value2 the line-up key; unlike troops they have no
    // count.
    Lobby().commanderPool = {{.commanderId = 1, .value1 = 20, .value2 = 31}};
    hub_->SetLineupTab(3);
    Click(Child(hub_->commanderCandidateRows[0], BattleHubWindow::kRowInfo));
    EXPECT_TRUE(hub_->commanderPreviewPanel->IsVisible());
    for (int32_t slot = 0; slot < 3; ++slot) {
      // Guards the at() below, which would throw for a slot the preview did not fill.
      ASSERT_EQ(hub_->shownSkillLevels.count(slot), 1u) << slot;
      EXPECT_EQ(hub_->shownSkillLevels.at(slot), c.shown[slot]) << "slot " << slot;
    }
  }
  // The registry is shared by the whole process, and the entries made here would change the skills
  // later tests see.
  CombatDataRegistry::Instance().ResetEntries();
}

// Troop 7 stands in the line-up twice, with 3 and 2, so it is reported once with 5 at its first
// place, before troop 9 with 1. The two lists in the report must keep the same order, since their
// positions pair a troop with its count.
TEST_F(LobbyPagesTest, TheFightReportsTheLineupSummedPerTroopInFirstOrder) {
  Lobby().stageList = {{1, 10, LobbyStageState::Open}};
  // Differs from currentLobbyStageId on purpose: the reported name ends in 3, so it is taken from
  // the model's selected stage and not from the window's current one.
  Lobby().SelectedStage = 3;
  Lobby().troopList = {{.troopTypeId = TroopType{7}, .count = 3, .unitKey = 1},
                       {.troopTypeId = TroopType{9}, .count = 1, .unitKey = 2},
                       {.troopTypeId = TroopType{7}, .count = 2, .unitKey = 3}};
  Lobby().commanderList.clear();
  hub_->currentLobbyStageId = 1;
  hub_->emptyLineupPanel->SetVisible(false);
  engine::AnalyticsSdk::Start("test-analytics-key");
  // The record may already hold events, so the search starts behind them.
  const size_t before = engine::AnalyticsSdk::record().events.size();
  Click(hub_->lobbyFightButton.Get());
  EXPECT_EQ(GameFlowController::Instance().GetMode(), GameMode::Lobby) << "no commander still fights";
  EXPECT_FALSE(hub_->lobbyStageList->IsVisible());
  EXPECT_FALSE(hub_->stageList->IsVisible());
  std::vector<std::string> reported;
  const auto& events = engine::AnalyticsSdk::record().events;
  for (size_t i = before; i < events.size(); ++i) {
    if (events[i].name == "lobby_battle") reported.push_back(events[i].propertiesJson);
  }
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.back(), R"({"stage":"lobby_stage_3","commanders":"","troops":"7,9","counts":"5,1"})");
}

// Having exactly the price is enough: 30 buys at 30, while 29 leads to the shop box and sends
// nothing. The command's text is "yes" from the troop tab and "no" from the commander tab.
TEST_F(LobbyPagesTest, ThePaidRefreshAsksByPriceAndOnlyTheTroopTabRefreshesTroops) {
  struct Case {
    int32_t tab;
    int32_t premium;
    std::pair<std::string, std::string> box;
    const char* sent;  // the kind text of 410003, empty when nothing goes out
  };
  UseTexts({{574, "Shop"}, {94, "Too little"}, {1342, "Refresh"}, {2277, "Pay {0}"}});
  Lobby().troopRerollLimit = 2;
  Lobby().commanderRerollLimit = 2;
  Lobby().troopOfferValue = 30;
  Lobby().commanderOfferValue = 40;
  Script(410003, R"({"lobby_number":0})");
  const Case cases[] = {
      {4, 29, {"Shop", "Too little"}, ""},
      {4, 30, {"Refresh", "Pay 30"}, "yes"},
      {3, 100, {"Refresh", "Pay 40"}, "no"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    SetWallet(0, 0, 0, c.premium);
    // An earlier round raises its counter, so both go back to 0 before the tab is filled and the
    // checks below can expect 0 or 1.
    Lobby().troopRerollCount = 0;
    Lobby().commanderRerollCount = 0;
    hub_->SetLineupTab(c.tab);
    const size_t before = Sent(410003);
    Click(hub_->paidRefreshButton.Get());
    Frame(0.0f);
    EXPECT_EQ(OpenBox(), c.box);
    if (std::string(c.sent).empty()) {
      CloseBox();
      Exchange();
      EXPECT_EQ(Sent(410003), before);
      continue;
    }
    TapFirstButton();
    Exchange();
    ASSERT_EQ(Sent(410003), before + 1);
    EXPECT_NE(Params(410003).find(std::string("\"") + c.sent + "\""), std::string::npos) << Params(410003);
    const bool troops = std::string(c.sent) == "yes";
    // Just the counter of the tab that paid goes up. Raising both would use up a refresh the
    // player never had.
    EXPECT_EQ(Lobby().troopRerollCount, troops ? 1 : 0);
    EXPECT_EQ(Lobby().commanderRerollCount, troops ? 0 : 1);
  }
}

// Member 21 is not among the offered keys 11 to 13, so once removed it could not be picked again
// from this offer. That is why a box comes first and the command waits for its first button.
TEST_F(LobbyPagesTest, AMemberNoLongerOfferedIsRemovedOnlyAfterAskingAndADuplicateCommanderIsRefused) {
  UseTexts({{1173, "Remove"}, {2291, "Sure?"}, {1332, "Lobby"}, {2278, "Twice"}});
  OfferTroops(3);
  Lobby().troopList = {{.troopTypeId = TroopType{4}, .count = 1, .unitKey = 21}};
  hub_->SetLineupTab(4);
  Script(410005, R"({"lobby_number":1,"lobby_entries":[],"lobby_picks":[]})");
  Button2D* remove = Child(hub_->troopLineupRows[0], BattleHubWindow::kRowRemove);
  Click(remove);
  Frame(0.0f);
  EXPECT_EQ(OpenBox(), std::make_pair(std::string("Remove"), std::string("Sure?")));
  // The player may still decline, so the button must keep its listener while the box is open.
  EXPECT_EQ(remove->GetListenerCount(UiEventKind::Click), 1) << "asking keeps the button";
  EXPECT_EQ(Sent(410005), 0u);
  TapFirstButton();
  Exchange();
  ASSERT_EQ(Sent(410005), 1u);
  EXPECT_EQ(Params(410005), R"({"kind":"units","lobby_entry_id":"21"})");

  // Commander 1 is in the line-up: offering it again is refused at once.
  Lobby().commanderPickLimit = 3;
  // The offer has key 31 and the member key 41, so the duplicate is recognised by commander id and
  // not by key.
  Lobby().commanderPool = {{.commanderId = 1, .value1 = 2, .value2 = 31}};
  Lobby().commanderList = {{.commanderId = 1, .level = 2, .value = 41}};
  hub_->SetLineupTab(3);
  // Moves clear of the add interval, so that the refusal can come from the duplicate alone.
  Advance(1.0f);
  Button2D* add = Child(hub_->commanderCandidateRows[0], BattleHubWindow::kRowAdd);
  Click(add);
  Frame(0.0f);
  EXPECT_EQ(OpenBox(), std::make_pair(std::string("Lobby"), std::string("Twice")));
  EXPECT_EQ(add->GetListenerCount(UiEventKind::Click), 1);
  Exchange();
  EXPECT_EQ(Sent(410004), 0u);
  // A line-up commander still on offer goes at once, with the commander kind.
  CloseBox();
  // The same match by id applies to a removal: commander 1 is on offer under another key, so no
  // question is asked. The command carries the member's key 41 and not the offer's 31.
  Click(Child(hub_->commanderLineupRows[0], BattleHubWindow::kRowRemove));
  Exchange();
  ASSERT_EQ(Sent(410005), 2u);
  EXPECT_EQ(Params(410005), R"({"kind":"commanders","lobby_entry_id":"41"})");
}

// Agreeing to the price comes first and the wallet is checked after it. With 39 for a price of 40
// a second box offers the shop, nothing is sent and stage 1 stays selected; with 40 the command
// goes out.
TEST_F(LobbyPagesTest, APaidEntryAsksItsPriceOffersTheShopWhenShortAndStartsTheBoughtStage) {
  UseTexts({{2297, "Entry"}, {2298, "Pay {0}"}, {574, "Shop"}, {94, "Too little"}});
  // Stage 1 is current; stage 2 offers the paid entry at 40.
  const auto open = [&] {
    ReplyState(R"("head1":1,"head2":-1,"head4":2,"head5":40,"head6":2,"head7":0,
        "lobby_extras":[{"extra1":1,"id":71,"extra3":0},{"extra1":2,"id":72,"extra3":0}])");
    ASSERT_EQ(Lobby().SelectedStage, 1);
    auto* cell = dynamic_cast<ListItem2D*>(hub_->lobbyStageList->GetItem(1));
    ASSERT_NE(cell, nullptr);
    // Cell 1 is stage 2, and part 7 is its paid entry button.
    Click(cell->parts[7]->GetComponent<Button2D>());
    Frame(0.0f);
    EXPECT_EQ(OpenBox(), std::make_pair(std::string("Entry"), std::string("Pay 40")));
    TapFirstButton();
    Frame(0.0f);
  };
  SetWallet(0, 0, 0, 39);
  open();
  EXPECT_EQ(OpenBox(), std::make_pair(std::string("Shop"), std::string("Too little")));
  CloseBox();
  Exchange();
  EXPECT_EQ(Sent(410013), 0u);
  EXPECT_EQ(Lobby().SelectedStage, 1);

  SetWallet(0, 0, 0, 40);
  Script(410013, "{}");
  open();
  Exchange();
  EXPECT_EQ(Sent(410013), 1u);
  EXPECT_EQ(Lobby().SelectedStage, 2) << "the bought stage becomes current";
  // The stage waiting for its entry is cleared once the reply has started it, so a later reply
  // cannot start it again.
  EXPECT_EQ(hub_->pendingEntryStageId, 0);
  // The reply starts the stage's battle.
  EXPECT_EQ(GameFlowController::Instance().GetMode(), GameMode::Lobby);
}

// On tabs 3 and 4 the label counts that tab's own list, and the mark of the other one shows while
// that is short: on tab 3 with 1 of 2 troops the troop mark shows. Tabs 1 and 2 give both counts,
// troops first, as in "1/2 1/1".
TEST_F(LobbyPagesTest, EachTabCountsItsLineupAndRemindsOfTheOtherUnfilledOne) {
  struct Case {
    int32_t tab;
    size_t troops, commanders;
    const char* count;
    bool troopMark, commanderMark;  // on tabs 1 and 2 the marks keep their state (both shown here)
  };
  Lobby().troopPickLimit = 2;
  Lobby().commanderPickLimit = 1;
  for (const Case& c : {Case{3, 1, 0, "0/1", true, false}, Case{3, 2, 0, "0/1", false, false},
                        Case{4, 2, 0, "2/2", false, true}, Case{4, 0, 1, "0/2", false, false},
                        Case{1, 1, 1, "1/2 1/1", true, true}, Case{2, 2, 0, "2/2 0/1", true, true}}) {
    // Packs the case into one number for the failure text: tab 3 with 1 troop and no commander
    // reads 310.
    SCOPED_TRACE(c.tab * 100 + static_cast<int32_t>(c.troops * 10 + c.commanders));
    Lobby().troopList.assign(c.troops, LobbyTroopEntry{.troopTypeId = TroopType{1}, .level = 1, .count = 3, .unitKey = 5});
    Lobby().commanderList.assign(c.commanders, LobbyCommanderEntry{.commanderId = 1, .level = 1, .value = 7});
    // Both marks start shown, so a tab that hides one can be told from a tab that leaves them
    // alone.
    hub_->troopReminderMark->SetVisible(true);
    hub_->commanderReminderMark->SetVisible(true);
    hub_->SetLineupTab(c.tab);
    EXPECT_EQ(hub_->lineupCountLabel->GetText(), c.count);
    EXPECT_EQ(hub_->troopReminderMark->IsVisible(), c.troopMark);
    EXPECT_EQ(hub_->commanderReminderMark->IsVisible(), c.commanderMark);
  }
}

// extra 1 makes the first candidate unavailable, while the second has 0 by default. The row still
// shows and its info button keeps working, so the player can look at what cannot be picked.
TEST_F(LobbyPagesTest, AnUnavailableCandidateTakesNoAddTapButKeepsItsInfo) {
  Lobby().troopPickLimit = 3;
  Lobby().troopPool = {{.unitId = 1, .value1 = 2, .value2 = 5, .value3 = 11, .extra = 1},
                       {.unitId = 2, .value1 = 2, .value2 = 5, .value3 = 12}};
  hub_->SetLineupTab(4);
  const auto& taken = hub_->troopCandidateRows[0];
  Button2D* add = Child(taken, BattleHubWindow::kRowAdd);
  EXPECT_TRUE(taken->IsVisible());
  EXPECT_FALSE(add->IsEnabled());
  EXPECT_EQ(add->GetListenerCount(UiEventKind::Click), 0);
  EXPECT_EQ(Child(taken, BattleHubWindow::kRowInfo)->GetListenerCount(UiEventKind::Click), 1);
  // The button's index is the line-up key, value3 of the offer, and not the row number or the unit
  // id. The handlers find the candidate by it.
  EXPECT_EQ(Child(taken, BattleHubWindow::kRowInfo)->index, 11);
  Button2D* free = Child(hub_->troopCandidateRows[1], BattleHubWindow::kRowAdd);
  EXPECT_TRUE(free->IsEnabled());
  EXPECT_EQ(free->index, 12);
  EXPECT_EQ(free->GetListenerCount(UiEventKind::Click), 1);
  EXPECT_FALSE(hub_->troopCandidateRows[2]->IsVisible()) << "rows past the list stay hidden";
}

}  // namespace
}  // namespace game

// The clan war summary window against the fake game server through the
// real transport: what an opening asks for, the participants page with its
// side toggles and top slots, the page switches and their battle-log
// requests, the battle rows, the detail's replay rule and the replay action,
// and the statistics columns.

#include "game/screens/clanwar/MatchSummaryWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/screens/clanwar/WarScreenFixture_test.h"

#include <string>
#include <vector>

#include "engine/object/Transform.h"
#include "engine/runtime/WallClock.h"
#include "game/models/ClanWarModel.h"
#include "game/models/ClanWarRequests.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"
#include "game/json/JsonCodec.h"
#include "game/models/FriendListService.h"
#include "game/net/messages/clan_war/ClanWarBattleLogRequest.h"
#include "game/net/messages/clan_war/ClanWarMemberStatsRequest.h"
#include "game/net/messages/clan_war/ClanWarReplayRequest.h"
#include "game/net/messages/clan_war/ClanWarSideStatsRequest.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarState.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"

namespace game {
namespace {

// In seconds. SetUp fixes the wall clock at this instant and Battle subtracts ages from it, so
// limits that turn on a single second give the same result on each run.
constexpr int64_t kNow = 1'800'000'000;

// The window reads singletons that outlive a test. Each test therefore starts from one participant
// per side, with no side reports, no battle logs and no request marked as pending, and TearDown
// empties the same state again.
class MatchSummaryWindowTest : public testing::WarScreenTest {
 protected:
  void SetUp() override {
    WarScreenTest::SetUp();
    // The clock takes milliseconds, hence the factor of 1000.
    engine::WallClock::SetFixedUtcMillis(kNow * 1000);
    // Log requests get this list as their reply, so the rows a test checks are the ones it puts in
    // itself through ApplyOwnBattles or ApplyOpponentBattles.
    ScriptReply(ClanWarBattleLogRequest::kCommand, JsonList());
    // The table is indexed by text id, so its size has to stay above the ids written below. The
    // other entries stay empty, and a text the window takes from one of them comes out blank.
    std::vector<std::string> texts(4400);
    texts[MatchSummaryWindow::kAgeText] = "{0} ago";
    texts[MatchSummaryWindow::kLevelText] = "Lv {0}";
    texts[MatchSummaryWindow::kSquadCommanderText] = " (squad)";
    ASSERT_TRUE(::game::testing::LoadTextsForTesting(texts));
    MatchSummaryWindow::RegisterWindow();
    ServerWaitWindow::RegisterWindow();
    ClanWarRequests::Instance().ownSideDetails.reset();
    ClanWarRequests::Instance().opponentSideDetails.reset();
    ClanWarRequests::Instance().ownBattles.reset();
    ClanWarRequests::Instance().opponentBattles.reset();
    // A request still marked as pending from an earlier test would keep the window from sending
    // its own, and the counts of sent commands would be off.
    ClanWarRequests::Instance().ClearPendingFlags();
    attacker_ = Participant<ClanWarOwnParticipant>("a", "Ann");
    defender_ = Participant<ClanWarOpponentParticipant>("d", "Dan");
    ClanWarModel::Instance().ApplyParticipants({attacker_}, {defender_});
  }
  void TearDown() override {
    ClanWarRequests::Instance().ownSideDetails.reset();
    ClanWarRequests::Instance().opponentSideDetails.reset();
    ClanWarRequests::Instance().ownBattles.reset();
    ClanWarRequests::Instance().opponentBattles.reset();
    ClanWarRequests::Instance().statsFirst.reset();
    ClanWarRequests::Instance().statsSecond.reset();
    ClanWarRequests::Instance().ClearPendingFlags();
    ClanWarModel::Instance().participantsBySlot.reset();
    ClanWarModel::Instance().ownBySlot.reset();
    ClanWarModel::Instance().opponentsBySlot.reset();
    ClanWarModel::Instance().participantsByUserId.reset();
    ClanWarModel::Instance().opponentSummary.reset();
    ClanWarModel::Instance().ownParticipant.reset();
    BattleCommandLog::Instance().RequestedBattleId = 0;
    engine::WallClock::Reset();
    // The base fixture is taken down last, mirroring SetUp, where it is set up first.
    WarScreenTest::TearDown();
  }

  // The type parameter picks the side's participant class, while the fields set here are common to
  // both. Ann, with id "a", gets map position 2 and anyone else gets 1.
  template <class P>
  static std::shared_ptr<P> Participant(const std::string& id, const std::string& name) {
    auto p = std::make_shared<P>();
    p->userId = id;
    p->name = name;
    p->mapPosition = id == "a" ? 2 : 1;
    return p;
  }
  // Runs one quarter-second frame after opening, before the test looks at the window. The result
  // can be null, so callers assert on it first.
  MatchSummaryWindow* Open() {
    auto* window = OpenWindow<MatchSummaryWindow>();
    Frame(0.25f);
    return window;
  }
  // Gives null when the cell is no list item, when the index is past its parts, or when the part
  // carries no label. The two helpers below rely on this and don't check the cell themselves.
  static Label2D* PartOf(Element2D* cell, size_t i) {
    auto* item = dynamic_cast<ListItem2D*>(cell);
    return item != nullptr && i < item->parts.size() ? item->parts[i]->GetComponent<Label2D>() : nullptr;
  }
  // A missing label reads "?", which keeps it apart from a label whose text is empty. The
  // commander check in the last test depends on that difference.
  static std::string TextOf(Element2D* cell, size_t i) {
    Label2D* label = PartOf(cell, i);
    return label != nullptr ? label->GetText() : "?";
  }
  // A part that has no label counts as not shown.
  static bool ShownPart(Element2D* cell, size_t i) {
    Label2D* label = PartOf(cell, i);
    return label != nullptr && label->gameObject()->activeSelf();
  }
  // The two sides of a battle row are not among its numbered parts, so the name is found by its
  // path below the row, the panel's name followed by "/Name".
  static std::string PanelName(Element2D* row, std::string_view panel) {
    engine::Transform* name = row->transform()->Find(std::string(panel) + "/Name");
    return name != nullptr ? name->gameObject()->GetComponent<Label2D>()->GetText() : "?";
  }
  // Ann is always the attacker and Dan the other member, whatever the kind. The battle id is 500
  // plus the age, so an age of 100 gives battle 600, the number the replay test looks for. The
  // version is the running client's, so a battle breaks the version rule only where a test changes
  // it.
  ClanWarBattleLogEntry Battle(int64_t age, int32_t kind, bool won, int32_t stars) {
    ClanWarBattleLogEntry e;
    e.battleId = 500 + age;
    e.entryKind = kind;
    e.attackerUserId = "a";
    e.userId = "d";
    e.won = won;
    e.stars = stars;
    e.battleTime = kNow - age;
    e.clientVersion = BattleCommandLog::GetClientVersion();
    return e;
  }
  // Counts the commands the server has received, so a test calls Exchange first to have the
  // window's requests delivered.
  size_t Sent(int32_t command) { return server_->CommandsOf(command).size(); }

  std::shared_ptr<ClanWarOwnParticipant> attacker_;
  std::shared_ptr<ClanWarOpponentParticipant> defender_;
};

TEST_F(MatchSummaryWindowTest, AnOpeningShowsPageZeroAndAsksForBothSidesAndTheStatistics) {
  auto timing = std::make_shared<ClanWarTiming>();
  timing->tier = 3;
  timing->phase2Seconds = 100;
  ClanWarState::Instance().ApplyTiming(timing);
  ClanWarModel::Instance().ApplyParticipants({attacker_}, {defender_});
  MatchSummaryWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Exchange();
  // One member request for each side and a single statistics request that covers both. Page 0
  // shows no battles, so no log is asked for yet.
  EXPECT_EQ(Sent(ClanWarMemberStatsRequest::kCommand), 2u);
  EXPECT_EQ(Sent(ClanWarSideStatsRequest::kCommand), 1u);
  EXPECT_EQ(Sent(ClanWarBattleLogRequest::kCommand), 0u);
  EXPECT_TRUE(w->page0Container->IsVisible());
  EXPECT_FALSE(w->page3Container->IsVisible());
  EXPECT_FALSE(w->battleList->IsVisible());
  EXPECT_TRUE(w->pageToggles[0]->IsOn());
  EXPECT_TRUE(w->ownSideToggle->IsOn());
  // The timing holds one tier, and both sides' labels show it.
  EXPECT_EQ(w->ownWarTier->GetText(), "3");
  EXPECT_EQ(w->opponentWarTier->GetText(), "3");
}

TEST_F(MatchSummaryWindowTest, ThePageShowingStaysAndEachSwitchAsksForItsLogOnceUnlessPending) {
  MatchSummaryWindow* w = Open();
  ASSERT_NE(w, nullptr);
  // Tapping a toggle that is on would by itself turn it off, so the window has to set it back.
  Tap(w->pageToggles[0].Get());
  EXPECT_TRUE(w->pageToggles[0]->IsOn()) << "the page showing keeps its toggle";
  EXPECT_EQ(w->currentPage, 0);

  // Page 1, then 2, then 1 again before the first reply: one request per
  // side, the pending side shows what it has.
  Tap(w->pageToggles[1].Get());
  Tap(w->pageToggles[2].Get());
  Tap(w->pageToggles[1].Get());
  Exchange();
  EXPECT_EQ(Sent(ClanWarBattleLogRequest::kCommand), 2u);
  EXPECT_TRUE(w->battleList->IsVisible());
  EXPECT_FALSE(w->page0Container->IsVisible());
  // Answered, page 2 asks again.
  Tap(w->pageToggles[2].Get());
  // Page 2 already has its reply and still sends a third request. What holds a request back is one
  // still under way, not a log that has already arrived.
  Exchange();
  EXPECT_EQ(Sent(ClanWarBattleLogRequest::kCommand), 3u);

  // A side-1 log arriving while page 3 shows is kept, not drawn.
  Tap(w->pageToggles[3].Get());
  EXPECT_TRUE(w->page3Container->IsVisible());
  ClanWarRequests::Instance().ApplyOwnBattles({Battle(10, 1, true, 2)});
  // The log goes to the model directly, without a tap, so this checks only that its arrival leaves
  // the list alone while page 3 is up.
  EXPECT_EQ(w->battleList->GetItemCount(), 0);
}

// Follows one window through three states: the own side's report, the opposing side before and
// after its report, and the final phase.
TEST_F(MatchSummaryWindowTest, TheParticipantsPageFollowsTheSelectedSidesReport) {
  MatchSummaryWindow* w = Open();
  ASSERT_NE(w, nullptr);
  attacker_->attacksUsed = 2;
  attacker_->lineupValue1 = 4;
  attacker_->lineupValue2 = 9;
  defender_->attacksUsed = 0;
  ClanWarMemberStats own;
  // The list holds the base class, so an own and an opposing participant can stand in one report.
  // Two members give two rows, and the ranking adds none.
  own.members = std::vector<std::shared_ptr<ClanWarParticipant>>{attacker_, defender_};
  // The ranking is optional and has to be created before entries can be added. The opposing report
  // further down creates it and leaves it empty.
  own.ranking.emplace();
  own.ranking->push_back({"a", 30, "", "", ""});
  own.ranking->push_back({"ghost", 20, "", "", ""});  // no participant: no picture, not shown
  // Called with no summaries so that GetOwnSummary has an object to write to on the next line.
  ClanWarModel::Instance().ApplySummaries(nullptr, nullptr);
  ClanWarModel::Instance().GetOwnSummary()->sideValueA = 12;
  // Set before the report is applied, because a top slot is shown only for a ranked member with a
  // picture.
  attacker_->avatar = "pic";
  ClanWarRequests::Instance().ApplySideDetails(&own, true);
  ASSERT_EQ(w->participantList->GetItemCount(), 2);
  Element2D* first = w->participantList->GetItem(0);
  EXPECT_EQ(TextOf(first, 1), "Ann");
  EXPECT_EQ(TextOf(first, 4), "0" + std::string(MatchSummaryWindow::kAttacksSuffix));
  EXPECT_EQ(TextOf(w->participantList->GetItem(1), 4), "2" + std::string(MatchSummaryWindow::kAttacksSuffix));
  EXPECT_EQ(TextOf(first, 8), "4" + std::string(MatchSummaryWindow::kPairSeparator) + "9");
  EXPECT_TRUE(ShownPart(first, 8));
  EXPECT_EQ(w->summaryNumber1->GetText(), "12%");
  EXPECT_TRUE(w->topSlots[0].name->IsVisible());
  EXPECT_EQ(w->topSlots[0].name->GetText(), "Ann");
  // Slots 1 and 2 are hidden for different reasons: the second ranked id belongs to no
  // participant, and there is no third entry at all.
  EXPECT_FALSE(w->topSlots[1].name->IsVisible());
  EXPECT_FALSE(w->topSlots[2].name->IsVisible());

  // The opposing side before its report: emptied; its reply fills it.
  Tap(w->opponentSideToggle.Get());
  EXPECT_FALSE(w->ownSideToggle->IsOn());
  EXPECT_EQ(w->participantList->GetItemCount(), 0);
  ClanWarMemberStats opposing;
  opposing.members = std::vector<std::shared_ptr<ClanWarParticipant>>{defender_};
  opposing.ranking.emplace();
  ClanWarRequests::Instance().ApplySideDetails(&opposing, false);
  ASSERT_EQ(w->participantList->GetItemCount(), 1);
  EXPECT_EQ(TextOf(w->participantList->GetItem(0), 1), "Dan");

  // The final phase hides the pair values.
  auto timing = std::make_shared<ClanWarTiming>();
  // Only the third phase has a length, which makes it the current one.
  timing->phase3Seconds = 100;
  ClanWarState::Instance().ApplyTiming(timing);
  // Draws the rows again under the new phase, since the report itself has not changed.
  w->ShowSideReport();
  EXPECT_FALSE(ShownPart(w->participantList->GetItem(0), 8));
}

TEST_F(MatchSummaryWindowTest, BattleRowsShowStarsAgeAmountsAndSidesByPage) {
  MatchSummaryWindow* w = Open();
  ASSERT_NE(w, nullptr);
  // The three battles cover the row's cases: a won attack exactly one day old, a lost attack one
  // second older, and a defence whose star count of -1 means that no stars are drawn.
  ClanWarBattleLogEntry attack = Battle(86400, 1, true, 2);
  attack.pointsChange = 5;
  attack.resultValue1 = 1200;
  attack.resultValue2 = 0;
  ClanWarBattleLogEntry old = Battle(86401, 1, false, 0);
  ClanWarBattleLogEntry defence = Battle(60, 2, true, -1);
  defence.state = MatchSummaryWindow::kReportedState;
  const std::vector<ClanWarBattleLogEntry> log = {attack, old, defence};

  Tap(w->pageToggles[1].Get());
  ClanWarRequests::Instance().ApplyOwnBattles(log);
  ASSERT_EQ(w->battleList->GetItemCount(), 3);
  Element2D* row = w->battleList->GetItem(0);
  EXPECT_EQ(PanelName(row, MatchSummaryWindow::kLeftPanel), "Ann") << "member A on the left of page 1";
  EXPECT_EQ(PanelName(row, MatchSummaryWindow::kRightPanel), "Dan");
  EXPECT_TRUE(ShownPart(row, 4));
  EXPECT_FALSE(ShownPart(row, 5));
  EXPECT_EQ(TextOf(row, 8), "+5");
  // Amounts carry a sign and thousands separators, and the sign depends on the page: the same 1200
  // reads "+1,200" on page 1 and "-1,200" on page 2. Zero has a text of its own instead of a
  // signed 0.
  EXPECT_EQ(TextOf(row, 13), "+1,200");
  EXPECT_EQ(TextOf(row, 14), std::string(MatchSummaryWindow::kZeroText));
  // The limit of 86400 seconds is inclusive: 86400 still passes and 86401 does not.
  EXPECT_TRUE(ShownPart(row, 19)) << "a day old still shows the marker";
  EXPECT_FALSE(ShownPart(w->battleList->GetItem(1), 19)) << "a second more hides it";
  EXPECT_EQ(TextOf(row, 16), DurationFormatter::Format(86400) + " ago");
  // Parts 21 to 23 are the empty stars and 24 to 26 the full ones, and each position shows one or
  // the other. Two stars hide empty 1 and 2 and show empty 3, then show full 1 and 2 and hide full
  // 3. Zero stars show the three empty ones, and -1 shows none of the six.
  const struct {
    size_t row;
    std::vector<bool> stars;  // empty 1..3, full 1..3
  } stars[] = {{0, {false, false, true, true, true, false}},
               {1, {true, true, true, false, false, false}},
               {2, {false, false, false, false, false, false}}};
  for (const auto& c : stars) {
    std::vector<bool> shown;
    for (size_t i = 21; i <= 26; ++i) shown.push_back(ShownPart(w->battleList->GetItem(static_cast<int32_t>(c.row)), i));
    EXPECT_EQ(shown, c.stars) << "row " << c.row;
  }
  EXPECT_FALSE(ShownPart(w->battleList->GetItem(2), 8)) << "a defence hides the points";

  // The same log goes to the other page, so whatever differs from here on comes from the page and
  // not from the battles.
  Tap(w->pageToggles[2].Get());
  ClanWarRequests::Instance().ApplyOpponentBattles(log);
  // Fetched again because the list has been filled anew since the first row was read.
  row = w->battleList->GetItem(0);
  EXPECT_EQ(PanelName(row, MatchSummaryWindow::kLeftPanel), "Dan") << "member B on the left of page 2";
  EXPECT_EQ(TextOf(row, 13), "-1,200");
  EXPECT_TRUE(ShownPart(row, 20)) << "an attack not reported back on page 2";
}

// The age limit is two days and exclusive: 172799 seconds allows a replay and 172800 does not. The
// third case is young enough and fails on its version alone.
TEST_F(MatchSummaryWindowTest, TheReplayButtonNeedsAYoungBattleOfThisVersion) {
  const struct {
    int64_t age;
    int64_t version;
    bool enabled;
  } cases[] = {{172799, BattleCommandLog::GetClientVersion(), true},
               {172800, BattleCommandLog::GetClientVersion(), false},
               {100, BattleCommandLog::GetClientVersion() + 1, false}};
  MatchSummaryWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Tap(w->pageToggles[1].Get());
  for (const auto& c : cases) {
    ClanWarBattleLogEntry battle = Battle(c.age, 1, true, 1);
    battle.clientVersion = c.version;
    ClanWarRequests::Instance().ApplyOwnBattles({battle});
    // The click event names no row, so the row has to be selected before the event is raised.
    w->battleList->SelectItem(0);
    w->battleList->Raise(UiEventKind::ItemClicked);
    // The detail opens in all three cases. The rule only disables the button in it.
    EXPECT_TRUE(w->detailPanel->IsVisible());
    EXPECT_EQ(w->replayButton->IsEnabled(), c.enabled) << c.age << " v" << c.version;
  }
}

// A lost attack marks 1 from page 2 and 0 from page 1. A won attack and a defence leave the mark
// alone.
TEST_F(MatchSummaryWindowTest, AReplayMarksTheSideAndFetchesMemberBsBattle) {
  const struct {
    int32_t page;
    int32_t kind;
    bool won;
    int32_t mark;
  } cases[] = {{2, 1, false, 1}, {1, 1, false, 0}, {2, 1, true, -1}, {2, 2, false, -1}};
  for (const auto& c : cases) {
    // Names the failing case by its digits: page 2, kind 1, lost gives 210.
    SCOPED_TRACE(c.page * 100 + c.kind * 10 + c.won);
    // The mark starts each case at -1, so an expected -1 means that the replay did not write it.
    SceneRefs::sceneController->replayMark = -1;
    MatchSummaryWindow* w = Open();
    ASSERT_NE(w, nullptr);
    Tap(w->pageToggles[static_cast<size_t>(c.page)].Get());
    ClanWarBattleLogEntry battle = Battle(100, c.kind, c.won, 1);
    if (c.page == 1) {
      ClanWarRequests::Instance().ApplyOwnBattles({battle});
    } else {
      ClanWarRequests::Instance().ApplyOpponentBattles({battle});
    }
    w->battleList->SelectItem(0);
    w->battleList->Raise(UiEventKind::ItemClicked);
    // The server keeps the commands of earlier cases, so only the increase over this count belongs
    // to the current one.
    const size_t before = Sent(ClanWarReplayRequest::kCommand);
    Tap(w->replayButton.Get());
    Exchange();
    EXPECT_EQ(SceneRefs::sceneController->replayMark, c.mark);
    ASSERT_EQ(Sent(ClanWarReplayRequest::kCommand), before + 1);
    const std::string params = Params(ClanWarReplayRequest::kCommand);
    // 600 is the id of a battle aged 100, and "d" is Dan. Ann attacked, but the request has to
    // name the other member.
    EXPECT_NE(params.find("600"), std::string::npos) << params;
    EXPECT_NE(params.find("\"d\""), std::string::npos) << params;
    Frame(0.25f);
    EXPECT_EQ(WindowManager::Instance().Get<MatchSummaryWindow>(), nullptr) << "closed";
    // The wait window and the pending flag left by the replay are cleared so that the next case
    // can open the summary and send its own request.
    if (auto* wait = WindowManager::Instance().Get<ServerWaitWindow>()) wait->Close();
    Frame(0.25f);
    ClanWarRequests::Instance().ClearPendingFlags();
  }
}

TEST_F(MatchSummaryWindowTest, TheStatisticsColumnsShowTheRecordInTheirOrder) {
  ClanModel::Instance().ownClan.name = "Ours";
  ClanWarSideSummary theirs;
  theirs.clanName = "Theirs";
  ClanWarModel::Instance().ApplySummaries(nullptr, &theirs);
  ClanWarModel::Instance().GetOpponentSummary()->clanName = "Theirs";
  MatchSummaryWindow* w = Open();
  ASSERT_NE(w, nullptr);
  // Each value equals its field's place in the record, so the expected list below reads as the
  // display order: fields 8 to 10 come before 4, and 6 comes before 5. Reordering the record's
  // fields changes what this test means.
  ClanWarSideStats own{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  ClanWarSideStats opposing{-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  ClanWarRequests::Instance().ApplyStats(own, opposing);
  std::vector<std::string> shown;
  for (const auto& label : w->ownStats.stats) shown.push_back(label->GetText());
  EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "3", "8", "9", "10", "4", "6", "5", "7", "11", "12"}));
  // A negative number is shown as it is, neither hidden nor raised to zero.
  EXPECT_EQ(w->opponentStats.stats[0]->GetText(), "-1");
  EXPECT_EQ(w->ownStats.name->GetText(), "Ours");
  EXPECT_EQ(w->opponentStats.name->GetText(), "Theirs");
}

// Id 1 stands for the battle's first part and id 2 for the second, in both the troops and the
// commanders, so each expected value can be traced to one map: x3 and Lv.2 to id 1, x4 and Lv.5 to
// id 2.
TEST_F(MatchSummaryWindowTest, TheDetailListsTheSecondPartsAfterTheFirstAndAVisitCopiesTheExtraPart) {
  MatchSummaryWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Tap(w->pageToggles[1].Get());
  ClanWarBattleLogEntry battle = Battle(100, 1, true, 2);
  battle.unitsUsed.insert_or_assign(1, 3);
  battle.unitLevels.insert_or_assign(1, 2);
  battle.countsById.insert_or_assign(2, 4);
  battle.commanderIds = {1};
  battle.squadIds = {2};
  battle.squadLevels.insert_or_assign(2, 5);
  battle.extraValue2 = 1;
  battle.subValue1 = 70;
  battle.subValue2 = 80;
  ClanWarRequests::Instance().ApplyOwnBattles({battle});
  w->battleList->SelectItem(0);
  w->battleList->Raise(UiEventKind::ItemClicked);
  ASSERT_EQ(w->troopList->GetItemCount(), 2);
  Element2D* first = w->troopList->GetItem(0);
  Element2D* second = w->troopList->GetItem(1);
  EXPECT_EQ(TextOf(first, 1), "x3");
  EXPECT_FALSE(ShownPart(first, 2));
  // The level is a child of the cell's icon, which is part 0, and not a part itself, so TextOf
  // can't reach it.
  const auto level = [](Element2D* cell) {
    engine::Transform* icon = dynamic_cast<ListItem2D*>(cell)->parts[0]->transform();
    return icon->Find(std::string(MatchSummaryWindow::kCellLevel))->gameObject()->GetComponent<Label2D>();
  };
  EXPECT_EQ(level(first)->GetText(), "Lv.2");
  EXPECT_EQ(TextOf(second, 1), "x4");
  EXPECT_TRUE(ShownPart(second, 2)) << "a second-part troop shows its mark";
  EXPECT_FALSE(level(second)->gameObject()->activeSelf()) << "and no level";
  ASSERT_EQ(w->commanderList->GetItemCount(), 2);
  EXPECT_EQ(TextOf(w->commanderList->GetItem(0), 2), "") << "a commander without a row has no name";
  // This commander has no name either, so only the squad suffix is left.
  EXPECT_EQ(TextOf(w->commanderList->GetItem(1), 2), " (squad)");
  EXPECT_EQ(level(w->commanderList->GetItem(1))->GetText(), "Lv.5");

  // The visit makes member B the loaded player, with the battle's extra part.
  battle.defender = defender_;
  ClanWarRequests::Instance().ApplyOwnBattles({battle});
  w->battleList->SelectItem(0);
  w->battleList->Raise(UiEventKind::ItemClicked);
  Tap(w->visitButton.Get());
  const PlayerSummary* target = FriendListService::Instance().GetSelectedPlayer();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->userId, "d");
  EXPECT_TRUE(target->inClan);
  // The extra part goes over field by field: extraValue2 to extraNumber1, subValue1 to
  // extraNumber3 and subValue2 to extraNumber4. Three different values make a swap show up.
  EXPECT_EQ(target->extraNumber1, 1);
  EXPECT_EQ(target->extraNumber3, 70);
  EXPECT_EQ(target->extraNumber4, 80);
}

}  // namespace
}  // namespace game

// The clan war participant card against the fake game server through the
// real transport: stepping through a side, the header, the attack buttons by
// phase, the two cards, the attack's confirmation, check and reply, and the
// replay fetch.

#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/screens/clanwar/MatchStatusWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/screens/clanwar/WarScreenFixture_test.h"

#include <string>
#include <vector>

#include "game/models/ClanWarModel.h"
#include "game/base/PlayerProfile.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"
#include "game/json/JsonCodec.h"
#include "game/models/ProgressRecordManager.h"
#include "game/net/messages/clan_war/ClanWarAttackCheckRequest.h"
#include "game/net/messages/clan_war/ClanWarReplayRequest.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/flow/GameFlowController.h"
#include "game/models/FriendListService.h"
#include "game/models/UnitStatsModel.h"
#include "game/scene/MainSceneController.h"

namespace game {
namespace {

// Differs from the clan id 0 that Own gives, so a participant's clan id alone tells which side it
// was built for.
constexpr int32_t kOpponentClan = 77;

// The helpers write straight into the process-wide models, and the card reads them from there when
// it opens. A test therefore sets the timing first, then the war, and only then opens the card: a
// timing without a running phase resets the war model, and a card opened before the war is set
// would cache the records of the war before it.
class MatchStatusWindowTest : public testing::WarScreenTest {
 protected:
  void SetUp() override {
    WarScreenTest::SetUp();
    // The table is indexed by text id. The highest id set here is 4678, so 4700 entries keep every
    // assignment below in range, and the ids not assigned stay empty.
    std::vector<std::string> texts(4700);
    texts[MatchStatusWindow::kAttackTitleText] = "War";
    texts[MatchStatusWindow::kAttackText] = "Attack {name}? {count} left";
    texts[MatchStatusWindow::kAttackRetakeText] = "Again {name}? {count} left";
    texts[MatchStatusWindow::kAttackRefusedText] = "{name} refused";
    texts[MatchStatusWindow::kNoTroopsText] = "No troops";
    ASSERT_TRUE(::game::testing::LoadTextsForTesting(texts));
    MatchStatusWindow::RegisterWindow();
    ServerWaitWindow::RegisterWindow();
    UnitStatsModel::Instance().SetArmySize(10);  // something to fight with
    ClanWarModel::Instance().participantsBySlot.reset();
  }
  // The models are singletons that outlive a test, so what SetWar and the card's actions put there
  // is dropped here. Without this the next test could start with this one's participants,
  // summaries or player entry.
  void TearDown() override {
    ClanWarModel::Instance().ownParticipant.reset();
    ClanWarModel::Instance().ownSummary.reset();
    ClanWarModel::Instance().opponentSummary.reset();
    ClanWarModel::Instance().participantsBySlot.reset();
    ClanWarModel::Instance().ownBySlot.reset();
    ClanWarModel::Instance().opponentsBySlot.reset();
    ClanWarModel::Instance().participantsByUserId.reset();
    // An accepted attack leaves this flag set, and the refused attack's test expects it clear.
    ClanWarModel::Instance().SetNoticePending(false);
    BattleCommandLog::Instance().RequestedBattleId = 0;
    WarScreenTest::TearDown();
  }

  // The name is derived from the id, so "m" reads as "own m" on the card and a wrong participant
  // shows up in a failed comparison.
  static std::shared_ptr<ClanWarOwnParticipant> Own(const std::string& id, int32_t attacksUsed = 0) {
    auto p = std::make_shared<ClanWarOwnParticipant>();
    p->userId = id;
    p->name = "own " + id;
    p->clanId = 0;  // the player's clan (no clan id in these tests)
    p->attacksUsed = attacksUsed;
    return p;
  }
  static std::shared_ptr<ClanWarOpponentParticipant> Opponent(const std::string& id, int32_t level = 5) {
    auto p = std::make_shared<ClanWarOpponentParticipant>();
    p->userId = id;
    p->name = "rival " + id;
    p->clanId = kOpponentClan;
    // The card takes the main building level from the marker number, so the level asked for goes
    // there: Opponent("r", 9) shows "9" in the header.
    p->markerNumber = level;
    return p;
  }
  // The war's participants (positions 1, 2, ... in list order) and the
  // player's own entry among the own ones when it is there.
  void SetWar(std::vector<std::shared_ptr<ClanWarOwnParticipant>> own,
              std::vector<std::shared_ptr<ClanWarOpponentParticipant>> opponents) {
    // One counter runs over both lists, opponents first, so no two participants share a map
    // position: with five opponents and one own member the opponents get 1 to 5 and the member
    // gets 6.
    int32_t position = 0;
    for (auto& p : opponents) p->mapPosition = ++position;
    for (auto& p : own) p->mapPosition = ++position;
    ClanWarModel& model = ClanWarModel::Instance();
    // Cleared before the lists are applied, so a war without the player does not keep the entry of
    // the war set before it. The button cases need this: a player with both attacks used is
    // followed by one who takes no part.
    model.ownParticipant.reset();
    model.ApplyParticipants(own, opponents);
    ClanWarSideSummary ownSide;
    // The four sums differ from one another, so a header that mixed up the sides or the two values
    // would show a wrong number: 10 and 20 for the own side, 3 and 4 for the opponents.
    ownSide.sideValueA = 10;
    ownSide.sideValueB = 20;
    ClanWarSideSummary opponentSide;
    opponentSide.sideValueA = 3;
    opponentSide.sideValueB = 4;
    model.ApplySummaries(&ownSide, &opponentSide);
  }
  // The arguments are the seconds left in each phase, and the first one above zero is the running
  // phase: 100, 50, 50 is the first phase, 0, 50, 50 the battle phase and 0, 0, 50 the last. Three
  // zeros mean that no phase runs.
  static void SetTiming(int32_t p1, int32_t p2, int32_t p3) {
    auto t = std::make_shared<ClanWarTiming>();
    t->phase1Seconds = p1;
    t->phase2Seconds = p2;
    t->phase3Seconds = p3;
    ClanWarState::Instance().ApplyTiming(t);
  }
  // The card opened as the overview opens it on a row tap.
  MatchStatusWindow* OpenCard(const std::shared_ptr<ClanWarParticipant>& p) {
    // The order matters: opening hides the panels and caches the war's records, and
    // ShowParticipant then fills the card from them.
    auto* card = OpenWindow<MatchStatusWindow>();
    if (card == nullptr) return nullptr;
    card->ShowParticipant(p);
    Frame(0.25f);
    return card;
  }
  // The battle phase, the player in the war with no attack used, and the
  // confirmation box of an attack on opponent "r" from its card.
  MessageBoxPopup* AttackBox() {
    auto rival = Opponent("r");
    // 600 seconds is far above kLastAttackSeconds, so a confirmation goes through unless the test
    // shortens the timing while the box is up.
    SetTiming(0, 600, 0);
    SetWar({Own(userId_)}, {rival});
    MatchStatusWindow* card = OpenCard(rival);
    if (card == nullptr) return nullptr;
    Tap(card->opponentLater.attackButton);
    return Box();
  }
  // The card is destroyed on close, so a missing window counts as closed just like one that is no
  // longer open.
  static bool CardOpen() {
    auto* card = WindowManager::Instance().Get<MatchStatusWindow>();
    return card != nullptr && card->IsOpen();
  }
};

// Starts at index 2, "rival 3". Three steps forward give the indexes 3, 4 and 0, and two steps
// back give 4 and 3. The player's own entry never appears among the names, since the steps stay
// within the shown participant's side.
TEST_F(MatchStatusWindowTest, NextAndPreviousWrapAroundTheSide) {
  std::vector<std::shared_ptr<ClanWarOpponentParticipant>> side;
  for (int i = 1; i <= 5; ++i) side.push_back(Opponent(std::to_string(i)));
  SetTiming(100, 0, 0);
  SetWar({Own(userId_)}, side);
  MatchStatusWindow* card = OpenCard(side[2]);
  ASSERT_NE(card, nullptr);
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i) {
    Tap(card->nextButton);
    shown.push_back(card->nameLabel->GetText());
  }
  Tap(card->previousButton);
  shown.push_back(card->nameLabel->GetText());
  Tap(card->previousButton);
  shown.push_back(card->nameLabel->GetText());
  EXPECT_EQ(shown, (std::vector<std::string>{"rival 4", "rival 5", "rival 1", "rival 5", "rival 4"}));
  // The index counts from zero, so "rival 4" is index 3.
  EXPECT_EQ(card->sideIndex, 3);
}

// Opens the card for an opponent and then for an own member, whose levels, attacks and sums all
// differ, so each header figure can be traced to one participant and one summary.
TEST_F(MatchStatusWindowTest, TheHeaderShowsTheSideLevelAttacksLeftAndSums) {
  auto rival = Opponent("r", 9);
  rival->attacksUsed = 1;
  rival->memberValueA = 5;
  rival->memberValueB = 6;
  auto member = Own("m", 2);
  member->markerNumber = 7;
  member->memberValueA = 1;
  SetTiming(100, 0, 0);
  SetWar({Own(userId_), member}, {rival});
  MatchStatusWindow* card = OpenCard(rival);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->opponentLevelLabel->IsVisible());
  EXPECT_FALSE(card->ownLevelLabel->IsVisible());
  EXPECT_EQ(card->opponentLevelLabel->GetText(), "9");
  // Attacks left, not attacks used: 2 per war minus the 1 used. The own member below has used both
  // and shows "0/2".
  EXPECT_EQ(card->attacksLabel->GetText(), "1/2");
  EXPECT_EQ(card->firstPercentLabel->GetText(), "8%") << "5 + the opposing summary's 3";
  // The second sum is built in the same way from the other pair of values: the member's 6 plus the
  // opposing summary's 4.
  EXPECT_EQ(card->secondPercentLabel->GetText(), "10%");

  // Closing destroys the card, so the old pointer is not used again; it is replaced by the one
  // OpenCard returns.
  card->Close();
  Frame(0.25f);
  card = OpenCard(member);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->ownLevelLabel->IsVisible());
  EXPECT_FALSE(card->opponentLevelLabel->IsVisible());
  EXPECT_EQ(card->ownLevelLabel->GetText(), "7");
  EXPECT_EQ(card->attacksLabel->GetText(), "0/2");
  EXPECT_EQ(card->firstPercentLabel->GetText(), "11%") << "1 + the own summary's 10";
  // The own first-phase card: the member's figures beside the clan's.
  EXPECT_TRUE(card->ownFirst.root->IsVisible());
  EXPECT_FALSE(card->opponentFirst.root->IsVisible());
  EXPECT_EQ(card->ownFirst.memberFirst->GetText(), "1%");
  // The clan's figure is the summary's value alone, 20, without the member's share, unlike the
  // sums in the header.
  EXPECT_EQ(card->ownFirst.clanSecond->GetText(), "20%");
}

// An attack needs the battle phase, a player who takes part and fewer than two attacks used. Each
// row of the table changes one of these, and the row with one attack used shows that the limit is
// reached at two.
TEST_F(MatchStatusWindowTest, AttackButtonsFollowThePhaseAndThePlayersAttacks) {
  const struct {
    const char* name;
    int32_t p1, p2, p3;
    bool takesPart;
    int32_t used;
    bool enabled;
  } cases[] = {
      {"first phase", 100, 50, 50, true, 0, false},
      {"battle phase, none used", 0, 50, 50, true, 0, true},
      {"battle phase, one used", 0, 50, 50, true, 1, true},
      {"battle phase, both used", 0, 50, 50, true, 2, false},
      {"battle phase, not taking part", 0, 50, 50, false, 0, false},
      {"last phase", 0, 0, 50, true, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto rival = Opponent("r");
    // Another member is there in each case, so the own side is not empty even when the player
    // takes no part.
    std::vector<std::shared_ptr<ClanWarOwnParticipant>> own = {Own("other")};
    if (c.takesPart) own.push_back(Own(userId_, c.used));
    SetTiming(c.p1, c.p2, c.p3);
    SetWar(own, {rival});
    MatchStatusWindow* card = OpenCard(rival);
    ASSERT_NE(card, nullptr);
    // Both opponent panels carry an attack button and only one panel shows at a time, so the
    // hidden panel's button is checked too: it must already be right when the phase brings its
    // panel up.
    EXPECT_EQ(card->opponentFirst.attackButton->IsEnabled(), c.enabled);
    EXPECT_EQ(card->opponentLater.attackButton->IsEnabled(), c.enabled);
    card->Close();
    Frame(0.25f);
  }
  // With no phase running the buttons keep their last state. (A timing
  // without a running phase resets the war model: the card keeps its own.)
  auto rival = Opponent("r");
  SetTiming(0, 50, 0);
  SetWar({Own(userId_)}, {rival});
  MatchStatusWindow* card = OpenCard(rival);
  ASSERT_NE(card, nullptr);
  SetTiming(0, 0, 0);
  // Opening the same card again hides the panels and looks at the phase anew. With none running
  // nothing sets the buttons, so they stay enabled from the battle phase above.
  card->Open();
  EXPECT_TRUE(card->opponentFirst.attackButton->IsEnabled());
  EXPECT_FALSE(card->opponentFirst.root->IsVisible() || card->opponentLater.root->IsVisible())
      << "no panel without a running phase";
}

// The replay depends on the battle id text and the stars on the count, independently of each
// other. An empty id and "0" both stand for no battle, while "12" can be replayed although it took
// no star. A count of 4, outside 0 to 3, lights no star instead of three.
TEST_F(MatchStatusWindowTest, TheOpponentsLaterCardShowsItsResultAndReplay) {
  const struct {
    const char* battleId;
    int32_t stars;
    std::vector<bool> starsShown;
    bool replay;
  } cases[] = {
      {"4411", 2, {true, true, false}, true},
      {"", 3, {true, true, true}, false},
      {"0", 4, {false, false, false}, false},
      {"12", 0, {false, false, false}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.battleId);
    auto rival = Opponent("r");
    rival->defenceTextA = "taken by Ann";
    rival->defenceValueText = "64";
    rival->defenceTextB = c.battleId;
    rival->starsLost = c.stars;
    rival->opponentValue1 = 333;
    rival->opponentValue4 = 7;
    SetTiming(0, 50, 0);
    SetWar({Own(userId_)}, {rival});
    MatchStatusWindow* card = OpenCard(rival);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->opponentFirst.root->IsVisible());
    EXPECT_TRUE(card->opponentLater.root->IsVisible());
    EXPECT_EQ(card->opponentLater.resultName->GetText(), "taken by Ann");
    EXPECT_EQ(card->opponentLater.resultValue->GetText(), "64%");
    std::vector<bool> shown;
    for (const auto& star : card->opponentLater.resultStars.stars) shown.push_back(star->IsVisible());
    EXPECT_EQ(shown, c.starsShown);
    EXPECT_EQ(card->opponentLater.replayButton->IsEnabled(), c.replay);
    // Without a level gap row the amounts are shown as they came.
    EXPECT_EQ(card->opponentLater.amounts[0]->GetText(), "333");
    EXPECT_EQ(card->opponentLater.amounts[3]->GetText(), "7");
    card->Close();
    Frame(0.25f);
  }
}

// The cap turns 14 into 11 and leaves 11 and 9 as they are. Amounts round up: 50 percent of 333 is
// 166.5 and shows 167, and 1 percent of 1 shows 1 instead of vanishing. Exact results such as 150
// stay, and a zero amount or percentage stays zero.
TEST_F(MatchStatusWindowTest, AttackLevelIsCappedAndAmountsScaleUpInSinglePrecision) {
  const struct {
    int32_t mainLevel;
    int32_t level;
  } levels[] = {{14, 11}, {11, 11}, {9, 9}};
  for (const auto& c : levels) {
    PlayerProfile::Instance().SetValue(MainSceneController::kMainBuildingType, c.mainLevel);
    EXPECT_EQ(MatchStatusWindow::AttackLevel(), c.level) << c.mainLevel;
  }
  const struct {
    int32_t amount, percentage, shown;
  } amounts[] = {{333, 50, 167}, {300, 50, 150}, {1, 1, 1}, {0, 80, 0}, {7, 100, 7}, {100, 0, 0}};
  for (const auto& c : amounts) {
    EXPECT_EQ(MatchStatusWindow::ScaledAmount(c.amount, c.percentage), c.shown) << c.amount << "@" << c.percentage;
  }
}

// Follows a whole attack: tap, box, confirmation, check, accepted reply, battle. Three stars lost
// choose the retake text, and one attack used out of two leaves the "1 left" in the message.
TEST_F(MatchStatusWindowTest, AnAttackIsConfirmedCheckedAndStartsTheWarBattle) {
  auto rival = Opponent("r");
  rival->starsLost = 3;
  SetTiming(0, 600, 0);
  SetWar({Own(userId_, 1)}, {rival});
  MatchStatusWindow* card = OpenCard(rival);
  ASSERT_NE(card, nullptr);
  Tap(card->opponentLater.attackButton);
  MessageBoxPopup* box = Box();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->titleLabel->GetText(), "War");
  EXPECT_EQ(box->messageLabel->GetText(), "Again rival r? 1 left") << "three stars taken, one attack left";
  Frame(0.25f);
  EXPECT_FALSE(CardOpen()) << "the card closes behind the box";

  // The reply is scripted before the tap that sends the check, so it is ready when the request
  // arrives. Result "1" accepts the attack; the refusal test scripts "2".
  ScriptReply(ClanWarAttackCheckRequest::kCommand, JsonCodec::Deserialize(R"({"result":"1"})"));
  Tap(box->firstButton);
  EXPECT_TRUE(WaitShown());
  // Between confirmation and reply the notice flag is up and the target is the selected player. A
  // refusal has to undo both.
  EXPECT_TRUE(ClanWarModel::Instance().noticePending);
  ASSERT_NE(FriendListService::Instance().GetSelectedPlayer(), nullptr);
  EXPECT_EQ(FriendListService::Instance().GetSelectedPlayer()->clanId, kOpponentClan);
  // Up to the battle's start: its loading then runs on.
  Advance(0.5f);
  ASSERT_TRUE(PumpUntil([] { return GameFlowController::Instance().GetMode() == GameMode::ClanWar; }));
  ASSERT_EQ(server_->CommandsOf(ClanWarAttackCheckRequest::kCommand).size(), 1u);
  // The check names its target by user id; the quotes keep a stray letter r elsewhere in the
  // parameters from matching.
  EXPECT_NE(Params(ClanWarAttackCheckRequest::kCommand).find("\"r\""), std::string::npos);
  EXPECT_FALSE(WaitShown());
}

TEST_F(MatchStatusWindowTest, ARefusedAttackNamesTheTargetAndForgetsIt) {
  // The overview behind the card: the attack's start hides its status hint.
  MatchResultWindow::RegisterWindow();
  MatchResultWindow* overview = WindowManager::Instance().GetOrCreate<MatchResultWindow>();
  ASSERT_TRUE(overview != nullptr && overview->statusHint);
  // Shown by hand, so that the check after the tap proves it was the confirmation that hid it.
  overview->statusHint->SetVisible(true);
  MessageBoxPopup* box = AttackBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->messageLabel->GetText(), "Attack rival r? 2 left");
  ScriptReply(ClanWarAttackCheckRequest::kCommand, JsonCodec::Deserialize(R"({"result":"2"})"));
  Tap(box->firstButton);
  // Checked before Exchange brings the reply: the hint goes when the attack is confirmed, whatever
  // the server answers.
  EXPECT_FALSE(overview->statusHint->IsVisible());
  Exchange();
  box = Box();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->messageLabel->GetText(), "rival r refused");
  // The confirmation had made the target the selected player, as the accepted attack's test shows.
  // A refusal clears it again along with the notice flag, and no battle mode is entered.
  EXPECT_EQ(FriendListService::Instance().GetSelectedPlayer(), nullptr);
  EXPECT_FALSE(ClanWarModel::Instance().noticePending);
  EXPECT_EQ(GameFlowController::Instance().GetMode(), GameMode::None);
}

TEST_F(MatchStatusWindowTest, AConfirmationLateInTheBattlePhaseSendsNothing) {
  MessageBoxPopup* box = AttackBox();
  ASSERT_NE(box, nullptr);
  // The time runs down while the box is open: 5 seconds are under the limit of 6, so the
  // confirmation is dropped with no request, no selected player and no wait window. The time is
  // thus judged at the confirmation, not only when the box opens.
  SetTiming(0, 5, 0);
  Tap(box->firstButton);
  Exchange();
  EXPECT_TRUE(server_->CommandsOf(ClanWarAttackCheckRequest::kCommand).empty());
  EXPECT_EQ(FriendListService::Instance().GetSelectedPlayer(), nullptr);
  EXPECT_FALSE(WaitShown());
}

TEST_F(MatchStatusWindowTest, WithoutTroopsTheAttackOnlyTellsThePlayer) {
  // Undoes the army that SetUp gives, which otherwise lets an attack reach its confirmation box.
  UnitStatsModel::Instance().SetArmySize(0);
  // No commander or squad member fights for the player either.
  ProgressRecordManager::Instance().Reset();
  auto rival = Opponent("r");
  SetTiming(0, 600, 0);
  SetWar({Own(userId_)}, {rival});
  MatchStatusWindow* card = OpenCard(rival);
  ASSERT_NE(card, nullptr);
  Tap(card->opponentLater.attackButton);
  // The player gets a passing notice instead of a box, and the card stays open since no attack has
  // begun.
  EXPECT_EQ(TakeNotice(), "No troops");
  EXPECT_TRUE(CardOpen());
  EXPECT_EQ(Box(), nullptr);
}

TEST_F(MatchStatusWindowTest, TheOwnReplayFetchesTheMembersBattle) {
  auto member = Own("m");
  member->defenceTextA = "9001";
  // An own participant's battle id is in defenceTextA. For an opponent that field holds the
  // result's name and the id is in defenceTextB, so the two cards read different fields for their
  // replay.
  member->attack1TextA = "rival x";
  member->attack1ValueA = 2;
  member->attack1ValueB = 55;
  SetTiming(0, 600, 0);
  SetWar({Own(userId_), member}, {Opponent("r")});
  MatchStatusWindow* card = OpenCard(member);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->ownLater.root->IsVisible());
  EXPECT_EQ(card->ownLater.firstAttack.name->GetText(), "rival x");
  EXPECT_EQ(card->ownLater.firstAttack.value->GetText(), "55%");
  ASSERT_TRUE(card->ownLater.replayButton->IsEnabled());
  Tap(card->ownLater.replayButton);
  Exchange();
  ASSERT_EQ(server_->CommandsOf(ClanWarReplayRequest::kCommand).size(), 1u);
  const std::string params = Params(ClanWarReplayRequest::kCommand);
  // The request carries both the battle id and the id of the member shown on the card, not that of
  // the player who asks.
  EXPECT_NE(params.find("9001"), std::string::npos) << params;
  EXPECT_NE(params.find("\"m\""), std::string::npos) << params;
  Frame(0.25f);
  EXPECT_FALSE(CardOpen());
}

}  // namespace
}  // namespace game

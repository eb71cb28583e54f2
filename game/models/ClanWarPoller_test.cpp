// The clan war poll's reply spread over the war model and state: phase
// times, scores, the battle notice, the achievement and the membership.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarModel.h"
#include "game/models/ClanWarPoller.h"
#include "game/models/ClanWarState.h"
#include "game/core/ClientSession.h"
#include "game/net/messages/clan_war/ClanWarStatusRequest.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"

namespace game {
namespace {

// Puts the shared singletons into one known war before each test: "me" and "mate" on the player's
// side (clan 7) against "foe" (clan 8), with the feature switched off. The notice texts are short
// templates, so an expected string shows which text was chosen and which name went into which
// placeholder.
class ClanWarPollerTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    std::vector<std::string> texts(kTextCount);
    texts[4617] = "{0} held by {1}";
    texts[4618] = "{0} beat {1}";
    texts[4619] = "you by {0}";
    texts[4517] = "#4517";
    texts[4712] = "#4712";
    const std::string folder(LocalizedStringTable::kResourceFolder);
    WriteResource(folder + "lang_en.bytes", ::game::testing::EncodeStringTable(texts));
    ClientSession::ReloadContent();
    engine::Resources::UnloadUnusedAssets();  // the fixture's table was read already
    LocalizedStringTable::Instance().SetLanguageIndex(0);
    ASSERT_TRUE(LocalizedStringTable::Instance().LoadLanguage());
    AccountSession::Instance().SetUserId("me");
    ClanModel::Instance().SetClanId(7);
    ClanWarModel::Instance().ApplyParticipants({Own("me"), Own("mate")}, {Opponent("foe")});
    State().Reset();
    // Set by hand because ClanWarState::Reset leaves the feature switch as it was.
    State().featureOn = false;
  }
  void TearDown() override {
    ClanWarModel& m = ClanWarModel::Instance();
    // The singletons are shared between tests, so the participants and both summaries are dropped
    // explicitly. The base fixture is set up first and torn down last, around all of this.
    m.ApplyParticipants({}, {});
    m.Reset();
    m.ownSummary.reset();
    m.opponentSummary.reset();
    State().Reset();
    State().featureOn = false;
    ClientSession::Restart();
    ApiTest::TearDown();
  }
  static ClanWarState& State() { return ClanWarState::Instance(); }
  static ClanWarPoller& Poller() { return ClanWarPoller::Instance(); }
  static std::shared_ptr<ClanWarOwnParticipant> Own(const std::string& id) {
    auto p = std::make_shared<ClanWarOwnParticipant>();
    p->userId = id;
    p->name = "N" + id;
    p->clanId = 7;
    p->mapPosition = id == "me" ? 2 : 4;
    return p;
  }
  static std::shared_ptr<ClanWarOpponentParticipant> Opponent(const std::string& id) {
    auto p = std::make_shared<ClanWarOpponentParticipant>();
    p->userId = id;
    p->name = "N" + id;
    p->clanId = 8;
    p->mapPosition = 1;
    return p;
  }
  // Counts only the status commands among those recorded since the last net().Reset(), so other
  // traffic cannot disturb the expected number.
  static size_t StatusRequests() {
    size_t n = 0;
    for (const auto& m : net().commands()) n += m->command == ClanWarStatusRequest::kCommand ? 1 : 0;
    return n;
  }
};

// Each case feeds three phase times to the poller, with or without a timing in place. Three times
// of -1 send one status request either way, while 0/0/-5 sends none. A negative third time shows
// as -1000. A third time of 500 leaves a known length of 600 alone, but with no length known (0)
// the 40 itself becomes the length.
TEST_F(ClanWarPollerTest, PhaseTimesGoIntoTheTimingAndThreeNegativeOnesAskForANewOne) {
  struct Case {
    bool timingKnown;
    int32_t a, b, c;
    size_t statusRequests;
    int32_t phase3Shown;
    int32_t lengthKnown = 0;  // the last phase's length the timing gave
  };
  const Case cases[] = {
      {false, -1, -1, -1, 1, 0},  {true, -1, -1, -1, 1, -1000}, {true, 0, 0, -5, 0, -1000},
      {true, 0, 0, 500, 0, 600, 600}, {true, 0, 0, 40, 0, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.timingKnown << " " << c.a << "/" << c.b << "/" << c.c);
    // The request count and the timing both start empty for each case; otherwise an earlier case's
    // request or timing would carry over.
    net().Reset();
    State().Reset();
    if (c.timingKnown) {
      auto t = std::make_shared<ClanWarTiming>();
      // Any value but 1 would make ApplyTiming reset the war model and raise the last-phase flag.
      t->participating = 1;
      t->phase3Shown = c.lengthKnown;
      State().ApplyTiming(t);
    }
    Poller().ApplyPhaseTimes(c.a, c.b, c.c);
    EXPECT_EQ(StatusRequests(), c.statusRequests);
    if (c.timingKnown) {
      ASSERT_NE(State().GetTiming(), nullptr);
      EXPECT_EQ(State().GetTiming()->phase3Seconds, c.c);
      EXPECT_EQ(State().GetTiming()->phase3Shown, c.phase3Shown);
    }
  }
  // Reads what the last case, 0/0/40, left behind: ApplyTiming passes over the two zero phases and
  // takes the third.
  EXPECT_EQ(State().phaseSeconds, 40) << "the re-applied timing runs the third phase";
}

// Only the first notice of a list counts. Each list ends with a second, valid battle of "me"
// against "foe", so the empty results for "ghost" and "" also prove that the poller does not move
// on to the next entry.
TEST_F(ClanWarPollerTest, TheBattleNoticeNamesBothSidesByWhoDefended) {
  struct Case {
    std::string attacker, defender;
    std::string text;
  };
  // The placeholders change roles with the text: "held by" takes the defender as {0} and the
  // attacker as {1}, "beat" takes them the other way round, and the player's own defence names the
  // attacker alone.
  const Case cases[] = {
      {"foe", "me", "you by Nfoe"},        // the player defended
      {"foe", "mate", "Nmate held by Nfoe"},  // a member of the player's clan
      {"me", "foe", "Nme beat Nfoe"},         // anyone else
      {"ghost", "me", ""},
      {"", "me", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Poller().ApplyBattleNotice(std::vector<ClanWarAttackNotice>{{c.attacker, c.defender}, {"me", "foe"}}),
              c.text)
        << c.attacker << " on " << c.defender;
  }
  // An empty list and an absent one both give an empty text.
  EXPECT_EQ(Poller().ApplyBattleNotice(std::vector<ClanWarAttackNotice>{}), "");
  EXPECT_EQ(Poller().ApplyBattleNotice(std::nullopt), "");
}

TEST_F(ClanWarPollerTest, ScoresAndSideValuesOverwriteOnlyWithPositiveValues) {
  ClanWarModel& m = ClanWarModel::Instance();
  m.ownSummary = std::make_shared<ClanWarSideSummary>();
  m.ownSummary->stars = 3;
  m.ownSummary->sideValueA = 1;
  m.ownSummary->sideValueB = 2;
  m.opponentSummary = std::make_shared<ClanWarSideSummary>();
  m.opponentSummary->stars = 4;
  // The 0 leaves the player's side at 3 stars, while the 12 replaces the opponent's 4.
  Poller().ApplyScores(0, 12);
  EXPECT_EQ(m.ownSummary->stars, 3);
  EXPECT_EQ(m.opponentSummary->stars, 12);

  ClanWarOwnProgress own;
  // Only sideValueB is given, so sideValueA must keep its 1 while sideValueB goes from 2 to 9.
  own.sideValueB = 9;
  // "ghost" is no participant; its row must be passed over without disturbing the update for
  // "mate".
  own.members = {{"mate", 5, 6}, {"ghost", 1, 1}};
  Poller().ApplySideUpdates(own, std::nullopt);
  EXPECT_EQ(m.ownSummary->sideValueA, 1);
  EXPECT_EQ(m.ownSummary->sideValueB, 9);
  EXPECT_EQ(m.FindParticipant("mate")->memberValueA, 5);
  EXPECT_EQ(m.FindParticipant("mate")->memberValueB, 6);

  // The participants' points are summed again after their updates.
  ClanWarOwnUpdate update;
  update.userId = "mate";
  update.attacksUsed = 2;
  Poller().ApplyParticipantUpdates(std::vector<ClanWarOwnUpdate>{update}, std::nullopt);
  // "mate" brings 2 used attacks and "me" none, so the side's sum is 2. The opponent's sum stays 0
  // with no update given for that side.
  EXPECT_EQ(m.ownSummary->attacksUsed, 2);
  EXPECT_EQ(m.opponentSummary->attacksUsed, 0);
}

TEST_F(ClanWarPollerTest, AnAchievementCountReportsOneEvent) {
  EXPECT_FALSE(Poller().ApplyAchievementCount(0).has_value());
  EXPECT_FALSE(Poller().ApplyAchievementCount(-1).has_value());
  // A count of 5 still makes a single event with amount 1, not one of amount 5; 0 and -1 make
  // none.
  const auto event = Poller().ApplyAchievementCount(5);
  ASSERT_TRUE(event.has_value());
  EXPECT_EQ(event->type, 25);
  EXPECT_EQ(event->kind, 0);
  EXPECT_EQ(event->amount, 1);
}

TEST_F(ClanWarPollerTest, LeavingTheWarShowsABoxOnlyWhileTheFeatureWasOn) {
  Poller().ApplyMembership(-1);
  EXPECT_FALSE(State().IsFeatureOn());
  EXPECT_TRUE(boxes().empty());

  // Written directly, since ApplyFeatureState(1) would also notify the listeners and, with clan 7
  // set, request the status.
  State().featureOn = true;
  Poller().ApplyMembership(0);
  EXPECT_TRUE(State().IsFeatureOn());
  // The war screens' steps of leaving: the overview's is recorded.
  const ClanWarPoller::ScreenSteps given = ClanWarPoller::screenSteps;
  // The steps are static and outlive this test, so the given set is saved above and put back
  // below. The recording step refers to a local counter and must not stay registered after the
  // test returns.
  ClanWarPoller::screenSteps = {};
  int overviewLeft = 0;
  ClanWarPoller::screenSteps.leaveOverview = [&overviewLeft] { ++overviewLeft; };
  ClanWarModel::Instance().SetNoticePending(true);
  Poller().ApplyMembership(-1);
  EXPECT_FALSE(State().IsFeatureOn());
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, "#4517");
  EXPECT_EQ(boxes()[0].text, "#4712");
  // The flag serves as a marker: it is still up while the box merely shows, and falls only once
  // the button is clicked.
  EXPECT_TRUE(ClanWarModel::Instance().noticePending);
  ASSERT_NE(PopupManager::Instance().GetMessageBox(), nullptr);
  PopupManager::Instance().GetMessageBox()->singleButton->Raise(UiEventKind::Click);
  ClanWarPoller::screenSteps = given;
  EXPECT_FALSE(ClanWarModel::Instance().noticePending) << "its button leaves the war screens";
  EXPECT_EQ(overviewLeft, 1) << "the war overview is told to drop its pending action";
}

}  // namespace
}  // namespace game

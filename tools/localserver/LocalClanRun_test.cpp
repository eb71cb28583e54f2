// The clan screens end to end: the client boots through the real transport
// against the local server in this process, on the packed demo content, and
// its steps are touches through the engine's input driver. The HUD's war
// button opens the launcher, whose clan tile opens the clan window. A player
// without a clan founds one and leaves it as its last member, searches,
// joins an open clan, applies to one of join mode 2, or accepts an
// invitation; a leader takes an applicant in; a member of the demo's open
// clan donates a unit from the board's squad row, pays a member's resource
// request, claims a reached achievement from the HUD, and opens the clan's
// event (460001) and claims its reward (460002). After each step the
// client's models are held against the server's state.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/models/ClanModel.h"
#include "game/core/LocalizedStringTable.h"
#include "game/json/JsonCodec.h"
#include "game/models/BuffModel.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/clan/ClanResourceRequestWindow.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/launcher/BattleModeLauncherWindow.h"
#include "game/screens/profile/AchievementWindow.h"
#include "game/screens/clan/MetaEventWindow.h"
#include "game/platform/AchievementService.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "tools/localserver/LocalRunFixture_test.h"
#include "game/models/UnitStatsModel.h"
#include "tools/localserver/LocalClan.h"
#include "tools/localserver/LocalTraining.h"
#include "tools/localserver/LocalServer.h"

namespace localserver {
namespace {

// The first account the run's server hands out.
constexpr const char* kPlayer = "u1";

// What the server holds of the player's clan before the boot.
enum class ClanStart {
  Member,               // a member of the demo's open clan, 101
  None,                 // in no clan
  LeaderWithApplicant,  // the leader of a clan of its own that holds an application
  Invited,              // in no clan, with Greyfang's invitation to clan 101
};

// The clan list's row of the clan named `name`, or null.
game::Element2D* ClanRowNamed(game::ClanWindow* clan, const std::string& name) {
  const std::vector<game::ClanInfo>& clans = game::ClanModel::Instance().clanList;
  for (int32_t i = 0; clan->clanList && i < clan->clanList->GetItemCount() && i < static_cast<int32_t>(clans.size()); ++i) {
    if (clans[static_cast<size_t>(i)].name == name) return clan->clanList->GetItem(i);
  }
  return nullptr;
}

// The clan runs: the clan window's steps, and the client's clan held
// against the server's.
template <ClanStart Start>
class ClanRun : public LocalRunPart {
 protected:
  void PrepareServer() override {
    switch (Start) {
      case ClanStart::Member:
        local_->clansForSetup().Join(game::JsonCodec::Deserialize(R"({"clan_id":"101"})"), kPlayer);
        break;
      case ClanStart::None:
        break;
      case ClanStart::LeaderWithApplicant: {
        LocalClan& clans = local_->clansForSetup();
        clans.Found(game::JsonCodec::Deserialize(R"({"name":"Night Owls","emblem":"2","join_mode":"2"})"), kPlayer);
        clanId_ = clans.ClanOf(kPlayer);
        clans.Apply(
            game::JsonCodec::Deserialize(R"({"clan_id":")" + std::to_string(clanId_) + R"(","nickname":"Bramble"})"),
            "clan-applicant-2");
        break;
      }
      case ClanStart::Invited:
        local_->clansForSetup().Invite(game::JsonCodec::Deserialize(R"({"clan_id":"101","user_id":"u1"})"),
                                       "clan-101-a");
        break;
    }
  }
  void FinishRun() override {
    // A clan request still out (the join cooldown a leave asks for) is
    // answered here, not carried into the next test's session.
    StepUntil([] {
      const game::ClanModel& model = game::ClanModel::Instance();
      return !model.waitingForReply && !model.joinCooldownRequested;
    }, 200, kFrame);
  }

  // The HUD's war button opens the launcher, whose clan tile opens the clan
  // window; it settles on the page of the player's membership.
  game::ClanWindow* OpenClanWindow() {
    TouchElement(game::MainHudWindow::GetOpen()->clanWarButton.Get());
    game::BattleModeLauncherWindow* launcher = nullptr;
    if (!StepUntil([&] { return (launcher = game::BattleModeLauncherWindow::GetOpen()) != nullptr; }, 400, kFrame)) {
      ADD_FAILURE() << "no launcher: " << OpenWindows() << "; the touch went to " << lastPressed_;
      return nullptr;
    }
    StepFor(1.6f, kFrame);  // the tiles take touches again
    TouchElement(launcher->clanWarButton1.Get());
    game::ClanWindow* clan = nullptr;
    const int32_t page = local_->clans().ClanOf(kPlayer) > 0 ? game::ClanWindow::kClanPage : game::ClanWindow::kLandingPage;
    if (!StepUntil([&] {
          clan = game::WindowManager::Instance().Get<game::ClanWindow>();
          // The tabs take no touch while the join cooldown is being asked.
          const game::ClanModel& model = game::ClanModel::Instance();
          return clan != nullptr && clan->IsOpen() && clan->GetPage() == page && !model.waitingForReply &&
                 !model.joinCooldownRequested;
        }, 400, kFrame)) {
      const game::ClanModel& model = game::ClanModel::Instance();
      ADD_FAILURE() << "no clan window on page " << page << " (page " << (clan != nullptr ? clan->GetPage() : -1)
                    << ", waiting " << model.waitingForReply << ", cooldown asked " << model.joinCooldownRequested
                    << "): " << OpenWindows() << "; the touch went to " << lastPressed_;
      return nullptr;
    }
    return clan;
  }
  // Steps until the clan model's request is answered and its callback ran.
  ::testing::AssertionResult Answered() {
    if (StepUntil([] { return !game::ClanModel::Instance().waitingForReply; }, 400, kFrame)) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the clan request was not answered: " << OpenWindows();
  }
  // The message box or notice on screen: its text, then its only (or
  // first) button touched, or the notice tapped.
  std::string AnswerBox() {
    game::MessageBoxPopup* box = nullptr;
    game::NoticePopup* notice = nullptr;
    if (!StepUntil([&] {
          box = game::PopupManager::Instance().GetMessageBox();
          if (box != nullptr && box->IsOpen()) return true;
          box = nullptr;
          for (game::Screen2DHandler* h : game::Screen2DHandler::GetOpenList()) {
            if ((notice = dynamic_cast<game::NoticePopup*>(h)) != nullptr && notice->activeLabel() != nullptr) return true;
          }
          notice = nullptr;
          return false;
        }, 100, kFrame)) {
      return "(no box)";
    }
    if (notice != nullptr) {
      const std::string text = notice->activeLabel()->GetText();
      TouchElement(notice->activeLabel());
      return text;
    }
    const std::string text = box->message().value_or("");
    game::Button2D* single = box->singleButton.Get();
    TouchElement(single != nullptr && single->gameObject()->activeInHierarchy() ? single : box->firstButton.Get());
    return text;
  }
  // A row's touch area lies right of and below its corner: touched in its middle.
  void TouchRow(game::InteractiveElement2D* row) {
    ASSERT_NE(row, nullptr);
    TouchAt(game::VeskerUI::Find()->interfaceCamera->WorldToScreenPoint(row->transform()->TransformPoint(
        {row->hitRect.x + row->hitRect.width * 0.5f, -row->hitRect.y - row->hitRect.height * 0.5f, 0.0f})));
  }
  static const std::string& Text(int32_t id) { return game::LocalizedStringTable::Instance().GetText(id); }
  // The server's clan of that id.
  std::optional<LocalClan::Clan> ServerClan(int32_t id) const {
    for (const LocalClan::Clan& clan : local_->clans().clans()) {
      if (clan.id == id) return clan;
    }
    return std::nullopt;
  }
  // The client's own clan matches the server's: id, name, members and ranks.
  void ExpectSameClan(int32_t id) {
    const std::optional<LocalClan::Clan> server = ServerClan(id);
    ASSERT_TRUE(server.has_value()) << "no clan " << id << " on the server";
    const game::ClanModel& model = game::ClanModel::Instance();
    EXPECT_EQ(model.GetClanId(), id);
    EXPECT_EQ(model.ownClan.name, server->name);
    ASSERT_EQ(model.ownClan.CountMembers(), static_cast<int32_t>(server->members.size()));
    for (const LocalClan::Member& m : server->members) {
      const game::ClanMember* member = model.ownClan.members.find(m.userId);
      ASSERT_NE(member, nullptr) << m.userId;
      EXPECT_EQ(member->rank, m.rank) << m.userId;
    }
  }

  // The clan tab's second button opens the search page; the search by touch.
  // The page's own search (the empty field's) runs first; the list then
  // holds the `count` clans the typed text finds.
  game::InteractiveElement2D* Search(game::ClanWindow* clan, const std::string& text, const std::string& name,
                                     int32_t count) {
    TouchElement(clan->tabSlots[1].Get());
    EXPECT_EQ(clan->GetPage(), game::ClanWindow::kSearchPage) << "the touch went to " << lastPressed_;
    EXPECT_TRUE(Answered());
    const size_t searches = Sent(220004);
    clan->searchField->SetText(text);
    TouchElement(clan->searchButton.Get());
    EXPECT_TRUE(Answered());
    EXPECT_EQ(Sent(220004), searches + 1) << "the touch went to " << lastPressed_;
    EXPECT_TRUE(StepUntil([&] { return clan->clanList->GetItemCount() == count; }, 100, kFrame))
        << clan->clanList->GetItemCount() << " rows";
    return dynamic_cast<game::InteractiveElement2D*>(ClanRowNamed(clan, name));
  }

  // The clan the player leads (LeaderWithApplicant).
  int32_t clanId_ = 0;
};

using ClanRunTest = LocalRunFixture<ClanRun<ClanStart::Member>>;
using NoClanRunTest = LocalRunFixture<ClanRun<ClanStart::None>>;

TEST_F(ClanRunTest, TheHudOpensTheClansEventAndItsRewardIsClaimedOnce) {
  ASSERT_TRUE(BootToHome());
  ASSERT_EQ(game::ClanModel::Instance().GetClanId(), 101) << "the player's clan came with the boot";

  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  TouchElement(hud->metaEventButton.Get());
  game::MetaEventWindow* event = nullptr;
  ASSERT_TRUE(StepUntil([&] {
    event = game::WindowManager::Instance().Get<game::MetaEventWindow>();
    return event != nullptr && event->IsOpen();
  }, 400, kFrame)) << OpenWindows() << "; the touch went to " << lastPressed_;
  EXPECT_EQ(Sent(460001), 1u);

  // The demo event: 600 points are level 4 (450 to 700), in its claim phase.
  EXPECT_TRUE(event->rankingPage->IsVisible());
  EXPECT_FALSE(event->taskTab->IsEnabled()) << "the tasks are closed in the claim phase";
  EXPECT_EQ(event->pointsLabel->GetText(), "600/700");
  EXPECT_FLOAT_EQ(event->levelBar->GetValue(), 0.6f);
  // The clan's three members by score: Greyfang, the player, Ashpaw.
  ASSERT_EQ(event->ranking.size(), 3u);
  EXPECT_EQ(event->ranking[1].userId, kPlayer);
  EXPECT_EQ(event->rankingList->GetItemCount(), 3);
  ASSERT_TRUE(event->levelIconButton->IsEnabled()) << "a score at level 4 claims";

  TouchElement(event->levelIconButton.Get());
  ASSERT_TRUE(StepUntil([&] { return !event->IsOpen(); }, 400, kFrame)) << OpenWindows();
  EXPECT_EQ(Sent(460002), 1u);
  EXPECT_TRUE(local_->metaEvent().state().claimed);
  EXPECT_TRUE(game::BuffModel::Instance().eventRewardClaimed);
  ASSERT_TRUE(StepUntil([&] { return Sent(340004) > 0; }, 400, kFrame));
  EXPECT_EQ(game::JsonCodec::Serialize(local_->core().CommandsOf(340004)[0].params).find("4604") != std::string::npos,
            true);
}

TEST_F(NoClanRunTest, TheEventButtonOffersTheClanWindowToAPlayerWithoutAClan) {
  ASSERT_TRUE(BootToHome());
  ASSERT_EQ(game::ClanModel::Instance().GetClanId(), 0);
  TouchElement(game::MainHudWindow::GetOpen()->metaEventButton.Get());
  game::MessageBoxPopup* box = nullptr;
  ASSERT_TRUE(StepUntil([&] {
    box = game::PopupManager::Instance().GetMessageBox();
    return box != nullptr && box->IsOpen();
  }, 400, kFrame)) << OpenWindows();
  EXPECT_EQ(box->message().value_or(""), game::LocalizedStringTable::Instance().GetText(3632));
  auto* event = game::WindowManager::Instance().Get<game::MetaEventWindow>();
  EXPECT_TRUE(event == nullptr || !event->IsOpen());
  TouchElement(box->singleButton.Get());
  game::ClanWindow* clan = nullptr;
  ASSERT_TRUE(StepUntil([&] {
    clan = game::WindowManager::Instance().Get<game::ClanWindow>();
    return clan != nullptr && clan->IsOpen();
  }, 400, kFrame)) << OpenWindows() << "; the touch went to " << lastPressed_;
  // The page follows the own clan's reply: none, so the landing page.
  EXPECT_TRUE(StepUntil([&] { return clan->GetPage() == game::ClanWindow::kLandingPage; }, 400, kFrame))
      << "page " << clan->GetPage();
}

TEST_F(NoClanRunTest, APlayerFoundsAClanAsItsLeaderAndLeavesItAsItsLastMember) {
  ASSERT_TRUE(BootToHome());
  game::ClanWindow* clan = OpenClanWindow();
  ASSERT_NE(clan, nullptr);

  TouchElement(clan->landingButton.Get());
  ASSERT_EQ(clan->GetPage(), game::ClanWindow::kCreatePage) << "the touch went to " << lastPressed_;
  // What the keyboard leaves in the name field.
  clan->nameField->SetText("Night Owls");
  TouchElement(clan->submitButton.Get());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Sent(220001), 1u) << "the touch went to " << lastPressed_;
  ASSERT_TRUE(StepUntil([&] { return clan->GetPage() == game::ClanWindow::kClanPage; }, 200, kFrame))
      << "page " << clan->GetPage();
  const int32_t id = local_->clans().ClanOf(kPlayer);
  ASSERT_GT(id, 0);
  ASSERT_NO_FATAL_FAILURE(ExpectSameClan(id));
  EXPECT_EQ(game::ClanModel::Instance().ownMember.rank, game::ClanWindow::kLeaderRank);
  EXPECT_EQ(ServerClan(id)->members.front().rank, LocalClan::kLeader);
  EXPECT_NE(AnswerBox().find("Night Owls"), std::string::npos) << "the founding's notice";

  // The founder's record carries the leave permission once the own clan is
  // loaded again: a later opening, well past the own clan's 10 s freshness.
  TouchElement(clan->closeButton.Get());
  ASSERT_TRUE(StepUntil([&] { return !clan->IsOpen(); }, 100, kFrame)) << "the touch went to " << lastPressed_;
  StepFor(20.0f);
  clan = OpenClanWindow();
  ASSERT_NE(clan, nullptr);
  EXPECT_TRUE(game::ClanModel::Instance().ownMember.GetStatusFlag(5));

  // The last member's leave closes the clan on the server.
  TouchElement(clan->leaveButton.Get());
  EXPECT_EQ(AnswerBox(), Text(141)) << "the touch went to " << lastPressed_;
  ASSERT_TRUE(StepUntil([&] { return clan->GetPage() == game::ClanWindow::kLandingPage; }, 400, kFrame))
      << "page " << clan->GetPage() << "; 220016 x" << Sent(220016);
  EXPECT_EQ(Sent(220016), 1u);
  EXPECT_EQ(local_->clans().ClanOf(kPlayer), 0);
  EXPECT_FALSE(ServerClan(id).has_value());
  EXPECT_FALSE(game::ClanModel::Instance().IsInClan());
}

using SearchRunTest = NoClanRunTest;

TEST_F(SearchRunTest, APlayerFindsAnOpenClanAndJoinsItAtOnce) {
  ASSERT_TRUE(BootToHome());
  game::ClanWindow* clan = OpenClanWindow();
  ASSERT_NE(clan, nullptr);
  // An empty search lists every clan.
  game::InteractiveElement2D* row = Search(clan, "", "Iron Wolves", static_cast<int32_t>(local_->clans().clans().size()));
  TouchRow(row);
  ASSERT_TRUE(clan->joinPanel->IsVisible()) << "the touch went to " << lastPressed_;
  TouchElement(clan->joinButton.Get());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Sent(220005), 1u) << "the touch went to " << lastPressed_;
  EXPECT_EQ(local_->clans().ClanOf(kPlayer), 101);
  // The welcome's button reloads the clan and shows its page.
  EXPECT_EQ(AnswerBox(), Text(131));
  ASSERT_TRUE(StepUntil([&] {
    return clan->GetPage() == game::ClanWindow::kClanPage && !game::ClanModel::Instance().waitingForReply;
  }, 400, kFrame)) << "page " << clan->GetPage();
  ASSERT_NO_FATAL_FAILURE(ExpectSameClan(101));
  EXPECT_EQ(game::ClanModel::Instance().ownMember.rank, 3);
  EXPECT_EQ(clan->memberList->GetItemCount(), 3);
}

TEST_F(SearchRunTest, AnApplicationToAClanOfJoinModeTwoIsHeldByTheServer) {
  ASSERT_TRUE(BootToHome());
  game::ClanWindow* clan = OpenClanWindow();
  ASSERT_NE(clan, nullptr);
  TouchRow(Search(clan, "Hawks", "Stone Hawks", 1));
  ASSERT_TRUE(clan->joinPanel->IsVisible()) << "the touch went to " << lastPressed_;
  EXPECT_EQ(clan->joinPromptLabel->GetText(), Text(58)) << "the panel offers the application";
  TouchElement(clan->joinButton.Get());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Sent(220007), 1u) << "the touch went to " << lastPressed_;
  EXPECT_EQ(Sent(220005), 0u);
  EXPECT_EQ(AnswerBox(), Text(1232));
  EXPECT_FALSE(clan->joinPanel->IsVisible());
  // Held, not joined.
  EXPECT_EQ(local_->clans().ClanOf(kPlayer), 0);
  const std::optional<LocalClan::Clan> hawks = ServerClan(102);
  ASSERT_TRUE(hawks.has_value());
  ASSERT_FALSE(hawks->applicants.empty());
  EXPECT_EQ(hawks->applicants.back().userId, kPlayer);
  EXPECT_FALSE(game::ClanModel::Instance().IsInClan());
  EXPECT_EQ(clan->GetPage(), game::ClanWindow::kSearchPage);
}

// The server's record of a member of clan 101.
LocalClan::Member ServerMember(const LocalServer& local, const std::string& userId) {
  for (const LocalClan::Clan& clan : local.clans().clans()) {
    for (const LocalClan::Member& m : clan.members) {
      if (m.userId == userId) return m;
    }
  }
  return {};
}

int32_t ArmyCount(LocalServer& local, int32_t type) {
  for (const auto& [t, n] : local.training().Army()) {
    if (t == type) return n;
  }
  return 0;
}

TEST_F(ClanRunTest, AUnitDonatedToAMembersSquadLeavesTheArmyFillsTheSquadAndRewardsTheDonor) {
  constexpr const char* kAshpaw = "clan-101-b";  // a squad of 10 places, empty
  constexpr int32_t kRifleman = 1;               // one place each
  ASSERT_TRUE(BootToHome());
  game::ClanWindow* clan = OpenClanWindow();
  ASSERT_NE(clan, nullptr);

  // The board (tab 5) lists the members' squads and requests; a squad row's
  // button opens the donation page on that member's squad.
  ASSERT_TRUE(StepUntil([] { return game::ClanModel::Instance().memberSquadsReady; }, 200, kFrame));
  TouchElement(clan->tabSlots[4].Get());
  ASSERT_EQ(clan->GetPage(), game::ClanWindow::kSquadBoardPage) << "the touch went to " << lastPressed_;
  ASSERT_TRUE(StepUntil([&] { return clan->squadBoardList->GetItemCount() == 3; }, 200, kFrame))
      << clan->squadBoardList->GetItemCount() << " rows: two squads and Greyfang's request";
  game::Button2D* open = game::ClanWindow::CellPart<game::Button2D>(clan->squadBoardList->GetItem(1),
                                                                     game::ClanWindow::kBoardButton);
  ASSERT_NE(open, nullptr);
  TouchElement(open);
  ASSERT_TRUE(StepUntil([&] { return clan->GetPage() == game::ClanWindow::kDonationPage; }, 200, kFrame))
      << "page " << clan->GetPage() << "; the touch went to " << lastPressed_;
  game::ClanModel& model = game::ClanModel::Instance();
  ASSERT_EQ(model.donationTarget.ownerUserId, kAshpaw);
  EXPECT_EQ(clan->unitFillLabel->GetText(), "0/10");

  // The own row's first slot offers the riflemen.
  ASSERT_EQ(clan->SlotUnitType(0), game::TroopTypeOf(kRifleman));
  const int32_t riflemen = game::UnitStatsModel::Instance().GetUnitCount(game::TroopTypeOf(kRifleman));
  ASSERT_EQ(riflemen, ArmyCount(*local_, kRifleman));
  const int32_t experience = model.ownClan.experience;
  TouchElement(clan->unitSlots[0].Get());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Sent(220019), 1u) << "the touch went to " << lastPressed_;
  EXPECT_EQ(game::UnitStatsModel::Instance().GetUnitCount(game::TroopTypeOf(kRifleman)), riflemen - 1);
  EXPECT_EQ(ArmyCount(*local_, kRifleman), riflemen - 1) << "the donated unit left the server's army too";
  EXPECT_EQ(ServerMember(*local_, kAshpaw).squadSpace, 1);
  EXPECT_EQ(model.donationTarget.unitSpaceUsed, 1);
  EXPECT_EQ(clan->unitFillLabel->GetText(), "1/10");
  EXPECT_EQ(clan->ownSlots[0].count->GetText(), std::to_string(riflemen - 1));
  EXPECT_EQ(model.ownClan.experience, experience + LocalClan::kUnitGain);
  EXPECT_EQ(ServerClan(101)->experience, experience + LocalClan::kUnitGain);
  EXPECT_EQ(AnswerBox(), Text(game::ClanWindow::kRewardText) + "/" + std::to_string(LocalClan::kUnitGain))
      << "the reward notice";

  // Leaving the page by the close button ends the donation session once.
  TouchElement(clan->closeButton.Get());
  ASSERT_TRUE(StepUntil([&] { return !clan->IsOpen() && Sent(220025) > 0; }, 200, kFrame))
      << "the touch went to " << lastPressed_;
  StepFor(0.5f, kFrame);
  EXPECT_EQ(Sent(220025), 1u);
}

TEST_F(ClanRunTest, AMembersResourceRequestIsPaidWithTheClansBonusFromTheBoard) {
  constexpr const char* kGreyfang = "clan-101-a";  // asks 500 of resource 1
  ASSERT_TRUE(BootToHome());
  game::ClanWindow* clan = OpenClanWindow();
  ASSERT_NE(clan, nullptr);
  ASSERT_TRUE(StepUntil([] { return game::ClanModel::Instance().memberSquadsReady; }, 200, kFrame));
  TouchElement(clan->tabSlots[4].Get());
  ASSERT_TRUE(StepUntil([&] { return clan->squadBoardList->GetItemCount() == 3; }, 200, kFrame));

  // The request row (after the two squads) asks for the member's requests
  // (220029), whose reply opens the request window on that member's.
  const size_t asked = Sent(220029);
  TouchElement(game::ClanWindow::CellPart<game::Button2D>(clan->squadBoardList->GetItem(2), game::ClanWindow::kBoardButton));
  game::ClanResourceRequestWindow* requests = nullptr;
  ASSERT_TRUE(StepUntil([&] {
    requests = game::WindowManager::Instance().Get<game::ClanResourceRequestWindow>();
    return requests != nullptr && requests->IsOpen();
  }, 200, kFrame)) << OpenWindows() << "; the touch went to " << lastPressed_;
  EXPECT_EQ(Sent(220029), asked + 1);
  EXPECT_EQ(requests->entryKey, kGreyfang);
  EXPECT_EQ(requests->totalLabel->GetText(), "550") << "500 and the clan's 10 %";

  const int64_t before = local_->wallet()[0];
  ASSERT_EQ(game::MainSceneController::GetWallet().GetResource1(), before);
  ASSERT_GE(before, 550);
  TouchElement(requests->payButton.Get());
  ASSERT_TRUE(StepUntil([&] { return Sent(220030) > 0 && local_->wallet()[0] == before - 550; }, 200, kFrame))
      << "the touch went to " << lastPressed_;
  EXPECT_FALSE(requests->IsOpen());
  // The client takes the wallet the reply carries.
  EXPECT_TRUE(StepUntil([&] { return game::MainSceneController::GetWallet().GetResource1() == before - 550; }, 200, kFrame))
      << game::MainSceneController::GetWallet().GetResource1();
  EXPECT_EQ(ServerMember(*local_, kGreyfang).requestKind, 0) << "the request is paid";
}

TEST_F(ClanRunTest, AReachedAchievementIsClaimedOnceFromTheHudsAchievementWindow) {
  constexpr int32_t kWarrior = 2;  // reached in the demo, 25 premium
  ASSERT_TRUE(BootToHome());
  TouchElement(game::MainHudWindow::GetOpen()->achievementButton.Get());
  game::AchievementWindow* window = nullptr;
  ASSERT_TRUE(StepUntil([&] {
    window = game::WindowManager::Instance().Get<game::AchievementWindow>();
    return window != nullptr && window->IsOpen() && window->achievementList->GetItemCount() > 0 &&
           !game::PopupManager::Instance().IsWaitIndicatorShown();
  }, 400, kFrame)) << OpenWindows() << "; the touch went to " << lastPressed_;
  // The claimable one comes first.
  ASSERT_EQ(window->shownIds.front(), kWarrior);
  game::Button2D* claim = game::ClanWindow::CellPart<game::Button2D>(window->achievementList->GetItem(0),
                                                                      game::AchievementWindow::kClaimButton);
  ASSERT_TRUE(claim != nullptr && claim->IsVisible());

  const int64_t premium = local_->wallet()[3];
  ASSERT_EQ(game::MainSceneController::GetWallet().GetPremium(), premium);
  TouchElement(claim);
  ASSERT_TRUE(StepUntil([&] { return local_->wallet()[3] == premium + 25; }, 200, kFrame))
      << "the touch went to " << lastPressed_;
  EXPECT_TRUE(StepUntil([&] { return game::MainSceneController::GetWallet().GetPremium() == premium + 25; }, 200, kFrame));
  EXPECT_EQ(local_->achievements().records()[1].state, LocalAchievements::kClaimed);
  const game::AchievementProgress* record = game::AchievementService::Instance().GetRecords().find(kWarrior);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->state, game::AchievementState::Claimed);
  EXPECT_EQ(window->pointsLabel->GetText(), "25");
}

// The player leads a clan of its own that holds an application.
using LeaderRunTest = LocalRunFixture<ClanRun<ClanStart::LeaderWithApplicant>>;

TEST_F(LeaderRunTest, TheLeaderTakesAnApplicantInFromTheJoinRequestsPage) {
  ASSERT_TRUE(BootToHome());
  game::ClanWindow* clan = OpenClanWindow();
  ASSERT_NE(clan, nullptr);
  game::ClanModel& model = game::ClanModel::Instance();
  // The join requests (220006) come with the opening; the window's step takes their ready mark.
  ASSERT_TRUE(StepUntil([&] { return model.GetApplicantCount() == 1; }, 200, kFrame)) << "220006 x" << Sent(220006);

  // The leader's second tab is the join requests page.
  TouchElement(clan->tabSlots[1].Get());
  ASSERT_EQ(clan->GetPage(), game::ClanWindow::kJoinRequestsPage) << "the touch went to " << lastPressed_;
  ASSERT_EQ(clan->joinRequestList->GetItemCount(), 1);
  TouchRow(dynamic_cast<game::InteractiveElement2D*>(clan->joinRequestList->GetItem(0)));
  ASSERT_TRUE(clan->joinRequestPanel->IsVisible()) << "the touch went to " << lastPressed_;
  TouchElement(clan->joinRequestAcceptButton.Get());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Sent(220008), 1u) << "the touch went to " << lastPressed_;
  EXPECT_EQ(AnswerBox(), Text(124));
  ASSERT_TRUE(StepUntil([&] { return model.ownClan.CountMembers() == 2 && !model.waitingForReply; }, 400, kFrame));
  ASSERT_NO_FATAL_FAILURE(ExpectSameClan(clanId_));
  EXPECT_EQ(model.GetApplicantCount(), 0);
  EXPECT_TRUE(ServerClan(clanId_)->applicants.empty());
  EXPECT_EQ(clan->joinRequestList->GetItemCount(), 0);
}

// The player, in no clan, holds Greyfang's invitation to clan 101.
using InvitedRunTest = LocalRunFixture<ClanRun<ClanStart::Invited>>;

TEST_F(InvitedRunTest, AnInvitedPlayerAcceptsTheInvitationFromTheInvitationsPage) {
  ASSERT_TRUE(BootToHome());
  game::ClanWindow* clan = OpenClanWindow();
  ASSERT_NE(clan, nullptr);
  ASSERT_EQ(local_->clans().invitations().size(), 1u);

  // The third tab asks for the invitations (220022) and lists them.
  TouchElement(clan->tabSlots[2].Get());
  ASSERT_EQ(clan->GetPage(), game::ClanWindow::kInvitationsPage) << "the touch went to " << lastPressed_;
  ASSERT_TRUE(StepUntil([&] { return clan->invitationList->GetItemCount() == 1; }, 200, kFrame))
      << "220022 x" << Sent(220022);
  TouchRow(dynamic_cast<game::InteractiveElement2D*>(clan->invitationList->GetItem(0)));
  ASSERT_TRUE(clan->invitationPanel->IsVisible()) << "the touch went to " << lastPressed_;
  TouchElement(clan->invitationAcceptButton.Get());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Sent(220023), 1u) << "the touch went to " << lastPressed_;
  EXPECT_EQ(local_->clans().ClanOf(kPlayer), 101);
  EXPECT_TRUE(local_->clans().invitations().empty());
  EXPECT_EQ(AnswerBox(), Text(128));
  ASSERT_TRUE(StepUntil([&] {
    return clan->GetPage() == game::ClanWindow::kClanPage && !game::ClanModel::Instance().waitingForReply;
  }, 400, kFrame)) << "page " << clan->GetPage();
  ASSERT_NO_FATAL_FAILURE(ExpectSameClan(101));
}

}  // namespace
}  // namespace localserver

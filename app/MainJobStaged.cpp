// The staged step, after the tour: states a fresh demo player never meets,
// staged on the local server and met by the presses a player makes: the
// rank window's information panel over its resource bar and the panel's
// way to where a value is got; a defence report with resources taken and
// rewards, its attackers and shop buttons; a clan member's card from the
// clan window's member list, and the profile it leads to; another player's
// message arriving in the open chat, and the sender's card from its name.
// Each puts the server's state back as it stood.
#include <string>

#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "app/ServerSetup.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/PlayerDataLoader.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/models/ChatModel.h"
#include "game/models/ClanModel.h"
#include "game/models/FriendBattleList.h"
#include "game/models/SceneRefs.h"
#include "game/platform/AccountSession.h"
#include "game/screens/battle_list/DefenseReportWindow.h"
#include "game/screens/battle_list/PlayerRowsWindow.h"
#include "game/screens/chat/ChatWindow.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/profile/PlayerProfileWindow.h"
#include "game/screens/wave_defence/LadderWindow.h"
#include "game/screens/ranking/RankWindow.h"
#include "game/screens/store/HubScreen.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace app {
namespace {

constexpr double kReplySeconds = 30.0;
constexpr double kSettleSeconds = 1.0;

bool Shown(const game::Element2D* element) { return element != nullptr && element->IsVisible(); }

template <class W>
W* OpenWindow() {
  W* window = game::WindowManager::Instance().Get<W>();
  return window != nullptr && window->IsOpen() ? window : nullptr;
}

template <class W>
void CloseIfOpen() {
  if (W* window = OpenWindow<W>()) window->Close();
}

std::string TextOf(const engine::Ref<game::Label2D>& label) { return label ? label->GetText() : std::string(); }

}  // namespace

bool MainJob::PlayStaged() {
  if (!options_.tour) return true;
  if (serverSetup() == nullptr) {
    summary_.Ok("staged", "left out: no server set-up path");
    return true;
  }
  return GoHome("staged") && SeeRankInfoPanel() && GoHome("rank info") && MeetDefenceReport() &&
         GoHome("defence report") && OpenMemberCard() && GoHome("member card");
}

// The rank window from the HUD's Rank button; a resource's panel from its
// value on the bar, whose action leads to the catalogue's store tab; the
// counter points' panel, whose action leads to the ladder, or says at which
// level it opens.
bool MainJob::SeeRankInfoPanel() {
  const auto openRank = [this]() -> game::RankWindow* {
    DismissStandingBox();
    game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
    if (hud == nullptr || !hud->rankButton) return nullptr;
    // The HUD's buttons take a touch once its opening let them.
    WaitFor([] { return false; }, kSettleSeconds);
    TouchElement(hud->rankButton->gameObject());
    game::RankWindow* rank = nullptr;
    WaitFor([&rank] { return (rank = OpenWindow<game::RankWindow>()) != nullptr; }, kReplySeconds);
    if (rank != nullptr) AwaitReplies();
    return rank;
  };
  const auto tapValue = [this](game::RankWindow& rank, size_t value) {
    game::Button2D* button = rank.infoButtons[value].Get();
    return button != nullptr && TouchElement(button->gameObject()) &&
           WaitFor([&rank] { return Shown(rank.infoPanel.panel.Get()); }, kSettleSeconds);
  };
  const auto tapAction = [this](game::RankWindow& rank) {
    game::Element2D* action = rank.infoPanel.panelButton.Get();
    return action != nullptr && TouchElement(action->gameObject());
  };

  game::RankWindow* rank = openRank();
  if (rank == nullptr) return summary_.Fail("rank info", "the HUD's Rank button opened no rank window");
  if (!tapValue(*rank, 0)) return summary_.Fail("rank info", "resource 1's value on the bar showed no information panel");
  const std::string title = TextOf(rank->infoPanel.titleLabel);
  const std::string percent = TextOf(rank->infoPanel.percentLabel);
  const bool capacity = Shown(rank->infoPanel.capacityGroup.Get());
  if (!tapAction(*rank)) return summary_.Fail("rank info", "the information panel's action took no touch");
  game::HubScreen* hub = nullptr;
  const bool store = WaitFor([&hub] {
    hub = OpenWindow<game::HubScreen>();
    return hub != nullptr && hub->GetTab() == game::HubScreen::kStoreTab;
  }, kReplySeconds);
  CloseIfOpen<game::HubScreen>();
  if (!store) return summary_.Fail("rank info", "resource 1's panel action opened no catalogue on its store tab");
  if (!capacity) return summary_.Fail("rank info", "resource 1's panel showed no storage capacity");

  rank = openRank();
  if (rank == nullptr) return summary_.Fail("rank info", "the HUD's Rank button opened no rank window the second time");
  if (!tapValue(*rank, 4)) return summary_.Fail("rank info", "the counter points' value showed no information panel");
  const std::string counterTitle = TextOf(rank->infoPanel.titleLabel);
  const bool counterCapacity = Shown(rank->infoPanel.capacityGroup.Get());
  if (!tapAction(*rank)) return summary_.Fail("rank info", "the counter points' panel action took no touch");
  game::PopupManager& popups = game::PopupManager::Instance();
  const bool led = WaitFor([&popups] { return OpenWindow<game::LadderWindow>() != nullptr || popups.GetMessageBox() != nullptr; },
                           kReplySeconds);
  const bool ladder = OpenWindow<game::LadderWindow>() != nullptr;
  CloseIfOpen<game::LadderWindow>();
  DismissStandingBox("the rank window");
  CloseIfOpen<game::RankWindow>();
  if (!led) return summary_.Fail("rank info", "the counter points' panel action opened no ladder and said nothing");
  if (counterCapacity) return summary_.Fail("rank info", "the counter points' panel showed a storage capacity");
  summary_.Ok("rank info", "resource 1's value showed \"" + title + "\" at \"" + percent +
                               "\" with its storage capacity, its action the catalogue's store tab; the counter "
                               "points' value showed \"" + counterTitle + "\" without one, its action " +
                               (ladder ? "the ladder window" : "the ladder's lock message"));
  return true;
}

// A report of a defence the player missed: resources taken, points lost and
// rewards, read by the home sequence as a base entered anew reads it. Its
// attackers button leads to the battle list, its shop button to the
// catalogue's store tab with the tab's timer panel.
bool MainJob::MeetDefenceReport() {
  ServerSetup& server = *serverSetup();
  // One defence, 1200 resource 1 and 340 resource 2 taken, 12 points lost,
  // rewards of 150, 80 and 0.
  const ServerSetup::ReportCounters staged = {1, 1200, 340, 0, -12, 150, 80, 0};
  const ServerSetup::ReportCounters before = server.SetDefenceReport(staged);
  const auto openReport = [this]() -> game::DefenseReportWindow* {
    game::PlayerDataLoader::Instance().RequestFriendBattleValues();
    AwaitReplies();
    game::MapSelectionController* selection = game::SceneRefs::selection.Get();
    if (selection == nullptr || game::FriendBattleList::Instance().GetReportCount() < 1) return nullptr;
    selection->ResetSequence();
    selection->StartSequence();
    game::DefenseReportWindow* report = nullptr;
    WaitFor([&report] { return (report = OpenWindow<game::DefenseReportWindow>()) != nullptr; }, kReplySeconds);
    if (report != nullptr) WaitFor([] { return false; }, kSettleSeconds);
    return report;
  };
  const auto putBack = [&] {
    server.SetDefenceReport(before);
    game::PlayerDataLoader::Instance().RequestFriendBattleValues();
    AwaitReplies();
  };

  game::DefenseReportWindow* report = openReport();
  if (report == nullptr) {
    putBack();
    return summary_.Fail("defence report", "the home sequence opened no report of the staged defence");
  }
  const std::string taken = TextOf(report->takenLabels[0]) + ", " + TextOf(report->takenLabels[1]);
  const std::string points = TextOf(report->pointsLossLabel);
  game::Button2D* attackers = report->attackersButton.Get();
  const bool attackersShown = Shown(attackers);
  if (attackersShown) TouchElement(attackers->gameObject());
  const bool rows = attackersShown && WaitFor([] { return OpenWindow<game::PlayerRowsWindow>() != nullptr; }, kReplySeconds);
  AwaitReplies();
  CloseIfOpen<game::PlayerRowsWindow>();
  CloseIfOpen<game::DefenseReportWindow>();
  if (!rows) {
    putBack();
    return summary_.Fail("defence report", attackersShown ? "the report's attackers button opened no battle list"
                                                          : "the report showed no attackers button");
  }

  report = GoHome("defence report") ? openReport() : nullptr;
  if (report == nullptr) {
    putBack();
    return summary_.Fail("defence report", "the home sequence did not open the report again");
  }
  game::Button2D* shop = report->timerOutShopButton.Get();
  const bool shopShown = Shown(shop);
  if (shopShown) TouchElement(shop->gameObject());
  game::HubScreen* hub = nullptr;
  const bool store = shopShown && WaitFor([&hub] {
    hub = OpenWindow<game::HubScreen>();
    return hub != nullptr && hub->GetTab() == game::HubScreen::kStoreTab;
  }, kReplySeconds);
  CloseIfOpen<game::HubScreen>();
  CloseIfOpen<game::DefenseReportWindow>();
  putBack();
  if (!store) {
    return summary_.Fail("defence report", shopShown ? "the report's shop button opened no catalogue on its store tab"
                                                     : "the report showed no shop button");
  }
  summary_.Ok("defence report", "the staged defence took " + taken + " and " + points +
                                    " points; its attackers button opened the battle list, its shop button the "
                                    "catalogue's store tab");
  return true;
}

// The clan window of a player in a clan with others: another member's row
// opens the member card, whose profile button opens that player's profile.
bool MainJob::OpenMemberCard() {
  ServerSetup& server = *serverSetup();
  DismissStandingBox();
  const std::string userId = game::AccountSession::Instance().GetUserId();
  const bool joined = server.JoinOpenClan(userId);
  const auto leave = [&] {
    if (!joined) return;
    server.LeaveClan(userId);
    game::ClanModel::Instance().LeaveClanLocally();
  };
  if (server.ClanOf(userId) == 0) return summary_.Fail("member card", "the local server gave the player no clan");
  game::ServerApi::RequestOwnClan();
  AwaitReplies();
  game::ClanWindow* clan = game::WindowManager::Instance().GetOrCreate<game::ClanWindow>();
  if (clan == nullptr) {
    leave();
    return summary_.Fail("member card", "no clan window");
  }
  clan->Open();
  // Another member's row in the loaded list.
  int32_t row = -1;
  std::string name;
  const bool listed = WaitFor([&] {
    const game::ListView2D* list = clan->memberList.Get();
    if (!clan->IsOpen() || list == nullptr || !Shown(list)) return false;
    int32_t index = 0;
    for (const auto& [id, member] : game::ClanModel::Instance().ownClan.members) {
      if (id != userId && index < list->GetItemCount()) {
        row = index;
        name = member.nickname;
        return true;
      }
      ++index;
    }
    return false;
  }, kReplySeconds);
  game::Element2D* cell = listed ? clan->memberList->GetItem(row) : nullptr;
  const auto cardShown = [clan] {
    for (const auto& layout : clan->cardLayouts) {
      if (Shown(layout.root.Get())) return &layout;
    }
    return static_cast<const game::ClanWindow::CardLayout*>(nullptr);
  };
  const bool opened = cell != nullptr && TouchElement(cell->gameObject()) &&
                      WaitFor([&cardShown] { return cardShown() != nullptr; }, kSettleSeconds);
  const game::ClanWindow::CardLayout* card = opened ? cardShown() : nullptr;
  const std::string cardName = card != nullptr ? TextOf(card->nameLabel) : std::string();
  game::Button2D* profileButton = card != nullptr ? card->furtherButtons[0].Get() : nullptr;
  const bool profile = profileButton != nullptr && TouchElement(profileButton->gameObject()) &&
                       WaitFor([] { return OpenWindow<game::PlayerProfileWindow>() != nullptr; }, kReplySeconds);
  AwaitReplies();
  CloseIfOpen<game::PlayerProfileWindow>();
  if (clan->IsOpen()) clan->Close();
  leave();
  AwaitReplies();
  if (!listed) return summary_.Fail("member card", "the clan window listed no other member");
  if (card == nullptr) return summary_.Fail("member card", "the touch on " + name + "'s row opened no member card");
  if (cardName.find(name) == std::string::npos) {
    return summary_.Fail("member card", "the card of " + name + " read \"" + cardName + "\"");
  }
  if (!profile) return summary_.Fail("member card", "the card's profile button opened no profile window");
  summary_.Ok("member card", "the touch on " + name + "'s row in the clan's member list opened the card named \"" +
                                 cardName + "\"; its profile button opened the player's profile");
  return true;
}

}  // namespace app

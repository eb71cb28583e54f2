// The HUD's entries step, after the entries: the battle list opened from
// the HUD with rows on both of its tabs from the local server, a row's
// touch showing its army panel and its challenge posted; the link offer's
// linked mark checking the offer again; the HUD's countdown opening the
// special purchase it counts down to; and a clan leader with a war search
// out handing the lead over in the open clan window, which then offers the
// former leader the war's opt-out again; then a leader's war search
// refused while the launcher shows it out.
#include <string>

#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "app/LocalServerSetupKeys.h"
#include "app/MainJobTourStage.h"
#include "app/ServerSetup.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/ClanModel.h"
#include "game/platform/AccountSession.h"
#include "game/models/PlayerData.h"
#include "game/screens/clan/ClanWindow.h"
#include "engine/object/GameObject.h"
#include "game/models/FriendBattleList.h"
#include "game/screens/battle_list/PlayerRowsWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/store/HubScreen.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace app {
namespace {

constexpr double kReplySeconds = 30.0;
constexpr double kSettleSeconds = 1.0;

bool Shown(const game::Element2D* element) { return element != nullptr && element->IsVisible(); }

}  // namespace

bool MainJob::PlayHudEntries() {
  if (!options_.tour) return true;
  // The row's attack goes last: the base it leaves is the battle's, and the
  // home it comes back to is rebuilt, HUD and all.
  return GoHome("hud entries") && UseBattleListRow() && GoHome("battle list") && RefreshLinkOfferByTap() &&
         OpenSpecialPurchaseFromCountdown() && SeeBattleCounter() && HandOverTheLead() && MeetRefusedWarSearch() &&
         AttackFromBattleListRow();
}

// The HUD's battle counter: the wave-defence mode's charges, or with none
// left the time to the next, as its slow step last drew them.
bool MainJob::SeeBattleCounter() {
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  if (hud == nullptr) return summary_.Fail("battle counter", "no HUD");
  const auto drawn = [hud] { return Shown(hud->battleCounterLabel.Get()) || Shown(hud->battleTimerLabel.Get()); };
  if (!WaitFor(drawn, kReplySeconds)) {
    return summary_.Fail("battle counter", "the HUD's slow step showed neither the charges nor the time to the next");
  }
  const bool charges = Shown(hud->battleCounterLabel.Get());
  const game::Label2D* label = charges ? hud->battleCounterLabel.Get() : hud->battleTimerLabel.Get();
  summary_.Ok("battle counter", std::string("the HUD shows ") +
                                    (charges ? "the wave-defence mode's charges \"" : "the time to its next charge \"") +
                                    label->GetText() + "\"");
  return true;
}

bool MainJob::HandOverTheLead() {
  ServerSetup* server = serverSetup();
  if (server == nullptr) {
    summary_.Ok("former leader", "left out: no server set-up path");
    return true;
  }
  DismissStandingBox();
  const std::string userId = game::AccountSession::Instance().GetUserId();
  const bool joined = server->JoinOpenClan(userId);
  if (server->ClanOf(userId) == 0 || !server->LeadClan(userId)) {
    return summary_.Fail("former leader", "the local server gave the player no clan to lead");
  }
  server->BeginWar(userId, game::SetupWarPhase::Searching);
  game::ServerApi::RequestOwnClan();
  game::ServerApi::RequestClanWarStatus();
  AwaitReplies();
  game::ClanWindow* clan = game::WindowManager::Instance().GetOrCreate<game::ClanWindow>();
  if (clan == nullptr) return summary_.Fail("former leader", "no clan window");
  clan->Open();
  // The window's own clan loaded, the player its leader and another member
  // to hand the lead to.
  std::string heir, heirName;
  const auto loaded = [&heir, &heirName, &userId, clan] {
    if (!clan->IsOpen() || !Shown(clan->leaderOnlyElement.Get())) return false;
    for (const auto& [id, member] : game::ClanModel::Instance().ownClan.members) {
      if (id != userId) {
        heir = id;
        heirName = member.nickname;
        return true;
      }
    }
    return false;
  };
  const bool ready = WaitFor(loaded, kReplySeconds);
  const bool optOutWhileLeading = Shown(clan->warOptOutButton.Get());
  bool offered = false;
  if (ready) {
    game::ServerApi::SendClanMemberRank(heir);
    offered = WaitFor([clan] { return Shown(clan->warOptOutButton.Get()) && !Shown(clan->leaderOnlyElement.Get()); },
                      kReplySeconds);
  }
  // The run's clan and war as they stood.
  server->EndWar();
  if (joined) LeaveJoinedClan(*server, userId);
  game::ServerApi::RequestClanWarStatus();
  if (clan->IsOpen()) clan->Close();
  AwaitReplies();
  if (!ready) return summary_.Fail("former leader", "the clan window did not show the player leading a clan with others");
  if (optOutWhileLeading) return summary_.Fail("former leader", "the leader was offered the war's opt-out");
  if (!offered) return summary_.Fail("former leader", "the hand-over's reply did not give the war opt-out button back");
  summary_.Ok("former leader", "the lead went to " + heirName +
                                   " during a war search; the open clan window gave the former leader the war "
                                   "opt-out button back");
  return GoHome("former leader");
}

game::PlayerRowsWindow* MainJob::OpenBattleListFromHud(const std::string& step) {
  DismissStandingBox();
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  if (hud == nullptr || !hud->playerRowsButton) {
    summary_.Fail(step, "the HUD shows no battle list button");
    return nullptr;
  }
  TouchElement(hud->playerRowsButton->gameObject());
  game::PlayerRowsWindow* rows = nullptr;
  const auto filled = [&rows] {
    rows = game::WindowManager::Instance().Get<game::PlayerRowsWindow>();
    return rows != nullptr && rows->IsOpen() && rows->rowList && rows->rowList->GetItemCount() > 0;
  };
  if (!WaitFor(filled, kReplySeconds)) {
    summary_.Fail(step, "the battle list showed no row");
    return nullptr;
  }
  return rows;
}

bool MainJob::UseBattleListRow() {
  game::PlayerRowsWindow* rows = OpenBattleListFromHud("battle list");
  if (rows == nullptr) return false;
  const game::FriendBattleList& lists = game::FriendBattleList::Instance();
  const size_t first = lists.entriesA.size(), second = lists.entriesB.size();
  WaitFor([] { return false; }, kSettleSeconds);
  // The first tab's first row, whose battle the challenge names.
  if (!ShowFirstRowArmy(*rows)) return summary_.Fail("battle list", "the first row's touch showed no army panel");
  const game::PlayerBattleData* entry = rows->GetSelectedEntry();
  summary_.Ok("battle list", std::to_string(first) + " and " + std::to_string(second) +
                                 " rows on the two tabs; the first row's touch showed the army panel of " +
                                 (entry != nullptr ? entry->name : std::string("?")));
  // A challenge of the first type is a clan member's.
  ServerSetup* server = serverSetup();
  const std::string userId = game::AccountSession::Instance().GetUserId();
  const bool joined = server != nullptr && server->JoinOpenClan(userId);
  if (joined) {
    game::ServerApi::RequestOwnClan();
    AwaitReplies();
  }
  if (!rows->challengeButton || !TouchElement(rows->challengeButton->gameObject()) ||
      !WaitFor([&rows] { return Shown(rows->challengePanel.Get()); }, kSettleSeconds) || !rows->confirmButton) {
    return summary_.Fail("challenge", "the row's challenge button showed no challenge panel");
  }
  TouchElement(rows->confirmButton->gameObject());
  game::MessageBoxPopup* box = nullptr;
  game::NoticePopup* notice = nullptr;
  WaitFor(
      [&box, &notice] {
        game::PopupManager& popups = game::PopupManager::Instance();
        box = popups.GetMessageBox();
        notice = popups.GetNotice();
        return box != nullptr || (notice != nullptr && notice->IsOpen());
      },
      kReplySeconds);
  if (joined) LeaveJoinedClan(*server, userId);
  if (box == nullptr && notice != nullptr && notice->IsOpen()) {
    const std::string why = notice->secondLabel ? notice->secondLabel->GetText() : std::string();
    game::PopupManager::Instance().CloseNotice();
    return summary_.Fail("challenge", "the challenge's confirmation was refused: \"" + why + "\"");
  }
  const std::string said = box != nullptr && box->messageLabel ? box->messageLabel->GetText() : std::string();
  if (box == nullptr) {
    const std::string posted =
        server != nullptr ? std::to_string(server->CommandCount(210023)) + " challenge post(s) reached the server"
                          : std::string("no server set-up path");
    return summary_.Fail("challenge", "the challenge's confirmation brought no answer (" + posted + ", panel " +
                                          (Shown(rows->challengePanel.Get()) ? "still up" : "down") + ")");
  }
  summary_.Ok("challenge", "the row's challenge was confirmed; the list answered \"" + said + "\"");
  box->Close();
  WaitFor([] { return false; }, kSettleSeconds);
  if (rows->IsOpen() && rows->backButton) TouchElement(rows->backButton->gameObject());
  if (rows->IsOpen()) rows->Close();
  WaitFor([] { return false; }, kSettleSeconds);
  return true;
}

bool MainJob::RefreshLinkOfferByTap() {
  DismissStandingBox();
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  if (hud == nullptr) return summary_.Fail("link offer", "no HUD");
  game::Element2D* offer = hud->linkOfferButton.Get();
  game::Element2D* mark = hud->linkedAccountElement.Get();
  if (!Shown(offer) || !Shown(mark)) {
    summary_.Ok("link offer", std::string("left out: the HUD shows ") +
                                  (Shown(offer) ? "no linked mark on the offer" : "no link offer"));
    return true;
  }
  // The offer's covering element put up by hand: the mark's refresh draws
  // the offer afresh, which takes it down.
  if (hud->linkOfferHiddenElement) hud->linkOfferHiddenElement->SetVisible(true);
  TouchElement(mark->gameObject());
  // Drawn afresh (its covering element down) or taken away (the reward
  // was granted meanwhile).
  const bool refreshed = WaitFor(
      [&hud] {
        return !Shown(hud->linkOfferHiddenElement.Get()) ||
               (!Shown(hud->linkOfferButton.Get()) && game::PlayerData::OneTimeRewardClaimed);
      },
      kSettleSeconds);
  if (!refreshed) return summary_.Fail("link offer", "the linked mark's touch did not refresh the offer");
  summary_.Ok("link offer", "the linked mark's touch refreshed the offer (shown: " +
                                std::string(Shown(hud->linkOfferButton.Get()) ? "yes" : "no") + ")");
  return true;
}

bool MainJob::OpenSpecialPurchaseFromCountdown() {
  DismissStandingBox();
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  if (hud == nullptr) return summary_.Fail("countdown", "no HUD");
  // The HUD shows one of its two countdowns: the timed list's while it
  // runs, else the player's timer.
  const bool timedList = Shown(hud->timedListTimerPanel.Get());
  game::Element2D* countdown = timedList ? hud->timedListTimerPanel.Get() : hud->playerTimerPanel.Get();
  if (!Shown(countdown)) {
    summary_.Ok("countdown", "left out: the HUD shows neither countdown");
    return true;
  }
  TouchElement(countdown->gameObject());
  game::HubScreen* hub = nullptr;
  const auto opened = [&hub, timedList] {
    hub = game::WindowManager::Instance().Get<game::HubScreen>();
    return hub != nullptr && hub->IsOpen() && Shown((timedList ? hub->timedOfferPanel : hub->specialPurchasePanel).Get());
  };
  if (!WaitFor(opened, kReplySeconds)) {
    return summary_.Fail("countdown", std::string("the HUD's countdown opened no ") +
                                          (timedList ? "timed offer" : "special purchase"));
  }
  summary_.Ok("countdown", std::string("the HUD's ") + (timedList ? "timed list" : "player timer") +
                               " countdown opened the store tab " + std::to_string(hub->GetCurrentTab()) + " on its " +
                               (timedList ? "timed offer" : "special purchase's panel"));
  (timedList ? hub->timedOfferPanel : hub->specialPurchasePanel)->SetVisible(false);
  hub->Close();
  WaitFor([] { return false; }, kSettleSeconds);
  return GoHome("countdown");
}

}  // namespace app

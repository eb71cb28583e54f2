// The war search step, after the lead was handed over: the player joins a
// clan, opts into its war from the launcher, is made its leader and starts
// the war's opponent search from the launcher's start button. The server
// answers the search late (staged), and while the request is out the
// player goes through the launcher's requests tile to the rotating shop
// and back: the launcher opened again draws its war tile while the search
// is out, in its waiting look. The server's answer refuses the search as
// it starts (code 4), which closes it until the next start.
#include <string>

#include "app/JobSummary.h"
#include "app/JobWindows.h"
#include "app/MainJob.h"
#include "app/ServerSetup.h"
#include "engine/object/GameObject.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarState.h"
#include "game/platform/AccountSession.h"
#include "game/screens/clanwar/WarOptInPopup.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/launcher/BattleModeLauncherWindow.h"
#include "game/screens/store/RotatingShopWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace app {
namespace {

constexpr double kReplySeconds = 30.0;
constexpr double kSettleSeconds = 1.0;
// Long enough for the launcher's tile lock and the way through the shop
// and back, in real time, as the server holds the search's answer.
constexpr int32_t kAnswerHoldSeconds = 8;

bool Shown(const game::Element2D* element) { return element != nullptr && element->IsVisible(); }

bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

// What the launcher's war tile shows, in the player's words.
std::string WarTileLook(const game::BattleModeLauncherWindow& launcher) {
  if (!Active(launcher.warSearchPanel)) {
    if (Active(launcher.warIdlePanel)) return "the idle panel";
    return "no war panel";
  }
  const bool waiting = Shown(launcher.searchPanelButton.Get()) && Active(launcher.searchWaitingGroups[0]);
  const std::string text = launcher.searchFixedText ? launcher.searchFixedText->GetText() : std::string();
  return std::string(waiting ? "the search's waiting look" : "the search's countdown look") + " (\"" + text + "\")";
}

}  // namespace

game::BattleModeLauncherWindow* MainJob::OpenLauncherFromHud(const std::string& step, std::string& why) {
  DismissStandingBox();
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  if (hud == nullptr || !hud->clanWarButton) {
    why = "the HUD shows no war button";
    return nullptr;
  }
  game::Button2D* warButton = hud->clanWarButton.Get();
  // A disabled button takes no tap: the HUD's lock of the touch before ends first.
  WaitFor([warButton] { return warButton->IsEnabled() && game::MainHudWindow::hudInputReady; }, kSettleSeconds * 2);
  if (!TouchElement(warButton->gameObject())) {
    why = "the touch on the HUD's war button did not land on it";
    return nullptr;
  }
  game::BattleModeLauncherWindow* launcher = nullptr;
  if (!WaitFor([&launcher] { return (launcher = game::BattleModeLauncherWindow::GetOpen()) != nullptr; },
               kReplySeconds)) {
    why = "the HUD's war button opened no launcher (" + step + ")";
    return nullptr;
  }
  AwaitReplies();
  return launcher;
}

bool MainJob::MeetRefusedWarSearch() {
  const std::string step = "war search";
  ServerSetup* server = serverSetup();
  if (server == nullptr) {
    summary_.Ok(step, "left out: no server set-up path");
    return true;
  }
  const std::string userId = game::AccountSession::Instance().GetUserId();
  const bool joined = server->JoinOpenClan(userId);
  game::ServerApi::RequestOwnClan();
  game::ServerApi::RequestClanWarStatus();
  AwaitReplies();
  game::ClanWarState& state = game::ClanWarState::Instance();
  // The clan's leader, who takes the lead back at the end.
  std::string leader;
  for (const auto& [id, member] : game::ClanModel::Instance().ownClan.members) {
    if (member.rank == 1 && id != userId) leader = id;
  }
  std::string why;
  const auto finish = [&] {
    // The run's clan and war as they stood.
    CloseIfOpen<game::RotatingShopWindow>();
    CloseIfOpen<game::BattleModeLauncherWindow>();
    server->EndWar();
    if (!leader.empty()) server->LeadClan(leader);
    if (joined) {
      server->LeaveClan(userId);
      game::ClanModel::Instance().LeaveClanLocally();
    }
    game::ServerApi::RequestClanWarStatus();
    AwaitReplies();
  };
  const auto fail = [&](const std::string& reason) {
    finish();
    return summary_.Fail(step, reason);
  };
  if (server->ClanOf(userId) == 0) return fail("the local server gave the player no clan");

  // As a member: the war's opt-in from the launcher.
  game::BattleModeLauncherWindow* launcher = OpenLauncherFromHud(step, why);
  if (launcher == nullptr) return fail(why);
  if (!WaitFor([launcher] { return Shown(launcher->optInButtonB.Get()); }, kReplySeconds) ||
      !TouchElement(launcher->optInButtonB->gameObject())) {
    return fail("the launcher offered the member no war opt-in");
  }
  game::WarOptInPopup* optIn = nullptr;
  if (!WaitFor([&optIn] { return (optIn = OpenWindow<game::WarOptInPopup>()) != nullptr; }, kSettleSeconds * 2) ||
      !optIn->firstButton || !TouchElement(optIn->firstButton->gameObject())) {
    return fail("the opt-in took no answer");
  }
  const auto registered = [&state] { return state.GetRoomInfo() != nullptr && state.GetRoomInfo()->roomFlag; };
  if (!WaitFor(registered, kReplySeconds)) return fail("the opt-in's answer did not register the player");

  // Made the clan's leader, the launcher opened again offers the start.
  if (!server->LeadClan(userId)) return fail("the local server made the player no leader");
  game::ServerApi::RequestOwnClan();
  AwaitReplies();
  if (launcher->closeButton) TouchElement(launcher->closeButton->gameObject());
  WaitFor([] { return game::BattleModeLauncherWindow::GetOpen() == nullptr; }, kSettleSeconds);
  launcher = OpenLauncherFromHud(step, why);
  if (launcher == nullptr) return fail(why);
  if (!WaitFor([launcher] { return Shown(launcher->startButton.Get()); }, kReplySeconds)) {
    return fail("the launcher offered the leader no war start (" + WarTileLook(*launcher) + ")");
  }

  server->HoldWarSearchAnswer(kAnswerHoldSeconds);
  TouchElement(launcher->startButton->gameObject());
  game::MessageBoxPopup* box = nullptr;
  if (!WaitFor([&box] { return (box = game::PopupManager::Instance().GetMessageBox()) != nullptr && box->IsOpen(); },
               kSettleSeconds * 2) ||
      !box->firstButton || !TouchElement(box->firstButton->gameObject())) {
    return fail("the war start asked nothing to confirm");
  }
  if (!state.GetWaitFlag()) return fail("the confirmed start sent no search");

  // While the search is out: the requests tile, once the launcher's lock
  // ends, leads to the rotating shop, whose Back opens the launcher again.
  game::Button2D* tile = launcher->tileButton.Get();
  if (tile == nullptr || !WaitFor([tile] { return tile->IsEnabled(); }, kSettleSeconds * 3) ||
      !TouchElement(tile->gameObject())) {
    return fail("the launcher's requests tile took no touch");
  }
  game::RotatingShopWindow* shop = nullptr;
  if (!WaitFor([&shop] { return (shop = OpenWindow<game::RotatingShopWindow>()) != nullptr; }, kSettleSeconds * 2) ||
      !shop->backButton) {
    return fail("the requests tile opened no rotating shop with a Back button");
  }
  if (game::BattleModeLauncherWindow::GetOpen() != nullptr) return fail("the requests tile left the launcher open");
  if (shop->keepClosedOnBack) return fail("the rotating shop's Back is set to open nothing");
  if (!TouchElement(shop->backButton->gameObject())) return fail("the rotating shop's Back took no touch");
  launcher = nullptr;
  WaitFor([&launcher] { return (launcher = game::BattleModeLauncherWindow::GetOpen()) != nullptr; }, kSettleSeconds);
  if (launcher == nullptr) return fail("the rotating shop's Back did not open the launcher again");
  const bool stillOut = state.GetWaitFlag();
  const std::string whileOut = WarTileLook(*launcher);
  const bool searchingWhileOut = state.IsFlagSet();
  if (!stillOut) {
    // A reply lost on the way is answered again at once when the batch is
    // posted again: the hold is spent, and the answer may come first.
    finish();
    summary_.Ok(step, "left out: the search's answer came before the launcher stood again (the tile showing " +
                          whileOut + ")");
    return GoHome(step);
  }

  if (!WaitFor([&state] { return !state.GetWaitFlag(); }, kReplySeconds)) return fail("the search got no answer");
  const bool closed = state.GetClosedFlag();
  WaitFor([] { return false; }, kSettleSeconds);
  const std::string answered = WarTileLook(*launcher);
  finish();
  if (whileOut.find("waiting look") == std::string::npos) {
    return summary_.Fail(step, "the launcher drawn while the search was out showed " + whileOut + " (its search flag " +
                                   (searchingWhileOut ? "set" : "clear") + ")");
  }
  if (!closed) return summary_.Fail(step, "the server's code 4 did not close the search");
  summary_.Ok(step, "the leader's start went out and the server held its answer; the launcher, back from the "
                    "rotating shop while it was out, showed " + whileOut +
                    "; the answer refused the search as it started (code 4), closed until the next start, the "
                    "tile showing " + answered);
  return GoHome(step);
}

}  // namespace app

#include "app/MainJobTourWar.h"

#include "game/api/ServerApiCalls.h"
#include "game/models/ClanModel.h"
#include "game/json/JsonCodec.h"
#include "game/platform/AccountSession.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/WindowManager.h"
#include "app/ServerSetup.h"
#include "app/LocalServerSetupKeys.h"

namespace app {

bool StagedWar::Stage(TourWar stage, std::string& why) {
  if (!staged_) {
    userId_ = game::AccountSession::Instance().GetUserId();
    // The first clan anyone may join that has room, as a plain member: a
    // member is offered the war's opt-in, its leaders start the war. A
    // player in a clan already stays in it.
    if (server_.ClanOf(userId_) == 0) {
      for (const ServerSetup::Clan& clan : server_.Clans()) {
        if (clan.joinMode == 1 && clan.room) {
          server_.JoinClan(userId_, clan.id);
          joined_ = server_.ClanOf(userId_) != 0;
          break;
        }
      }
    }
    if (server_.ClanOf(userId_) == 0) {
      why = "the local server has no open clan with room for the player";
      return false;
    }
    staged_ = true;
  }
  if (stage == TourWar::Running) server_.BeginWar(userId_, game::SetupWarPhase::Preparation);
  game::ServerApi::RequestOwnClan();
  game::ServerApi::RequestClanWarStatus();
  return true;
}

void StagedWar::End() {
  if (!staged_) return;
  staged_ = false;
  server_.EndWar();
  if (joined_) {
    server_.LeaveClan(userId_);
    // As the client takes a leave the server answered.
    game::ClanModel::Instance().LeaveClanLocally();
  }
  // The war's timing asked again (none now), as the HUD asks it.
  game::ServerApi::RequestClanWarStatus();
}

std::string StagedWar::HudWarArea() {
  const game::MainHudWindow* hud = game::WindowManager::Instance().Get<game::MainHudWindow>();
  if (hud == nullptr) return "no HUD";
  const auto shown = [](const game::Label2D* label) {
    return label != nullptr && label->IsVisible() ? "\"" + label->GetText() + "\"" : std::string("hidden");
  };
  return "the HUD's clan-war caption " + shown(hud->clanWarPhaseLabel.Get()) + ", its clock " +
         shown(hud->clanWarTimerLabel.Get());
}

}  // namespace app

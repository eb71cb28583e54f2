// The clan war the tour stages for the demo player on the local
// server, so that the war's windows open through their own openers: first
// the player a plain member of an open clan whose war has not begun, with
// the war room known (the launcher offers the opt-in); then that clan's war
// at the start of its preparation with the player among the participants
// (the launcher's tile leads to the overview). Ended, the server and the
// client stand as before it: no war, nobody registered, and the player out
// of the clan the staging put it in.
//
//   StagedWar war(*job.serverSetup());
//   if (war.Stage(TourWar::Joinable, why)) { ...touches... }
//   war.End();
#pragma once

#include <string>

#include "app/MainJobTourOpeners.h"

namespace app {
class ServerSetup;
}

namespace app {

class StagedWar {
 public:
  explicit StagedWar(ServerSetup& server) : server_(server) {}
  ~StagedWar() { End(); }
  StagedWar(const StagedWar&) = delete;
  StagedWar& operator=(const StagedWar&) = delete;

  // The war at `stage` on the server, and the client asked what its opener
  // reads (the own clan, the war's timing); false, `why` said, when the
  // server has no open clan with room for the player.
  bool Stage(TourWar stage, std::string& why);
  // No war, the player out of the clan, on the server and in the client.
  void End();
  // What the HUD's clan-war area shows: its phase caption and its clock,
  // each with its text or "hidden".
  static std::string HudWarArea();

 private:
  ServerSetup& server_;
  std::string userId_;
  bool staged_ = false;
  bool joined_ = false;  // the staging put the player into the clan
};

}  // namespace app

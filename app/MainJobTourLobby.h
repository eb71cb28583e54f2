// The lobby battle the tour plays for the lobby's result window, as a player
// plays it on the lobby the local server presents: the HUD's Campaign
// button, the battle hub's lobby tile, a line-up picked on the line-up page
// and confirmed, the Fight button on the first open stage, the lobby's
// troops put down on the map, the battle run to its end (or ended by the
// battle screen's end button once its time is up), until the result window
// stands. Ended, the lobby on the server stands as it did before (line-ups,
// stages), and the client has asked for it again; the wallet the battle
// leaves alone.
//
//   MainJob::TourLobby lobby(job);
//   std::string why;
//   if (lobby.PlayToResult(why)) { ...the result window's Home button... }
//   lobby.End();
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/MainJob.h"

namespace app {

class MainJob::TourLobby {
 public:
  explicit TourLobby(MainJob& job) : job_(job) {}
  ~TourLobby() { End(); }
  TourLobby(const TourLobby&) = delete;
  TourLobby& operator=(const TourLobby&) = delete;

  // Played up to the open result window; false, `why` said, where the
  // lobby's way did not go on (the game may stand anywhere on it then).
  bool PlayToResult(std::string& why);
  // What the player did, for the window's line ("stage 1, 2 troops and 1
  // commander, 6 put down, lost").
  const std::string& played() const { return played_; }
  // Home after a lobby battle the battle hub stands on the lobby again, as
  // the game goes back to it: left by its own close button. What the line
  // says of it, empty when the hub did not stand.
  std::string LeaveLobby();
  // The lobby on the server as it was, and the client's lobby asked for
  // again; once only.
  void End();

 private:
  bool OpenLobby(std::string& why);
  bool PickLineup(std::string& why);
  bool Fight(std::string& why);

  MainJob& job_;
  // The lobby's state is kept on the server until End puts it back.
  bool lobbySaved_ = false;
  // The client's mark that a lobby battle ended (the next hub opens on the
  // lobby), which a hub closed by code rather than by its close leaves set.
  bool battleEndedBefore_ = false;
  std::string played_;
  int32_t stage_ = 0;
  int32_t troops_ = 0, commanders_ = 0, deployed_ = 0;
};

}  // namespace app

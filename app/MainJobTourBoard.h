// The board battle the tour plays on the local server, so that
// the scene after a won board battle opens through its own opener, the
// result panel's Continue. The server presents the board in its battle
// phase to the player in the demo's open clan (the board's sides are
// clans); the demo board's model (game::DemoBoardModel) comes in the model
// bundle, which the demo content otherwise lacks (its entries are what a
// finger taps on the board). Then, as a player: the HUD's war button, the
// launcher's board tile, a tap on an entry another side holds, its attack;
// the army's first unit row and taps on the entry's map until the battle
// ends; the result panel's Continue. Ended, the server's board, the
// player's clan, the model bundle and the board's hint stand as before, and
// the client has asked for the board's state and its army again (the
// battle spent units the server still counts).
//
//   MainJob::TourBoard board(job);
//   std::string why;
//   if (game::Screen2DHandler* scene = board.PlayToAssignment(why)) {
//     ...;  // the scene looked at
//     board.CloseAssignment();
//   }
//   board.End();
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/MainJob.h"
#include "game/json/JsonData.h"

namespace game {
class EntryBoardWindow;
class Screen2DHandler;
}

namespace app {

class MainJob::TourBoard {
 public:
  explicit TourBoard(MainJob& job) : job_(job) {}
  ~TourBoard() { End(); }
  TourBoard(const TourBoard&) = delete;
  TourBoard& operator=(const TourBoard&) = delete;

  // The board staged and the touches from the home screen to the won
  // battle's result and its Continue: the window that opened then, or null
  // with `why` said (the game then stands at home again).
  game::Screen2DHandler* PlayToAssignment(std::string& why);
  // The board's garrison view over the scene: free commanders picked for
  // the entry's slots and confirmed (430006), whose reply plays the scene;
  // the scene's Close button then returns home. How it closed, for the line.
  std::string CloseAssignment();
  // The board staged and opened from the home screen by the HUD's war
  // button and the launcher's board tile: the board window, or null with
  // `why` said.
  game::EntryBoardWindow* OpenStaged(std::string& why);
  // The board (and a scene over it) closed, then frames until home (the
  // flow idle, the base standing).
  bool ComeHome();
  // The demo's board, clan and bundles back, the client asking again.
  void End();
  // Whether a board battle was set up (its way home took the battle hub).
  bool Battled() const { return battled_; }

 private:
  bool Stage(std::string& why);
  bool OpenBoard(std::string& why);
  bool Attack(std::string& why);
  bool WinBattle(std::string& why);
  // A finger on a screen point: down one frame, up the next.
  void TapScreen(float x, float y);

  MainJob& job_;
  bool staged_ = false;
  std::string userId_;
  int32_t entryId_ = -1;
  // The board state the server answered before, and the model bundle's
  // bytes where one stood (none: the bundle is taken away again).
  std::optional<game::JsonData> stateBefore_;
  // The board's actions kept on the server (the garrison stations
  // commanders) and the client's garrison list, put back at the end.
  bool actionsSaved_ = false;
  std::vector<int32_t> garrisonBefore_;
  int32_t commitBefore_ = -1;
  std::optional<std::string> bundleBefore_;
  bool bundleWritten_ = false;
  bool battled_ = false;
  bool hintKnown_ = false;  // the battle phase's hint was answered before
};

}  // namespace app

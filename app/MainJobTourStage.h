// The server states the tour stages on the local server so that an opener
// the demo's own state hides is shown, as a real server would present it:
// each is set, the client sees it through the request a player's client
// sends (a refresh), the windows listed are opened through their openers
// by touch, and the demo's state is put back.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace app {
class ServerSetup;
}

namespace app {

struct TourStage {
  // What is staged, for the lines ("the player in the clan Iron Wolves").
  std::string_view what;
  // The windows whose openers (table rows with a parent's button, or a
  // request whose reply opens them) it shows, in the order they are used.
  std::array<std::string_view, 4> keys = {};
  // The touches that open their parent window on the staged state, where
  // the tour's own way to it would show what the client held before (the
  // HUD's inbox button, whose reply fills the inbox) or another page of it
  // (the chat's clan channel): each a window's key and its button's name;
  // none: the tour's way.
  struct Touch {
    std::string_view window, button;
  };
  std::array<Touch, 2> via = {};
  // Sets the state on the server, then asks for what shows it.
  void (*stage)(ServerSetup& server, const std::string& userId) = nullptr;
  // Puts the demo's state back, then asks again, so the client sees it.
  void (*restore)(ServerSetup& server, const std::string& userId) = nullptr;
  // Whether what the stage began outside the game's own requests has come
  // in (the account web service's sign-in, a chain of replies on its own
  // channel); none: the game's replies are all it waits for.
  bool (*settled)() = nullptr;
};

// The player into the demo's open clan, and out again; each asks for the
// own clan again so that the client knows.
void JoinOpenClan(ServerSetup& server, const std::string& userId);
void LeaveOpenClan(ServerSetup& server, const std::string& userId);
// Out of the clan a step took him into, as the client takes a leave the
// server answered (no reload asked).
void LeaveJoinedClan(ServerSetup& server, const std::string& userId);

const TourStage* TourStagesBegin();
const TourStage* TourStagesEnd();
// Whether a stage lists the window's key: its opener waits for that stage.
bool StagedKey(std::string_view key);

}  // namespace app

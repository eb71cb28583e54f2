// The windows the main job's steps opened through the game's own flow (the
// boot's loading screen, a battle's screen, the placement's panel), seen at
// the end of every frame: the first opening of each registered window,
// checked as the tour checks a window once it has stood a moment, with the
// step whose flow opened it and how it closed. The tour names such a window
// after its flow instead of opening it again itself.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "app/MainJobLegibility.h"
#include "engine/object/Ref.h"

namespace game {
class Screen2DHandler;
class WindowManager;
}

namespace app {

// How long a window stands before it is checked (its replies and fills come
// in meanwhile), as the tour lets a window it opened settle.
constexpr double kFlowSettleSeconds = 0.2;

// A window's first opening by a step's flow.
struct FlowOpening {
  std::string step;      // the step whose flow opened it ("the boot")
  std::string contents;  // "N widgets, M texts", as it stood
  std::string fault;     // what a player must not see in it, or empty
  std::string closedBy;  // "closed by the boot's flow"; empty while open
  Legibility legibility;  // measured as it stood when pictured last
};

class FlowWindows {
 public:
  // `settleFrames`: the frames a window stands before it is checked.
  FlowWindows(game::WindowManager& windows, int settleFrames);

  // The step whose flow runs from now on; empty while none does (the tour's
  // own openings are not a flow's).
  void SetStep(std::string step);
  // After a frame: the windows newly open noted, those still settling
  // checked again, those gone marked closed. `pictured` runs for a window
  // at its first check and its last (its picture as it stood). A check that
  // finds a window opened later over it (a wait's cover) is taken again the
  // next frame; one taken uncovered is not replaced by a covered one.
  void AfterFrame(const std::function<void(const std::string& key)>& pictured = {});
  // The first opening of the window with the key, or null.
  const FlowOpening* Find(const std::string& key) const;
  // The windows a step's flow opened after the tour's last stretch of its
  // own openings (the steps after the tour, whose pictures the tour never
  // named), tallied under their names as last measured; gives how many.
  size_t TallyOpenedAfterTour() const;
  // A box over the screen is about to restart the game: the windows still
  // settling under it (one seen only under a later window never settles)
  // were measured as the box left them, not as their flow shows them.
  // Their openings are forgotten, so the next opening of such a window (the
  // step run again) is its first. A window that stood clear and settled
  // keeps its check.
  void ForgetDisturbed();

 private:
  struct Watched {
    FlowOpening opening;
    engine::Ref<game::Screen2DHandler> window;
    int frames = 0;
    bool measured = false;
    // Measured with no window opened later over it.
    bool uncovered = false;
    // Under a later window: the frames to wait before the next look, and
    // the open windows it was covered under.
    int coveredWait = 0;
    size_t coveredUnder = 0;
    // The tour's stretches begun before it opened.
    int tourStretches = 0;
  };
  game::WindowManager& windows_;
  int settleFrames_;
  std::string step_;
  // How often the tour's own openings began (the step set to none).
  int tourStretches_ = 0;
  std::map<std::string, Watched> seen_;
};

}  // namespace app

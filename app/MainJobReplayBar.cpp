// The replay bar worked by touch during the campaign stage's replay: the
// speed button to two, four and one times, a pause in which no tick may
// run, then the replay played again from the end panel. Both runs must
// match the recorded battle tick by tick: speed and pause change when the
// ticks run, never what they compute.
#include <iterator>
#include <string>

#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/screens/replay/ReplayControlWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"

namespace app {
namespace {

using game::BattleCommandLog;
using game::ReplayControlWindow;

// The replayed frame at which each speed press is due, the press's speed
// mode and time scale.
struct SpeedPress {
  int32_t atFrame;
  game::ReplaySpeed mode;
  float scale;
};
constexpr SpeedPress kSpeedPresses[] = {{30, game::ReplaySpeed::Double, 2.0f},
                                        {90, game::ReplaySpeed::Quadruple, 4.0f},
                                        {210, game::ReplaySpeed::Normal, 1.0f}};
constexpr int32_t kPauseAtFrame = 240;
constexpr int kPausedFrames = 15;
constexpr double kEndPanelSeconds = 30.0;

}  // namespace

struct MainJob::ReplayBarDrive {
  size_t presses = 0;
  bool paused = false;
  bool resumed = false;
  int32_t pausedAt = -1;
  int pausedFrames = 0;
};

bool MainJob::StepReplayBar(ReplayBarDrive& drive) {
  ReplayControlWindow* bar = ReplayControlWindow::GetOpen();
  BattleCommandLog& log = BattleCommandLog::Instance();
  if (bar == nullptr || drive.resumed) return true;
  if (drive.presses < std::size(kSpeedPresses)) {
    const SpeedPress& press = kSpeedPresses[drive.presses];
    if (log.ReplayFrame < press.atFrame) return true;
    if (!bar->speedButton || !TouchElement(bar->speedButton->gameObject())) {
      return summary_.Fail("replay bar", "the speed button could not be touched");
    }
    if (log.GetSpeedMode() != press.mode || engine::Time::timeScale() != press.scale) {
      return summary_.Fail("replay bar", "the speed button gave mode " + std::to_string(game::Code(log.GetSpeedMode())) +
                                             " at scale " + std::to_string(engine::Time::timeScale()));
    }
    summary_.Progress("replay bar: " + bar->speedLabel->GetText() + " from replayed frame " +
                      std::to_string(log.ReplayFrame));
    ++drive.presses;
    return true;
  }
  if (!drive.paused) {
    if (log.ReplayFrame < kPauseAtFrame) return true;
    if (!bar->pauseButton || !TouchElement(bar->pauseButton->gameObject()) || !log.Paused) {
      return summary_.Fail("replay bar", "the pause button did not pause");
    }
    drive.paused = true;
    drive.pausedAt = log.ReplayFrame;
    return true;
  }
  if (log.ReplayFrame != drive.pausedAt) {
    return summary_.Fail("replay bar", "frames were replayed while paused (" + std::to_string(drive.pausedAt) +
                                           " -> " + std::to_string(log.ReplayFrame) + ")");
  }
  if (++drive.pausedFrames < kPausedFrames) return true;
  if (!TouchElement(bar->pauseButton->gameObject()) || log.Paused) {
    return summary_.Fail("replay bar", "the pause button did not resume");
  }
  drive.resumed = true;
  summary_.Ok("replay bar", "speed x2, x4, x1 by touch; paused " + std::to_string(drive.pausedFrames) +
                                " frames at replayed frame " + std::to_string(drive.pausedAt) +
                                " with no tick run; resumed");
  return true;
}

bool MainJob::ReplayDrivingBar() {
  ReplayBarDrive drive;
  const bool replayed = Replay(played_->report, played_->map, "replay", [this, &drive] { return StepReplayBar(drive); });
  // Touches run on framed real time; the replay's own frames do not.
  FramedRealtime(false);
  if (!replayed || !Compare(*played_, *replayed_, true)) return false;
  if (!drive.resumed) return summary_.Fail("replay bar", "the replay ended before the bar was worked");
  // The end panel offers the replay again.
  ReplayControlWindow* bar = nullptr;
  const bool ended = WaitFor(
      [&bar] {
        bar = ReplayControlWindow::GetOpen();
        return bar != nullptr && bar->endPanel && bar->endPanel->IsVisible() && bar->replayAgainButton &&
               bar->replayAgainButton->gameObject()->activeInHierarchy();
      },
      kEndPanelSeconds);
  FramedRealtime(false);
  if (!ended) return summary_.Fail("replay bar", "the end panel did not show");
  if (!TouchElement(bar->replayAgainButton->gameObject())) {
    return summary_.Fail("replay bar", "the replay-again button could not be touched");
  }
  FramedRealtime(false);
  if (!Replay(played_->report, played_->map, "replay again", {}, false)) return false;
  summary_.Progress("replay bar: played again from the end panel");
  return Compare(*played_, *replayed_, true);
}

}  // namespace app

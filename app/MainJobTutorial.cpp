// A new player's first tutorial step (MainJob::PlayTutorialStart, right
// after the boot): a player whose server keeps no tutorial step begins with
// the table's first step, whose action plays its scripted scene over the
// first screen before its dialogue. The demo player's tutorial is done, so
// the main job passes over it; a run against a new player shows it.

#include <string>

#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "game/flow/TutorialManager.h"
#include "game/scene/GuidedSequencePlayer.h"

namespace app {
namespace {

// The step waits for the first screen to settle before its scene begins.
constexpr double kSceneStartSeconds = 20.0;
constexpr double kSceneSeconds = 10.0;

}  // namespace

bool MainJob::PlayTutorialStart() {
  game::TutorialManager& tutorial = game::TutorialManager::Instance();
  if (!tutorial.HasNoConfirmedStep() || tutorial.IsDone()) return true;
  FlowStep("a new player's first tutorial step");
  const int32_t step = tutorial.GetStep();
  std::string scene;
  WaitFor(
      [&tutorial, &scene] {
        if (game::GuidedSequencePlayer* player = tutorial.GetSequence()) scene = player->label;
        return !scene.empty();
      },
      kSceneStartSeconds);
  if (scene.empty()) {
    return summary_.Fail("tutorial", "step " + std::to_string(step) + " played no scripted scene");
  }
  const int64_t from = frames();
  const bool ended = WaitFor(
      [&tutorial] {
        game::GuidedSequencePlayer* player = tutorial.GetSequence();
        return player == nullptr || player->IsFinished();
      },
      kSceneSeconds);
  if (!ended) return summary_.Fail("tutorial", "the scripted scene \"" + scene + "\" did not end");
  summary_.Ok("tutorial", "a new player's first step (" + std::to_string(step) + ") played its scripted scene \"" +
                              scene + "\" over " + std::to_string(frames() - from) + " frames");
  return true;
}

}  // namespace app

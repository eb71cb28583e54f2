// A new player's first tutorial step (MainJob::PlayTutorialStart, right
// after the boot): a player whose server keeps no tutorial step begins with
// the table's first step, whose action plays its scripted scene over the
// first screen before its dialogue. The demo player's tutorial is done, so
// the main job passes over it at its boot; with the tour it signs in as a
// new player at its end (MainJob::PlayNewPlayerVisit) to see it.

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "app/ElementShown.h"
#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "app/ServerSetup.h"
#include "engine/object/GameObject.h"
#include "game/base/BaseView.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/core/LocalizedStringTable.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialGuide.h"
#include "game/flow/TutorialManager.h"
#include "game/net/ServerCallParams.h"
#include "game/scene/GuidedSequencePlayer.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace app {
namespace {

// The step waits for the first screen to settle before its scene begins.
constexpr double kSceneStartSeconds = 20.0;
constexpr double kSceneSeconds = 10.0;
// How long the restart may take to begin its boot.
constexpr double kRestartBeginSeconds = 5.0;
// What a new login opens over the base settles this long before it goes.
constexpr double kLoginSettleSeconds = 3.0;
// The demo tutorial's campaign-stage step, and the step before it, which
// the server keeps to resume there (content/tables/tutorial_actions.csv).
constexpr int32_t kStageStep = 100;
constexpr int32_t kStepBeforeStage = 40;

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

// A new account's first sign-in on the device: the game starts over from
// its boot, as a switch of account does, and the server answers it as a new
// player's.
std::set<std::string> MainJob::OpenScreenNames() {
  std::set<std::string> names;
  for (game::Screen2DHandler* open : game::Screen2DHandler::GetOpenList()) {
    if (open->IsOpen()) names.insert(open->gameObject()->name());
  }
  return names;
}

bool MainJob::SignInAgain(bool newPlayer, const std::set<std::string>& openBefore, std::string& closed) {
  setup_->StageNewPlayer(newPlayer);
  const int64_t bootsBefore = BootsBegun();
  game::ServerCallParams::RestartFromBoot();
  // The base stands until the boot scene replaces it.
  if (!WaitFor([this, bootsBefore] { return BootsBegun() > bootsBefore; }, kRestartBeginSeconds)) {
    restartStall_ = " (the start-up did not begin again)";
    return false;
  }
  // The new player's first scene plays over the first screen at once: it
  // is watched from there.
  if (newPlayer) return WaitForRestartedHome();
  // A box over the new login (the account check's) is answered; its button
  // may start the game over once more, which comes home too.
  for (int boxes = 0; boxes < 2; ++boxes) {
    if (!WaitForRestartedHome()) return false;
    DismissStandingBox();
    AwaitReplies();
    WaitFor([] { return false; }, kLoginSettleSeconds);
  }
  if (!WaitForRestartedHome()) return false;
  DismissStandingBox();
  // What the login opened over the base (the inbox with its gifts) goes, as
  // the player puts it away; the HUD is the base's own screen.
  for (game::Screen2DHandler* open : game::Screen2DHandler::GetOpenList()) {
    if (!open->IsOpen() || openBefore.count(open->gameObject()->name()) > 0) continue;
    if (dynamic_cast<game::MainHudWindow*>(open) != nullptr) continue;
    closed += (closed.empty() ? "" : ", ") + open->gameObject()->name();
    open->Close();
  }
  return true;
}

// The server keeps the step before the campaign stage's; the sign-in
// resumes the tutorial there, and the stage it names is played from the
// hub as a player plays it. Its battle screen carries the guide with the
// bonus the win brings (text 583).
bool MainJob::PlayTutorialStage() {
  ServerSetup& server = *serverSetup();
  game::TutorialManager& tutorial = game::TutorialManager::Instance();
  DismissStandingBox();
  const std::set<std::string> openBefore = OpenScreenNames();
  // A failure puts the server's step back; the job ends there, so the game
  // is not started over (a restart would run the step again).
  std::string closed;
  const auto fail = [&](const std::string& why) {
    server.StageTutorialStep(0);
    return summary_.Fail("tutorial stage", why);
  };
  server.StageTutorialStep(kStepBeforeStage);
  if (!SignInAgain(false, openBefore, closed)) return fail("the sign-in did not come home" + restartStall_);
  if (tutorial.IsDone() || tutorial.GetStep() != kStageStep) {
    return fail("the sign-in resumed the tutorial at step " + std::to_string(tutorial.GetStep()) +
                (tutorial.IsDone() ? " (done)" : "") + ", not " + std::to_string(kStageStep));
  }
  const int32_t chapter = tutorial.GetConditionParamA(kStageStep);
  const int32_t stage = tutorial.GetConditionParamB(kStageStep);
  const auto row = game::GameDataRegistry::Instance().GetStageRow(chapter, stage);
  if (row == nullptr) {
    return fail("step " + std::to_string(kStageStep) + " names chapter " + std::to_string(chapter) + " stage " +
                std::to_string(stage) + ", which the stage table lacks");
  }
  const game::GameConstants* constants = game::GameDataRegistry::Instance().GetGameConstants();
  const std::string expected = game::SafeFormat::Format(
      game::LocalizedStringTable::Instance().GetText(game::TutorialGuide::kGuideBonusText),
      constants != nullptr ? constants->GuideBonusValueA : game::GameConstants{}.GuideBonusValueA);
  std::string label;
  // The step keeps the end button hidden through its battle: it comes back
  // with a star only from step 140 on.
  int32_t stars = 0;
  bool endShown = false;
  StageChoice choice{row->id, {}, {}, "tutorial-battle", {}};
  choice.eachFrame = [&label, &stars, &endShown, &tutorial] {
    const game::HomeHubWindow* hub = game::HomeHubWindow::GetOpen();
    if (hub == nullptr || tutorial.IsDone() || tutorial.GetStep() != kStageStep) return;
    stars = std::max(stars, game::GameFlowController::Instance().GetStarCount());
    endShown = endShown || ElementShown(hub->endBattleButton);
    if (!label.empty() || !ElementShown(hub->guideObject) || !ElementShown(hub->guideLabel)) return;
    label = hub->guideLabel->GetText();
  };
  // The battle the job replays stays the one it played before.
  std::optional<PlayedBattle> played = played_;
  const bool playedStage = PlayChosenStage(choice);
  played_ = std::move(played);
  const int32_t stepAfter = tutorial.GetStep();
  if (!playedStage) return fail("the stage the step names was not played through");
  if (label != expected) {
    return fail(label.empty() ? "the battle screen showed no guide label"
                              : "the guide label read \"" + label + "\", not \"" + expected + "\"");
  }
  if (endShown) return fail("the battle screen showed its end button at step " + std::to_string(kStageStep));
  server.StageTutorialStep(0);
  std::string again;
  if (!SignInAgain(false, openBefore, again)) {
    return summary_.Fail("tutorial stage", "the sign-in back at the player file's step did not come home" +
                                               restartStall_);
  }
  if (!tutorial.IsDone()) {
    return summary_.Fail("tutorial stage", "back at the player file's step the tutorial stands at step " +
                                               std::to_string(tutorial.GetStep()));
  }
  summary_.Ok("tutorial stage",
              "a sign-in with the server keeping step " + std::to_string(kStepBeforeStage) + " resumed the tutorial at step " +
                  std::to_string(kStageStep) + "; its stage (chapter " + std::to_string(chapter) + " stage " +
                  std::to_string(stage) + ") played from the hub showed the guide's label \"" + label +
                  "\" on the battle screen, its end button hidden throughout (" + std::to_string(stars) +
                  (stars == 1 ? " star" : " stars") + " earned)" +
                  (stepAfter != kStageStep ? ", and the battle's end moved the tutorial on to step " +
                                                 std::to_string(stepAfter)
                                           : ", and the step waits still") +
                  "; signed in again at the player file's step" +
                  (closed.empty() ? std::string() : " (the login opened " + closed + ", closed by code)"));
  return true;
}

bool MainJob::PlayNewPlayerVisit() {
  // Against another server its players are not ours to stage.
  if (!options_.tour || !setup_) return true;
  FlowStep("a new player's sign-in");
  const game::TutorialManager& tutorial = game::TutorialManager::Instance();
  const int32_t confirmedBefore = tutorial.GetConfirmedStep();
  // The demo player's base as it stands, to come back to.
  const std::set<std::string> openBefore = OpenScreenNames();
  std::string closed;
  if (!SignInAgain(true, openBefore, closed)) {
    setup_->StageNewPlayer(false);
    return summary_.Fail("tutorial", "the new player's sign-in did not come home" + restartStall_);
  }
  if (!tutorial.HasNoConfirmedStep() || tutorial.IsDone()) {
    setup_->StageNewPlayer(false);
    return summary_.Fail("tutorial", "the new player's sign-in kept the tutorial step " +
                                         std::to_string(tutorial.GetConfirmedStep()));
  }
  const bool played = PlayTutorialStart();
  if (!SignInAgain(false, openBefore, closed)) {
    return summary_.Fail("tutorial", "the demo player's sign-in after the new player's did not come home" +
                                         restartStall_);
  }
  if (!played) return false;
  if (tutorial.GetConfirmedStep() != confirmedBefore) {
    return summary_.Fail("tutorial", "back as the demo player, the server's tutorial step is " +
                                         std::to_string(tutorial.GetConfirmedStep()) + ", not " +
                                         std::to_string(confirmedBefore));
  }
  summary_.Ok("tutorial", "signed in as a new player and back as the demo player (the game started over from "
                          "its boot each time" +
                              (closed.empty() ? std::string() : "; the logins opened " + closed + ", closed by code") +
                              "); " + std::to_string(game::BaseView::Instance().GetBuildings().size()) +
                              " buildings at home");
  return true;
}

}  // namespace app

// The bar's collect, in the tour while two producers stand: of two producers
// that wait with their indicators, the first is collected by a tap (a tap
// on a ready producer collects it), selected by touch while it fills again
// and, once it holds something, collected by the action bar's button; with
// the HUD open, the producer still waiting replays its ready indicator a
// second later.
#include <array>
#include <string>
#include <vector>

#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "app/ServerSetup.h"
#include "engine/object/GameObject.h"
#include "game/base/ResourceBuilding.h"
#include "game/base/presentation/CameraMover.h"
#include "game/battle/control/BattleInputController.h"
#include "game/models/PlayerData.h"
#include "game/models/SceneRefs.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/hud/MainHudWindow.h"

namespace app {
namespace {

constexpr double kSettleSeconds = 1.0;
// The game time the player lets pass for the producers to fill, a stride
// of seconds a frame, as a player away for a while.
constexpr double kFillSeconds = 3600.0;
constexpr double kFillStride = 5.0;
// The selected producer's first amount, on the frame's own time.
constexpr double kFirstAmountSeconds = 60.0;
// A moment past the HUD's replay second.
constexpr double kReplayWaitSeconds = game::MainHudWindow::kReadyReplaySeconds + 0.5;

std::vector<game::ResourceBuilding*> Producers() {
  return engine::GameObject::FindObjectsOfType<game::ResourceBuilding>();
}

std::vector<game::ResourceBuilding*> Waiting(const game::ResourceBuilding* other) {
  std::vector<game::ResourceBuilding*> ready;
  for (game::ResourceBuilding* producer : Producers()) {
    if (producer != other && producer->IsReady() && producer->indicatorLabel() != nullptr) ready.push_back(producer);
  }
  return ready;
}

}  // namespace

bool MainJob::CollectFromActionBar() {
  const std::string step = "bar collect";
  if (!GoHome(step)) return false;
  DismissStandingBox();
  // What the collects take is given back at the end: the tour leaves the
  // wallet as it found it.
  ServerSetup* server = serverSetup();
  const std::array<int64_t, 4> walletBefore = server != nullptr ? server->Wallet() : std::array<int64_t, 4>{};
  // The player lets time pass until two producers wait with their
  // indicators; the first is collected by a tap, which a ready producer
  // takes as its collect, and is then selected while it fills again.
  PassGameTime([] { return Waiting(nullptr).size() >= 2; }, kFillSeconds, kFillStride);
  const std::vector<game::ResourceBuilding*> ready = Waiting(nullptr);
  if (ready.size() < 2) {
    std::string seen;
    for (game::ResourceBuilding* producer : Producers()) {
      seen += " " + std::to_string(producer->GetDataId()) + "/" + std::to_string(producer->GetTypeId()) + " L" +
              std::to_string(producer->GetLevel()) + (producer->IsReady() ? " ready" : " filling") + " " +
              std::to_string(producer->storedAmount) + (producer->CheckStorage() ? "" : " full") +
              (producer->indicatorLabel() != nullptr ? " shown" : "") + ";";
    }
    return summary_.Fail(step,
                         std::to_string(ready.size()) + " producer(s) of the base became ready, two wanted:" + seen);
  }
  game::ResourceBuilding* chosen = nullptr;
  for (game::ResourceBuilding* producer : ready) {
    if (chosen == nullptr && producer->CheckStorage()) chosen = producer;
  }
  if (chosen == nullptr) return summary_.Fail(step, "the storage is full for every ready producer");
  const engine::Ref<game::ResourceBuilding> held(chosen);
  const game::BattleInputController* input = game::SceneRefs::inputController.Get();
  if (game::CameraMover* mover = input != nullptr ? input->cameraMover.Get() : nullptr) {
    mover->FocusOnObject(chosen->gameObject(), true);
    WaitFor([mover] { return !mover->moving; }, kSettleSeconds * 3);
  }
  TapWorld(chosen->transform()->position());
  if (!WaitFor([&held] { return !held || !held->IsReady(); }, kSettleSeconds * 2) || !held) {
    return summary_.Fail(step,
                         "the tap on ready building " + std::to_string(chosen->GetDataId()) + " collected nothing");
  }
  AwaitReplies();
  game::MainMenuPanel* bar = SelectByTouch(chosen);
  const std::string building = "building " + std::to_string(chosen->GetDataId());
  if (bar == nullptr) return summary_.Fail(step, "a tap on " + building + " opened no action bar");
  engine::GameObject* collect = nullptr;
  for (const int32_t code : {game::MainMenuPanel::kActionCollectFirst, game::MainMenuPanel::kActionCollectSecond,
                             game::MainMenuPanel::kActionCollectLast}) {
    if (collect == nullptr) collect = ActionButton(*bar, code);
  }
  if (collect == nullptr) return summary_.Fail(step, "the action bar offers no collect button");
  // The bar's collect takes what the producer holds, ready or not.
  PassGameTime([&held] { return !held || held->storedAmount > 0; }, kFirstAmountSeconds);
  if (!held || held->storedAmount <= 0) return summary_.Fail(step, "the selected producer held nothing to collect");
  const std::vector<game::ResourceBuilding*> waiting = Waiting(chosen);
  const int32_t stored = chosen->storedAmount;
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  if (hud == nullptr) return summary_.Fail(step, "no HUD stands over the base");
  const size_t timersBefore = hud->timers.size();
  if (!TouchElement(collect)) return summary_.Fail(step, "the touch did not land on the bar's collect button");
  const bool collected = held && held->storedAmount == 0;
  const bool replayAsked = hud->timers.size() > timersBefore;
  WaitFor([] { return false; }, kReplayWaitSeconds);
  const bool replayRan = replayAsked && hud->timers.size() <= timersBefore;
  std::string ids;
  size_t still = 0;
  for (game::ResourceBuilding* producer : Waiting(chosen)) {
    ids += (ids.empty() ? "" : ", ") + std::to_string(producer->GetDataId());
    ++still;
  }
  AwaitReplies();
  if (server != nullptr) {
    const std::array<int64_t, 4> after = server->Wallet();
    std::array<int64_t, 4> back{};
    for (size_t i = 0; i < back.size(); ++i) back[i] = walletBefore[i] - after[i];
    server->ChangeWallet(back);
    // The player's data read again, as a sign-in reads it: the client's wallet too.
    game::PlayerData::RequestData();
    AwaitReplies();
  }
  if (!collected) return summary_.Fail(step, "the bar's collect took nothing from " + building);
  if (!replayAsked || !replayRan) {
    return summary_.Fail(step, std::string("the HUD ") + (replayAsked ? "never ran" : "set no") +
                                   " replay of the waiting producers' indicators");
  }
  summary_.Ok(step, building + " selected by touch; the bar's collect took " +
                        std::to_string(stored) + "; a second later the HUD replayed the ready indicators of the " +
                        std::to_string(still) + " producer(s) still waiting (" + ids + "; " +
                        std::to_string(waiting.size()) + " before the collect)");
  return GoHome(step);
}

}  // namespace app

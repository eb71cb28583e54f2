// The battle list's attack: the first row's Attack button starts a battle
// on that player's base (the attack value's check, the search for the
// named player, the base's data with its spawn entries), the battle
// starts once the deployment countdown runs out, the spawn entries the
// opponent's base binds to its buildings stand in the battle, a first
// attack's guide shows its bonus, and the battle's end button brings the
// player home.
#include <cmath>
#include <string>

#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "app/ServerSetup.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Time.h"
#include "game/data/MapObjectData.h"
#include "game/core/LocalizedStringTable.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/models/BaseGrid.h"
#include "game/models/BattleStatsModel.h"
#include "game/models/FriendBattleList.h"
#include "game/models/SpawnEntryModel.h"
#include "game/screens/battle_list/PlayerRowsWindow.h"
#include "game/screens/battle_result/CountUpRewardPanel.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/screens/store/HubScreen.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace app {
namespace {

constexpr double kReplySeconds = 30.0;
// How long the attack's result panel may take to open after its end.
constexpr double kResultSeconds = 5.0;
constexpr double kSettleSeconds = 1.0;
// The search, the base's data and the deployment countdown.
constexpr double kStartSeconds = 120.0;
// The attack's phase reports.
constexpr int32_t kPhaseReport = 210004;
// The title of the prompt a lost attack leaves (kind 0).
constexpr int32_t kLostAttackPromptTitle = 4137;
// The frames from the result's Continue touch to the way home's ask for the
// prompt, beyond the wait's first test a second after it opened (its
// refresh is in by then): the touch's own two.
constexpr long kPromptFramesBeyondFirstTest = 2;

bool Shown(const game::Element2D* element) { return element != nullptr && element->IsVisible(); }

// The building-bound entries: how many, how many stand at their building.
struct BoundEntries {
  int count = 0;
  int standing = 0;
  std::string buildings;
};

BoundEntries ReadBoundEntries() {
  BoundEntries out;
  for (const auto& [id, entry] : game::SpawnEntryModel::Instance().entries()) {
    if (entry.type != game::PickupType::BuildingBound) continue;
    ++out.count;
    if (entry.spawned && entry.object) ++out.standing;
    const std::shared_ptr<game::MapObjectData> record = game::BaseGrid::Instance().GetPlacement(entry.value2);
    if (!out.buildings.empty()) out.buildings += ", ";
    out.buildings += "entry " + std::to_string(id) + " at building " + std::to_string(entry.value2) +
                     (record ? " (type " + std::to_string(record->typeId) + ")" : std::string(" (not in the base)"));
  }
  return out;
}

// The buildings of the base the battle stands on.
size_t Placed() {
  const game::BaseGrid::Placements* placed = game::BaseGrid::Instance().placements;
  return placed != nullptr ? placed->size() : 0;
}

}  // namespace

bool MainJob::AttackFromBattleListRow() {
  using game::FlowState;
  game::PlayerRowsWindow* rows = OpenBattleListFromHud("row attack");
  if (rows == nullptr) return false;
  WaitFor([] { return false; }, kSettleSeconds);
  if (!ShowFirstRowArmy(*rows)) return summary_.Fail("row attack", "the first row's touch showed no army panel");
  const game::PlayerBattleData* entry = rows->GetSelectedEntry();
  const std::string name = entry != nullptr ? entry->name : std::string("?");
  game::GameFlowController& flow = game::GameFlowController::Instance();
  const auto inBattle = [&flow] {
    return flow.GetMode() == game::GameMode::Attack && flow.GetState() == FlowState::AttackBattle;
  };
  // The press shows as the attack value's check going out, or the list
  // left for the battle.
  const engine::Ref<game::PlayerRowsWindow> list(rows);
  if (!Shown(rows->battleButton.Get()) ||
      !PressAgainUnanswered(rows->battleButton->gameObject(), "the row's Attack button", [&] {
        return !list || !list->IsOpen() || list->checkPending || flow.GetMode() == game::GameMode::Attack;
      })) {
    return summary_.Fail("row attack", "the row of " + name + " showed no Attack button to press");
  }
  if (!WaitFor(inBattle, kStartSeconds)) {
    const std::string state = std::to_string(game::Code(flow.GetState()));
    GoHome("row attack");
    return summary_.Fail("row attack", "the Attack button on the row of " + name +
                                           " brought no battle on that base (the flow stood in state " + state +
                                           ")");
  }
  Screenshot("row-attack");
  const BoundEntries bound = ReadBoundEntries();
  summary_.Ok("row attack", "the Attack button on the row of " + name + " started a battle on " +
                                std::to_string(Placed()) +
                                " buildings of that base; spawn entries bound to its buildings: " +
                                std::to_string(bound.count) + ", " + std::to_string(bound.standing) +
                                " standing in the battle (" + bound.buildings + ")");
  // A player's first attack (the server counts no battle fought) shows the
  // guide with its bonus text.
  game::HomeHubWindow* hub = game::HomeHubWindow::GetOpen();
  if (game::BattleStatsModel::Instance().firstAttackBonus) {
    const game::Label2D* guide = hub != nullptr ? hub->guideLabelB.Get() : nullptr;
    if (hub == nullptr || !Shown(hub->guideObject.Get()) || !Shown(hub->guideElementB.Get()) || guide == nullptr ||
        guide->GetText().empty()) {
      GoHome("row attack");
      return summary_.Fail("row attack", "the first attack showed no guide with its bonus text");
    }
    summary_.Ok("row attack", "the first attack's guide reads \"" + guide->GetText() + "\"");
  }
  // The battle's end button, as a player leaves an attack early.
  const bool promptUsed = game::MainSceneController::promptShown;
  ServerSetup* server = serverSetup();
  const int64_t reportsBefore = server != nullptr ? server->CommandCount(kPhaseReport) : 0;
  if (hub == nullptr || !Shown(hub->endBattleButton.Get()) || !TouchElement(hub->endBattleButton->gameObject())) {
    GoHome("row attack");
    return summary_.Fail("row attack", "the battle showed no end button to press");
  }
  const bool ended = WaitFor([&flow] { return flow.GetState() != FlowState::AttackBattle; }, kReplySeconds);
  const int32_t stars = flow.GetStarCount();
  // The attack's result panel opens over the way home: left by its
  // continue, as a player leaves it, so it stands over none of the steps
  // after this one.
  const auto result = [] {
    game::CountUpRewardPanel* panel = game::WindowManager::Instance().Get<game::CountUpRewardPanel>();
    return panel != nullptr && panel->IsOpen() ? panel : nullptr;
  };
  if (ended && WaitFor([&result] { return result() != nullptr; }, kResultSeconds)) {
    if (game::Button2D* next = result()->continueButton.Get()) {
      const bool lost = game::MainSceneController::promptPending;
      if (lost) AlignPromptFrame();
      const int continueFrame = engine::Time::frameCount();
      TouchElement(next->gameObject());
      // The way home's wait asks the scene for the prompt: the frames from
      // the Continue touch to it, for the line.
      promptFrames_ = -1;
      WaitFor(
          [&, continueFrame] {
            if (lost && promptFrames_ < 0 && !game::MainSceneController::promptPending) {
              promptFrames_ = engine::Time::frameCount() - continueFrame;
            }
            return result() == nullptr && (!lost || promptFrames_ >= 0);
          },
          kReplySeconds);
    }
  }
  if (!GoHome("row attack")) return false;
  if (!ended) return summary_.Fail("row attack", "the end button did not end the battle");
  if (bound.standing == 0) return summary_.Fail("row attack", "no spawn entry stood at its building");
  const int64_t reports = server != nullptr ? server->CommandCount(kPhaseReport) - reportsBefore : 0;
  summary_.Ok("row attack", "the end button ended the battle; " + std::to_string(reports) +
                                " phase report(s) reached the server and the player came home");
  return AnswerPostBattlePrompt(promptUsed, stars);
}

// A reply posted again refills the list, its rows made anew, and may put
// the wait indicator up under the finger: the player waits for the list to
// settle and touches the first row it shows until the row's panel opens.
bool MainJob::ShowFirstRowArmy(game::PlayerRowsWindow& rows) {
  AwaitReplies();
  const engine::Ref<game::PlayerRowsWindow> held(&rows);
  if (rows.firstTab && !rows.firstTab->IsOn() &&
      !PressAgainUnanswered(rows.firstTab->gameObject(), "the battle list's first tab",
                            [&] { return held && held->firstTab && held->firstTab->IsOn(); })) {
    return false;
  }
  AwaitReplies();
  return TouchAgainUnanswered(
      "the battle list's first row",
      [&] {
        game::Element2D* row = held && held->IsOpen() && held->rowList ? held->rowList->GetItem(0) : nullptr;
        if (row == nullptr) return false;
        TouchElement(row->gameObject());
        return true;
      },
      [&] { return held && Shown(held->armyPanel.Get()); });
}

void MainJob::AlignPromptFrame() {
  // The scene shows the prompt only when its frame count leaves 1 by 3: the
  // player's Continue comes on a frame that puts the ask on such a frame.
  const long after = std::lround(game::ServerWaitWindow::kFirstTestSeconds / step_) + kPromptFramesBeyondFirstTest;
  for (int i = 0; i < 2 && (engine::Time::frameCount() + after) % 3 != 1; ++i) Frame();
}

bool MainJob::AnswerPostBattlePrompt(bool usedBefore, int32_t stars) {
  using game::MainSceneController;
  if (usedBefore) {
    summary_.Progress("post-battle prompt: this process's one prompt came after an earlier battle");
    return true;
  }
  // The scene's prompt step runs as the way home's wait ends.
  WaitFor([] { return !MainSceneController::promptPending; }, kSettleSeconds);
  const std::string& title = game::LocalizedStringTable::Instance().GetText(kLostAttackPromptTitle);
  game::MessageBoxPopup* box = nullptr;
  WaitFor(
      [&box, &title] {
        box = game::PopupManager::Instance().GetMessageBox();
        return box != nullptr && box->titleLabel && box->titleLabel->GetText() == title;
      },
      kSettleSeconds);
  if (box == nullptr || !box->titleLabel || box->titleLabel->GetText() != title || !box->firstButton) {
    // An attack with a star is won, and only a lost one asks for it.
    const bool marked = game::GameFlowController::Instance().IsMarked();
    const std::string why = MainSceneController::promptShown
                                ? "was left out on this frame (it shows on one frame in three, once in a process)"
                            : MainSceneController::promptPending ? "still waits for the scene's prompt step"
                            : stars > 0 ? "was not asked for: the attack won " + std::to_string(stars) +
                                              " star(s), and only a lost attack asks"
                            : marked    ? "was not asked for: the attack was on a marked player"
                            : !game::TutorialManager::Instance().IsDone()
                                ? "was used up while the tutorial runs"
                                : "was not asked for";
    summary_.Progress("post-battle prompt: the attack's prompt " + why +
                      (promptFrames_ >= 0 ? " (asked " + std::to_string(promptFrames_) + " frames after Continue)" : ""));
    return true;
  }
  // The box settles (its opening and the HUD the way home brings back)
  // before the player reads it.
  const engine::Ref<game::MessageBoxPopup> held(box);
  WaitFor([] { return false; }, kSettleSeconds);
  if (!held || !held->IsOpen()) {
    return summary_.Fail("post-battle prompt", "the prompt closed before its first button's touch");
  }
  TouchElement(held->firstButton->gameObject());
  game::HubScreen* shop = nullptr;
  const bool opened = WaitFor(
      [&shop] {
        shop = game::WindowManager::Instance().Get<game::HubScreen>();
        return shop != nullptr && shop->IsOpen() && shop->GetTab() == game::HubScreen::kStoreTab;
      },
      kResultSeconds);
  if (!opened) {
    return summary_.Fail("post-battle prompt", "the lost attack's prompt's first button did not open the shop tab");
  }
  // A progress line: the prompt shows on one frame in three, so the run's
  // summary does not hang on it.
  summary_.Progress("post-battle prompt: the lost attack's prompt \"" + title +
                    "\" showed; its first button opened the catalogue on tab " + std::to_string(shop->GetTab()));
  shop->Close();
  WaitFor([] { return false; }, kSettleSeconds);
  return true;
}

}  // namespace app

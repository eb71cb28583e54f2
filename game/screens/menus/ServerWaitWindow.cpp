/*
 * Runs the waits for server data: a Begin method sets the status text or the wait kind and, for
 * some waits, sends the request itself. The wave-defence start goes further, with a coroutine that
 * polls flags on BattleState and moves from one reply to the next. waitKind is the shared state
 * that keeps this coroutine alive, and Finish closes the window separately.
 */
#include "game/screens/menus/ServerWaitWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApiBattle.h"
#include "game/base/PlayerDataLoader.h"
#include "game/battle/control/BattleState.h"
#include "game/models/PickupRegistry.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/core/LocalizedStringTable.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 143;

}  // namespace

engine::GameObject* ServerWaitWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("ServerWait", parent);
  auto* w = b.Window<ServerWaitWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {480, 160});
  b.Label("Status", {0, 0}, {440, 60}).Bind(w->statusLabel);
  return b.root();
}

void ServerWaitWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<ServerWaitWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &ServerWaitWindow::BuildPrefab);
}

void ServerWaitWindow::BeginWait(int32_t kind) {
  waitKind = kind;
  // Shows the element again after an earlier wait hid it, so HideCloseElement has to be called
  // after the Begin method, not before.
  if (closeElement) closeElement->SetVisible(true);
}

void ServerWaitWindow::BeginBoardSync() {
  SetStatusText(LocalizedStringTable::Instance().GetText(kBoardSyncText));
  waitKind = kWaitBoardSync;
}

void ServerWaitWindow::BeginHomeReturn() {
  SetStatusText(LocalizedStringTable::Instance().GetText(kHomeReturnText));
  waitKind = kWaitHomeReturn;
  startTime = engine::Time::time();
}

void ServerWaitWindow::BeginResultSubmit() {
  SetStatusText(LocalizedStringTable::Instance().GetText(kHomeReturnText));
  // Set before the coroutine starts, because its loop runs only while this kind stands.
  waitKind = kWaitRunStart;
  startTime = engine::Time::time();
  ServerApi::RequestBattleStartData();
  StartCoroutine(StepRunStart());
}

engine::IEnumerator ServerWaitWindow::StepRunStart() {
  BattleState& run = BattleState::Instance();
  // ResetWait, or a Begin method that sets another kind, ends the polling at the next check
  // without a scene rebuild.
  while (waitKind == kWaitRunStart) {
    if (run.runStartReceived) {
      // Cleared at once so that one reply sends one setup request; left set, it would send another
      // every frame.
      run.runStartReceived = false;
      PickupRegistry::Instance().Reset();
      ServerApi::RequestBattleSetup(run.checkpointStage);
    }
    if (run.stageDataReceived) {
      run.stageDataReceived = false;
      // The scene may be gone by now; the rebuild is then skipped, and the coroutine still ends.
      if (MainSceneController* scene = SceneRefs::sceneController.Get()) scene->RebuildForBattleMode();
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void ServerWaitWindow::BeginFullRefresh(int32_t mode, int32_t value) {
  SetStatusText(LocalizedStringTable::Instance().GetText(kRefreshText));
  // This wait is marked by the flag, and waitKind keeps the value it had.
  refreshPending = true;
  startTime = engine::Time::time();
  PlayerDataLoader::Instance().RequestTargetLayout(mode != 0, value);
}

void ServerWaitWindow::BeginReplayDownload(bool send) {
  SetStatusText(LocalizedStringTable::Instance().GetText(kReplayText));
  waitKind = kWaitReplay;
  startTime = engine::Time::time();
  if (send) ServerApi::LoadReplay();
}

void ServerWaitWindow::HideCloseElement() {
  if (closeElement) closeElement->SetVisible(false);
}

void ServerWaitWindow::SetStatusText(const std::string& text) {
  statusText = text;
  if (statusLabel) statusLabel->SetText(text);
}

void ServerWaitWindow::Finish() {
  // A second call, or one on a closed window, does nothing.
  if (IsOpen()) Close();
}

}  // namespace game

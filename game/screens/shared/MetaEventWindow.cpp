/*
 * Keeps the last event reply and switches between two views laid over the same spot. SetEventData
 * copies the reply and stamps it but redraws nothing; the view changes when Refresh or one of the
 * Show methods runs. Refresh goes by viewMode, while shownView records what was last shown.
 */
#include "game/screens/shared/MetaEventWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/runtime/Time.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 173;

}  // namespace

engine::GameObject* MetaEventWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("MetaEvent", parent);
  auto* w = b.Window<MetaEventWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {900, 600});
  b.Image("FirstView", {0, 0}, {860, 520}).Bind(w->firstView);
  b.Image("SecondView", {0, 0}, {860, 520}).Bind(w->secondView);
  return b.root();
}

void MetaEventWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<MetaEventWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &MetaEventWindow::BuildPrefab);
}

void MetaEventWindow::SetEventData(const MetaEventStateRequest& reply) {
  eventEntries = reply.entries;
  // The four matches the size of eventCounters, so the two have to change together.
  for (int i = 0; i < 4; ++i) eventCounters[i] = reply.counters[i];
  eventValue = reply.progressValue;
  eventFlag = reply.progressFlag;
  RankingEntries = reply.players;
  eventValue2 = reply.further;
  eventEntries2 = reply.ids;
  // Real time, so the age of the data can be measured whatever the game's time scale.
  EventReceivedAt = engine::Time::realtimeSinceStartup();
}

void MetaEventWindow::Refresh() {
  refreshedAt = engine::Time::realtimeSinceStartup();
  // Any value but 1, 0 included, leads to the second view.
  if (viewMode == 1) {
    ShowFirstView();
  } else {
    ShowSecondView();
  }
}

void MetaEventWindow::ShowFirstView() {
  shownView = 1;
  if (firstView) firstView->SetVisible(true);
  if (secondView) secondView->SetVisible(false);
}

void MetaEventWindow::ShowSecondView() {
  shownView = 2;
  if (firstView) firstView->SetVisible(false);
  if (secondView) secondView->SetVisible(true);
}

}  // namespace game

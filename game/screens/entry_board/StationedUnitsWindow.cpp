#include "game/screens/entry_board/StationedUnitsWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/models/CurrentEntryManager.h"
#include "game/models/TimedBoostList.h"
#include "game/screens/menus/BuildingBoostWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 187;

int64_t BoostSecondsLeft() {
  return TimedBoostList::Instance().GetRemainingSeconds(CurrentEntryManager::Instance().currentEntryId);
}

}  // namespace

engine::GameObject* StationedUnitsWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("StationedUnits", parent);
  auto* w = b.Window<StationedUnitsWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {820, 520});
  b.Button("Close", {380, 230}, {48, 48}).Text("X").Bind(w->closeButton);
  b.Button("Boost", {300, -220}, {180, 56}).Bind(w->boostButton);
  return b.root();
}

void StationedUnitsWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<StationedUnitsWindow>(kWindowRow, std::string(kPrefabPath), WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &StationedUnitsWindow::BuildPrefab);
}

void StationedUnitsWindow::Show() {
  Screen2DHandler::Show();
  if (Button2D* close = closeButton.Get()) {
    close->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &StationedUnitsWindow::OnClose));
  }
  if (Button2D* boost = boostButton.Get()) {
    boost->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &StationedUnitsWindow::OnBoost));
  }
  RefreshBoostButton();
}

void StationedUnitsWindow::Close() {
  const bool wasOpen = IsOpen();
  Screen2DHandler::Close(false);
  if (wasOpen) CurrentEntryManager::Instance().SyncCurrentEntry();
}

void StationedUnitsWindow::Update() { RefreshBoostButton(); }

bool StationedUnitsWindow::BoostBlocked() { return TimedBoostList::RequestPending || BoostSecondsLeft() > 0; }

void StationedUnitsWindow::RefreshBoostButton() {
  Button2D* boost = boostButton.Get();
  if (boost == nullptr) return;
  const int64_t left = TimedBoostList::RequestPending ? 0 : BoostSecondsLeft();
  boost->SetDisabledLook(BoostBlocked());
  boost->SetText(left > 0 ? DurationFormatter::Format(static_cast<int32_t>(left))
                          : LocalizedStringTable::Instance().GetText(kBoostText));
}

void StationedUnitsWindow::OnBoost(const UiEvent&) {
  if (BoostBlocked()) return;
  if (auto* window = WindowManager::Instance().GetOrCreate<BuildingBoostWindow>()) window->Open();
}

}  // namespace game

/*
 * Builds a modal panel with one bound label and registers it, the window row and the builder
 * sharing one path. ShowReport writes the report count of FriendBattleList into that label.
 */
#include "game/screens/features/DefenseReportWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/flow/FriendBattleList.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 175;

}  // namespace

engine::GameObject* DefenseReportWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("DefenseReport", parent);
  auto* w = b.Window<DefenseReportWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {820, 520});
  b.Label("Count", {0, 200}, {400, 40}).Bind(w->countLabel);
  return b.root();
}

void DefenseReportWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<DefenseReportWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &DefenseReportWindow::BuildPrefab);
}

void DefenseReportWindow::ShowReport() {
  // The count is read at the time of the call, so a later change needs another ShowReport; with no
  // label bound, nothing happens.
  if (Label2D* count = countLabel.Get()) count->SetText(std::to_string(FriendBattleList::Instance().GetReportCount()));
}

}  // namespace game

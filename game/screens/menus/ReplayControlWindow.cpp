/*
 * Keeps a replay's battle figures in plain fields and registers the window that holds them. Begin
 * puts the figures back to their starting values, so it comes before the setters, which then
 * overwrite them one by one. GetOpen yields null for a closed window, so callers must test its
 * result.
 */
#include "game/screens/menus/ReplayControlWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/core/LocalizedStringTable.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 192;

}  // namespace

engine::GameObject* ReplayControlWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("ReplayControl", parent);
  b.Window<ReplayControlWindow>();
  return b.root();
}

void ReplayControlWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<ReplayControlWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &ReplayControlWindow::BuildPrefab);
}

void ReplayControlWindow::ShowStars(int32_t count) {
  // A count of 2 gives lit, lit, dark; zero or less darkens all three, and more than 3 lights no
  // extra star.
  for (int32_t i = 0; i < kStarCount; ++i) starsLit[static_cast<size_t>(i)] = i < count;
}

void ReplayControlWindow::SetLoot(int32_t index, int32_t available, int32_t taken) {
  // Tested before the casts below, as -1 turned into size_t would index far outside the arrays.
  if (index < 0 || index > 2) return;
  lootAvailable[static_cast<size_t>(index)] = available;
  lootTaken[static_cast<size_t>(index)] = taken;
}

void ReplayControlWindow::Begin(const std::array<int32_t, 3>& lootOnOffer) {
  title = LocalizedStringTable::Instance().GetText(kTitleText);
  lootAvailable = lootOnOffer;
  lootTaken = {};
  destructionPercent = 0;
  starsLit = {};
  lootFraction = 1.0f;
}

ReplayControlWindow* ReplayControlWindow::GetOpen() {
  ReplayControlWindow* window = WindowManager::Instance().Get<ReplayControlWindow>();
  return window != nullptr && window->IsOpen() ? window : nullptr;
}

}  // namespace game

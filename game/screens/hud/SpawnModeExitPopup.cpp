#include "game/screens/hud/SpawnModeExitPopup.h"

#include "engine/assets/Prefabs.h"
#include "game/base/SpawnManager.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 130;

}  // namespace

engine::GameObject* SpawnModeExitPopup::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("SpawnModeExit", parent);
  auto* w = b.Window<SpawnModeExitPopup>();
  // A full-screen button: any tap asks to leave.
  b.Button("Exit", {0, 0}, {960, 640}).Bind(w->exitButton);
  return b.root();
}

void SpawnModeExitPopup::RegisterWindow() {
  WindowManager::Instance().AddRow<SpawnModeExitPopup>(kWindowRow, std::string(kPrefabPath),
                                                       WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &SpawnModeExitPopup::BuildPrefab);
}

void SpawnModeExitPopup::Show() {
  Screen2DHandler::Show();
  exitButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &SpawnModeExitPopup::OnExit));
}

void SpawnModeExitPopup::Exit() {
  SpawnManager& spawns = SpawnManager::Instance();
  if (!spawns.closeUpActive || !spawns.CanLeaveCloseUp()) return;
  spawns.LeaveCloseUp();
  Close();
}

namespace {

// The logic reaches this window only through the steps it gives as the
// program loads; each finds the window as the window manager holds it.
[[maybe_unused]] const bool stepsGiven = [] {
  SpawnManager::openCloseUpExitStep = [] {
    if (auto* popup = WindowManager::Instance().GetOrCreate<SpawnModeExitPopup>()) popup->Open();
  };
  return true;
}();

}  // namespace

}  // namespace game

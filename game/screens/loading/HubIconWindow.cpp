/*
 * Shows the time left of a server wait and gives the boot sequence its two steps for it. One step
 * finds or creates the window, opens it if needed and passes on the seconds; the other closes it.
 * Both ask the window manager anew instead of keeping a pointer, because a closed window is
 * destroyed.
 */
#include "game/screens/loading/HubIconWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/flow/BootSequence.h"
#include "game/core/DurationFormatter.h"
#include "game/data/ResourceLoader.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 131;

}  // namespace

engine::GameObject* HubIconWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("HubIcon", parent);
  auto* w = b.Window<HubIconWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {420, 220});
  b.Label("Time", {40, 0}, {260, 60}).Bind(w->durationLabel);
  b.Label("Icon", {-140, 0}, {72, 72}).Bind(w->iconLabel);
  b.Button("Close", {180, 90}, {56, 56}).Text("X").Bind(w->button);
  return b.root();
}

void HubIconWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<HubIconWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &HubIconWindow::BuildPrefab);
  BootSequence::screenSteps.showWaitTime = [](int32_t seconds) {
    HubIconWindow* window = WindowManager::Instance().GetOrCreate<HubIconWindow>();
    if (window == nullptr) return;
    // This step runs again for each new time, so a window already open only has its label changed.
    if (!window->IsOpen()) window->Open();
    window->SetRemainingSeconds(seconds);
  };
  BootSequence::screenSteps.closeWaitTime = [] {
    // Nothing is created here, and with no open window the step does nothing.
    if (auto* window = WindowManager::Instance().Get<HubIconWindow>(); window != nullptr && window->IsOpen()) {
      window->Close();
    }
  };
}

void HubIconWindow::Show() {
  Screen2DHandler::Show();
  if (button) button->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &HubIconWindow::OnButtonClick));
}

void HubIconWindow::Open() {
  Screen2DHandler::Open();
  if (iconLabel) iconLabel->SetTexture(ResourceLoader::Instance().LoadCategory24Icon(kIconName));
  // BuildPrefab leaves the button visible and Show gives it a click that closes, so without this
  // line the player could dismiss the wait.
  if (button) button->SetVisible(false);
}

void HubIconWindow::Close() { Screen2DHandler::Close(); }

void HubIconWindow::SetRemainingSeconds(int32_t seconds) {
  if (durationLabel) durationLabel->SetText(DurationFormatter::Format(seconds));
}

void HubIconWindow::OnButtonClick(const UiEvent&) { Close(); }

}  // namespace game

#include "game/flow/TutorialDialogService.h"

#include "game/base/SoundPlayer.h"
#include "game/models/SceneRefs.h"
#include "game/screens/launcher/GuideMissionWindow.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

TutorialDialogService& TutorialDialogService::Instance() {
  static TutorialDialogService service;
  return service;
}

void TutorialDialogService::ResetForTesting() { Instance() = TutorialDialogService(); }

void TutorialDialogService::ShowDialog(std::string text, bool mode, std::function<void()> onComplete,
                                       std::string_view soundName) {
  GuideMissionWindow* window = WindowManager::Instance().GetOrCreate<GuideMissionWindow>();
  if (Showing && window != nullptr) window->HideOverlay();
  if (window != nullptr) {
    Showing = true;
    window->Setup(std::move(text), mode, onComplete);
    window->Open(mode, std::move(onComplete));
  }
  if (!soundName.empty() && soundName != kNoSound && SceneRefs::soundPlayer) {
    SceneRefs::soundPlayer->PlayByName(soundName);
  }
}

void TutorialDialogService::Hide() {
  if (!Showing) return;
  GuideMissionWindow* window = WindowManager::Instance().Get<GuideMissionWindow>();
  if (window != nullptr && window->IsOpen()) window->Close();
  Showing = false;
}

void TutorialDialogService::HideOverlay() {
  GuideMissionWindow* window = WindowManager::Instance().Get<GuideMissionWindow>();
  if (window != nullptr && window->IsOpen() && Showing) window->HideOverlay();
}

}  // namespace game

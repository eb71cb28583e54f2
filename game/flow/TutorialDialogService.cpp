/*
 * Forwards dialog requests to the steps the window registered and tracks in Showing whether one is
 * up. The object lives in the client session while the steps are static, so a session reset clears
 * the flag but keeps the steps.
 */
#include "game/flow/TutorialDialogService.h"

#include <memory>

#include "game/base/SoundPlayer.h"
#include "game/core/ClientSession.h"
#include "game/models/SceneRefs.h"

namespace game {

TutorialDialogService& TutorialDialogService::Instance() {
  std::unique_ptr<TutorialDialogService>& held = ClientSession::Held<TutorialDialogService>();
  if (!held) held.reset(new TutorialDialogService());
  return *held;
}

void TutorialDialogService::ResetToStart() { Instance() = TutorialDialogService(); }

void TutorialDialogService::ShowDialog(std::string text, bool mode, std::function<void()> onComplete,
                                       std::string_view soundName) {
  // The step's replacing argument is Showing's old value. A failed show leaves the flag unchanged,
  // so a dialog already up still counts as showing.
  if (screenSteps.show && screenSteps.show(std::move(text), mode, std::move(onComplete), Showing)) Showing = true;
  if (!soundName.empty() && soundName != kNoSound && SceneRefs::soundPlayer) {
    SceneRefs::soundPlayer->PlayByName(soundName);
  }
}

void TutorialDialogService::Hide() {
  if (!Showing) return;
  if (screenSteps.close) screenSteps.close();
  Showing = false;
}

void TutorialDialogService::HideOverlay() {
  if (Showing && screenSteps.showOverlay) screenSteps.showOverlay(false);
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::TutorialDialogService, &TutorialDialogService::ResetToStart);
}  // namespace

}  // namespace game

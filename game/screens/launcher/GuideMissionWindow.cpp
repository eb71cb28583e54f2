#include "game/screens/launcher/GuideMissionWindow.h"

#include "engine/object/GameObject.h"

namespace game {

void GuideMissionWindow::Setup(std::string dialogText, bool dialogMode, Completion completion) {
  text = std::move(dialogText);
  mode = dialogMode;
  onComplete = std::move(completion);
}

void GuideMissionWindow::Open(bool dialogMode, Completion completion) {
  mode = dialogMode;
  onComplete = std::move(completion);
  if (overlay) overlay->SetActive(true);
  Screen2DHandler::Open();
}

void GuideMissionWindow::Close() {
  overlay.Reset();
  Screen2DHandler::Close();
}

void GuideMissionWindow::HideOverlay() {
  if (overlay) overlay->SetActive(false);
}

void GuideMissionWindow::ShowOverlay() {
  if (overlay) overlay->SetActive(true);
}

}  // namespace game

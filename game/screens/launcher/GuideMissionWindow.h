#pragma once
// The window in which the tutorial and the guided sequences talk to the
// player. What stands is what the tutorial dialog service uses: the dialog
// set-up (text, mode flag, completion callback), its open and close, and
// hiding the dialog's overlay. Its elements come with
// pending(GuideMissionWindow::BuildPrefab).

#include <functional>
#include <string>

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
}

namespace game {

class GuideMissionWindow : public Screen2DHandler {
 public:
  using Completion = std::function<void()>;

  void Setup(std::string text, bool mode, Completion onComplete);
  // Opens the window for the dialog of the mode and completion.
  virtual void Open(bool mode, Completion onComplete);
  using Screen2DHandler::Open;
  // Forgets the dialog's overlay, then the base close.
  void Close() override;
  using Screen2DHandler::Close;
  // Deactivates, or activates again, the dialog's overlay when there is one.
  void HideOverlay();
  void ShowOverlay();

  std::string text;
  bool mode = false;
  Completion onComplete;
  // The dialog's overlay element; may be empty.
  engine::Ref<engine::GameObject> overlay;
};

}  // namespace game

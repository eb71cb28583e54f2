#include "game/screens/clanwar/MatchResultWindow.h"

#include "game/screens/menus/ModeFrameWindow.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

void MatchResultWindow::CloseLinkedWindow() {
  if (!linkedWindowOpen) return;
  if (ModeFrameWindow* frame = WindowManager::Instance().Get<ModeFrameWindow>()) frame->Close();
  linkedWindowOpen = false;
}

}  // namespace game

#pragma once
// What the job's staged steps ask of the windows they press: the window of
// a kind while it is open, closing it when it is, a label's text, and the
// popup manager's message box while it stands.

#include <string>

#include "engine/object/Ref.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace app {

template <class W>
W* OpenWindow() {
  W* window = game::WindowManager::Instance().Get<W>();
  return window != nullptr && window->IsOpen() ? window : nullptr;
}

template <class W>
void CloseIfOpen() {
  if (W* window = OpenWindow<W>()) window->Close();
}

inline game::MessageBoxPopup* PopupBox() {
  game::MessageBoxPopup* box = game::PopupManager::Instance().GetMessageBox();
  return box != nullptr && box->IsOpen() ? box : nullptr;
}

inline std::string TextOf(const engine::Ref<game::Label2D>& label) {
  return label ? label->GetText() : std::string();
}

}  // namespace app

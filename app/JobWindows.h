#pragma once
// What the job's staged steps ask of the windows they press: the window of
// a kind while it is open, closing it when it is, the message box on
// screen, and a label's text.

#include <string>

#include "engine/object/Ref.h"
#include "engine/object/GameObject.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/Screen2DHandler.h"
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

// The message box on screen, or null; the one asking a price on its option
// button, or null.
inline game::MessageBoxPopup* PopupBox() {
  for (game::Screen2DHandler* open : game::Screen2DHandler::GetOpenList()) {
    if (auto* box = dynamic_cast<game::MessageBoxPopup*>(open); box != nullptr && box->IsOpen()) return box;
  }
  return nullptr;
}

inline game::MessageBoxPopup* ShownPriceBox() {
  game::MessageBoxPopup* box = PopupBox();
  return box != nullptr && box->optionButton && box->optionButton->gameObject()->activeInHierarchy() ? box : nullptr;
}

inline std::string TextOf(const engine::Ref<game::Label2D>& label) {
  return label ? label->GetText() : std::string();
}

}  // namespace app

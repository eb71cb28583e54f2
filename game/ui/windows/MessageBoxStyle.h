#pragma once
// The styles of PopupManager's message boxes: what the first argument of the
// message box operations shows. Any value not named here shows as
// TwoButtons.

#include <cstdint>

namespace game {

enum class MessageBoxStyle : int32_t {
  TwoButtons = 0,  // first callback on the first button, second on the second and the corner button
  OneButton = 1,   // one button running the first callback
  Notice = 2,      // the kept notice in its first style (ShowMessageBoxOfType: a tap notice with a title)
  // A one-button box through ShowMessageBoxOfType; the other operations show
  // it as TwoButtons.
  OneButtonOfType = 4,
};

}  // namespace game

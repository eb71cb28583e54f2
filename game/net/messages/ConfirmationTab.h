#pragma once
// The confirmation window's two offer tabs, as the action request sends them
// (ConfirmationKindRequest::kind). The window applies each tab's result its
// own way; no finer role than the tab shows.

#include <cstdint>

namespace game {

enum class ConfirmationTab : int32_t {
  First = 1,   // its result carries the object count
  Second = 2,  // its result counts only when the action succeeded
};

}  // namespace game

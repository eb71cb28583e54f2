#pragma once
// The two styles of NoticePopup: which of its labels shows the text.

#include <cstdint>

namespace game {

enum class NoticeStyle : int32_t {
  MessageBox = 0,  // a message box shown as a notice: the first label
  Notice = 1,      // a plain notice (ShowNotice, ShowAltNotice): the second label
};

}  // namespace game

#pragma once
// The base layout editor's two pages, as the layout mode the scenery
// selection and its server command carry: the home slots' page (scenery
// preset A) and the war slots' page (preset B).

#include <cstdint>

namespace game {

enum class LayoutPage : int32_t {
  Home = 1,
  War = 2,
};

}  // namespace game

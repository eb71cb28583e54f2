#pragma once
// A clan's join mode as its record carries it: anyone joins at once, or on
// request (other modes admit no one).

#include <cstdint>

namespace game {

enum class ClanJoinMode : int32_t { Open = 1, OnRequest = 2 };

}  // namespace game

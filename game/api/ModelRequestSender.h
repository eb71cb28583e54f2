#pragma once
// The api's side of the models' request door (game/models/ModelRequests.h).

#include "game/models/ModelRequests.h"

namespace game::ServerApi {

// The sender the door finds; ServerApi.cpp gives it as the program loads.
ModelRequests& ModelRequestSender();

}  // namespace game::ServerApi

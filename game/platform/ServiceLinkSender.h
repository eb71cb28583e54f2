#pragma once
// The services' side of the models' door to them (game/models/ServiceLink.h).

#include "game/models/ServiceLink.h"

namespace game {

// The link the door finds; ClientSettings.cpp gives it as the program loads.
ServiceLink& ServiceLinkSender();

}  // namespace game

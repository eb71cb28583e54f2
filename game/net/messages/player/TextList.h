#pragma once

#include <string>
#include <vector>

#include "game/json/JsonData.h"

namespace game {

// Shared by NamedValuesRequest and PublicProfilesRequest.
JsonData TextList(const std::vector<std::string>& texts);

}  // namespace game

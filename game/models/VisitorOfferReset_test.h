#pragma once
// Test support only: the visitor offers' calls left, their price and the
// settings they read, back as a fresh client has them.

#include "game/core/BuildConfig.h"
#include "game/models/StateFlowMachine.h"
#include "game/platform/ClientSettings.h"

namespace game::testing {

inline void ResetVisitorOffers() {
  StateFlowMachine& machine = StateFlowMachine::Instance();
  machine.Reset();
  machine.FreeRefreshesLeft = 0;
  machine.PaidRefreshesLeft = 0;
  machine.RefreshBasePrice = StateFlowMachine::kDefaultRefreshPrice;
  ClientSettings::ResetToStart();
  BuildConfig::ResetToStart();
}

}  // namespace game::testing

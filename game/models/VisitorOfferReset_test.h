#pragma once
// Test support only: the visitor offers' calls left and their price back as
// a fresh client has them; the settings they read start again with the
// session the fixture restarts after.

#include "game/core/BuildConfig.h"
#include "game/models/StateFlowMachine.h"

namespace game::testing {

inline void ResetVisitorOffers() {
  StateFlowMachine& machine = StateFlowMachine::Instance();
  machine.Reset();
  machine.FreeRefreshesLeft = 0;
  machine.PaidRefreshesLeft = 0;
  machine.RefreshBasePrice = StateFlowMachine::kDefaultRefreshPrice;
}

}  // namespace game::testing

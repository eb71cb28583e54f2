// What the unit model tells the training screens.

#include "game/models/UnitStatsModel.h"

namespace game {

void UnitStatsModel::ResetProductionWindowInput() { NotifyListeners(Change::ProductionInputReset); }

}  // namespace game

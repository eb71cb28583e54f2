#include "game/models/UnitStatsModel.h"

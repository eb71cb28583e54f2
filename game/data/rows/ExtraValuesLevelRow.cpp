/*
 * Compiles the two table variants that the header's four aliases share.
 */
#include "game/data/rows/ExtraValuesLevelRow.h"

namespace game {

template class BuildingLevelTableOf<ExtraValuesLevelRow<3>>;
template class BuildingLevelTableOf<ExtraValuesLevelRow<2>>;

}  // namespace game

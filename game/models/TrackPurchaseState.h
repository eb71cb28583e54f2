#pragma once
// The buff track's purchase state (BuffModel::listState), as the replies of
// 350001 and 350006 give it: after a track item's reply it says which of
// the two track prices the client spends.

#include <cstdint>

namespace game {

enum class TrackPurchaseState : int32_t {
  None = 0,         // nothing bought; nothing is spent
  FirstPrice = 1,   // the first track price (GameConstants::BuffShownValue) is spent
  SecondPrice = 2,  // the second track price (GameConstants::BuffPrice) is spent
  State3 = 3,       // read from the wire, spends nothing; no other role shows
};

}  // namespace game

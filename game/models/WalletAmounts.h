#pragma once
// The wallet's four amounts as plain values, in their fixed order: resource
// 1, 2, 3, then premium. Reconciling with the server and the wallet
// notification speak in these, so no caller needs the bundle itself.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game/data/ResourceBundle.h"

namespace game {

using WalletAmounts = std::array<int32_t, 4>;
// A reply's four amounts; none for one the reply left out.
using ReturnedAmounts = std::array<std::optional<int32_t>, 4>;

inline WalletAmounts AmountsOf(const ResourceBundle& bundle) {
  return {bundle.GetResource1(), bundle.GetResource2(), bundle.GetResource3(), bundle.GetPremium()};
}

// "1/2/3/4", as the wallet's log lines show amounts.
inline std::string AmountsText(const WalletAmounts& amounts) {
  return std::to_string(amounts[0]) + "/" + std::to_string(amounts[1]) + "/" + std::to_string(amounts[2]) + "/" +
         std::to_string(amounts[3]);
}

}  // namespace game

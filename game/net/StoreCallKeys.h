/*
 * A compile-time key: using it needs no allocation or start-up initialisation.
 */
#pragma once

#include <string_view>

namespace game {

struct StoreCallKeys {
  static constexpr std::string_view kPaidId = "paid_id";
};

}  // namespace game

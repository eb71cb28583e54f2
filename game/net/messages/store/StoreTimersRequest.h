#pragma once
// Command 250008: the store timers: a start and an end time and ten
// percentages. No parameters; every key is optional and every value a text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <array>
#include "game/net/ServerRequest.h"

namespace game {

class StoreTimersRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 250008;
  explicit StoreTimersRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
  // Nothing read for a payload that is not an object. A percentage is a
  // decimal fraction, kept as hundredths.
  bool ReadReply(const JsonData* payload) override;
  // The nine sale percents the client uses, in reply order, as the floats
  // every reader compares (the tenth is not used); a value past a float's
  // range stands at its largest.
  std::array<float, 9> SalePercents() const;

  int64_t startTime = 0;  // seconds; 64-bit so a time past 2038 fits
  int64_t endTime = 0;
  std::array<double, 10> percents{};
};

}  // namespace game

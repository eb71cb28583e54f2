#include "game/models/ConfirmationRequestModel.h"

#include <cstdint>

namespace game {

ConfirmationRequestModel& ConfirmationRequestModel::Instance() {
  static ConfirmationRequestModel model;
  if (model.account_.UserChanged()) model.Reset();
  return model;
}

void ConfirmationRequestModel::Reset() {
  AccountScope account = account_;
  *this = ConfirmationRequestModel();
  account_ = account;
}

int32_t ConfirmationRequestModel::GetDrawPrice() const {
  if (discountPercent == 0) return drawPrice;
  // In 64 bits, so a large price cannot wrap before the division.
  const int64_t price = (int64_t{100} - discountPercent) * drawPrice / 100;
  return static_cast<int32_t>(price > INT32_MAX ? INT32_MAX : price < INT32_MIN ? INT32_MIN : price);
}

}  // namespace game

#include "game/models/ConfirmationRequestModel.h"

#include <cstdint>

#include "game/api/ServerApi.h"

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
  // A state request of the model before this reset must not hold back the
  // next one: its reply, if it still comes, refills a model started afresh.
  ServerApi::ConfirmationsPending = false;
}

int32_t ConfirmationRequestModel::GetDrawPrice() const {
  if (discountPercent == 0) return drawPrice;
  // In 64 bits, so a large price cannot wrap before the division.
  const int64_t price = (int64_t{100} - discountPercent) * drawPrice / 100;
  return static_cast<int32_t>(price > INT32_MAX ? INT32_MAX : price < INT32_MIN ? INT32_MIN : price);
}

}  // namespace game

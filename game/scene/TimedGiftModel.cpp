/*
 * Keeps the one gift model, built on first use; ResetForTesting destroys it, so no reference may
 * be held across a reset.
 */
#include "game/scene/TimedGiftModel.h"

#include <memory>

namespace game {
namespace {

std::unique_ptr<TimedGiftModel>& Stored() {
  static std::unique_ptr<TimedGiftModel> model;
  return model;
}

}  // namespace

TimedGiftModel& TimedGiftModel::Instance() {
  if (!Stored()) Stored().reset(new TimedGiftModel());
  return *Stored();
}

void TimedGiftModel::ResetForTesting() { Stored().reset(); }

}  // namespace game

#include "game/models/PlayerStateModel.h"

#include <memory>

namespace game {
namespace {

std::unique_ptr<PlayerStateModel>& Stored() {
  static std::unique_ptr<PlayerStateModel> model;
  return model;
}

}  // namespace

PlayerStateModel& PlayerStateModel::Instance() {
  if (!Stored()) Stored().reset(new PlayerStateModel());
  return *Stored();
}

void PlayerStateModel::ResetForTesting() { Stored().reset(); }

}  // namespace game

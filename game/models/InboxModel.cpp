#include "game/models/InboxModel.h"

namespace game {

InboxModel& InboxModel::Instance() {
  static InboxModel model;
  return model;
}

void InboxModel::ResetForTesting() { Instance() = InboxModel(); }

}  // namespace game

#include "game/models/InboxModel.h"

#include "game/core/ClientSession.h"

namespace game {

InboxModel& InboxModel::Instance() {
  static InboxModel model;
  return model;
}

void InboxModel::ResetToStart() { Instance() = InboxModel(); }

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::InboxModel, &InboxModel::ResetToStart);
}  // namespace

}  // namespace game

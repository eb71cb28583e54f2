/*
 * Keeps one inbox per client session, made on first use, and registers the step that returns it to
 * its starting state.
 */
#include "game/models/InboxModel.h"

#include <memory>

#include "game/core/ClientSession.h"

namespace game {

InboxModel& InboxModel::Instance() {
  std::unique_ptr<InboxModel>& held = ClientSession::Held<InboxModel>();
  if (!held) held.reset(new InboxModel());
  return *held;
}

// Assigns over the held object and does not replace it, so references from Instance stay valid.
void InboxModel::ResetToStart() { Instance() = InboxModel(); }

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::InboxModel, &InboxModel::ResetToStart);
}  // namespace

}  // namespace game

/*
 * Holds the clan result codes and answers HandleError by looking the message's resultCode up among
 * them.
 */
#include "game/net/messages/clan/FixedIdSetRequest.h"

#include <algorithm>

namespace game {

FixedIdSetRequest::FixedIdSetRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)),
      // 1008006 is not among them.
      ToleratedCodes{1008001, 1008002, 1008003, 1008004, 1008005, 1008007, 1008008, 1008009, 1008010, 1008030, 1008031,
                     1008032, 1008033, 1008040, 1008050, 1008060, 1008061, 1008062, 1008070, 1008080, 1008090, 1008091,
                     1008100, 1008101, 1008111, 1008130, 1008131, 1008132, 1008140, 1008141, 1008142} {
  // Runs before a subclass's constructor body, which is why a number set there replaces this one.
  command = kDefaultCommand;
}

// Searches the list as it stands at the call, so changing ToleratedCodes on a message changes the
// answer.
bool FixedIdSetRequest::HandleError() {
  return std::find(ToleratedCodes.begin(), ToleratedCodes.end(), resultCode) != ToleratedCodes.end();
}

}  // namespace game

#pragma once

#include <cstdint>

#include "game/net/messages/ParamWriter.h"

namespace game {

// Shared by CommanderCounterPaymentRequest and CommanderKindActionRequest.
ParamWriter IdAndKind(int32_t commanderId, int32_t kind);

}  // namespace game

/*
 * Joins a fixed prefix, the object's text and the number into one DebugLog error line.
 */
#include "game/models/FlowNotificationModel.h"

#include <string>

#include "game/core/DebugLog.h"

namespace game {

void FlowNotificationModel::LogValue(std::string_view object, int32_t value) {
  DebugLog::Error("FlowNotificationModel: " + std::string(object) + " value " + std::to_string(value));
}

}  // namespace game

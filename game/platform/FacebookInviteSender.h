#pragma once
// Sends an invitation through the social network's request dialog and
// shows its outcome in the status texts of its base.

#include <string>
#include <string_view>

#include "game/platform/SocialDebugMenu.h"

namespace engine {
struct DialogResult;
}

namespace game {

class FacebookInviteSender : public SocialDebugMenu {
 public:
  static constexpr int32_t kMessageText = 2051;
  static constexpr int32_t kTitleText = 1321;
  static constexpr std::string_view kDefaultData = "invite";
  static constexpr std::string_view kErrorStatus = "Error";
  static constexpr std::string_view kCancelStatus = "Cancelled";
  static constexpr std::string_view kSuccessStatus = "Sent";
  static constexpr std::string_view kResponsePrefix = "Result: ";
  static constexpr std::string_view kEmptyResponse = "Empty response";

  void SendInvite();
  void HandleResult(const engine::DialogResult& result);

  std::string message;
  std::string title;
  std::string filters;     // a JSON list
  std::string exclusions;  // comma-separated ids
  std::string maxRecipients;
  std::string data = std::string(kDefaultData);
};

}  // namespace game

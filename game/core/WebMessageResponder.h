#pragma once
// Answers one fixed message of the in-app browser's page with a fixed
// script message.

#include <string>
#include <string_view>

#include "engine/object/MonoBehaviour.h"

namespace game {

class WebMessageResponder : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kAskedMessage = "vesker://ping";
  static constexpr std::string_view kReplyScript = "window.veskerReply && window.veskerReply('pong');";

  void Start() override;

  std::string Reply{kReplyScript};
};

}  // namespace game

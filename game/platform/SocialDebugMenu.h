#pragma once
// A developer menu for the social login, drawn with the immediate-mode GUI
// while BuildConfig::DevelopmentAids is on: a status line and buttons to
// initialise the library, log in for publishing and log out. The game's
// flows never need it.

#include <string>
#include <string_view>

#include "engine/object/MonoBehaviour.h"

namespace engine {
struct LoginResult;
}

namespace game {

class SocialDebugMenu : public engine::MonoBehaviour {
 public:
  static constexpr float kButtonHeight = 60.0f;
  static constexpr float kSideMargin = 30.0f;  // the screen width less this bounds a button
  static constexpr std::string_view kPublishPermission = "publish_actions";
  static constexpr std::string_view kInitButton = "Initialise";
  static constexpr std::string_view kPublishButton = "Log in for publishing";
  static constexpr std::string_view kLogoutButton = "Log out";

  void OnGUI() override;

  std::string status = "Ready";
  std::string lastResponse;

 protected:
  void OnPublishLogin(const engine::LoginResult& result);
};

}  // namespace game

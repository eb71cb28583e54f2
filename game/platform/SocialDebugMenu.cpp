#include "game/platform/SocialDebugMenu.h"

#include <algorithm>

#include "engine/io/Screen.h"
#include "engine/media/GUI.h"
#include "engine/object/Ref.h"
#include "engine/platform/SocialSdk.h"
#include "game/platform/FacebookGameBridge.h"
#include "game/core/BuildConfig.h"

namespace game {

void SocialDebugMenu::OnGUI() {
  if (!BuildConfig::DevelopmentAids) return;
  const float width = std::max(0.0f, static_cast<float>(engine::Screen::width()) - kSideMargin);
  float y = 0.0f;
  const auto row = [&] {
    const engine::Rect rect(kSideMargin / 2.0f, y, width, kButtonHeight);
    y += kButtonHeight;
    return rect;
  };
  // The user id is the social network's public id; the token is never shown.
  engine::GUI::Label(row(), "User: " + FacebookGameBridge::GetUserId() +
                                (FacebookGameBridge::IsLoggedIn() ? " (logged in)" : " (logged out)") + "\n" + status +
                                "\n" + lastResponse);

  engine::GUI::SetEnabled(!FacebookGameBridge::IsInitialized());
  if (engine::GUI::Button(row(), std::string(kInitButton))) FacebookGameBridge::InitSdk();

  engine::GUI::SetEnabled(FacebookGameBridge::IsInitialized());
  if (engine::GUI::Button(row(), std::string(kPublishButton))) {
    engine::Ref<SocialDebugMenu> self(this);
    engine::SocialSdk::LogInWithPublishPermissions({std::string(kPublishPermission)},
                                                   [self](const engine::LoginResult& result) {
                                                     if (self) self->OnPublishLogin(result);
                                                   });
  }

  engine::GUI::SetEnabled(FacebookGameBridge::IsLoggedIn());
  if (engine::GUI::Button(row(), std::string(kLogoutButton))) FacebookGameBridge::Logout();
  engine::GUI::SetEnabled(true);
}

void SocialDebugMenu::OnPublishLogin(const engine::LoginResult& result) {
  if (!result.error.empty()) {
    status = "Error";
  } else if (result.cancelled) {
    status = "Cancelled";
  } else {
    status = "Logged in";
  }
}

}  // namespace game

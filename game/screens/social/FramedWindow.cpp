/*
 * Keeps a login and a share button in step with the network sign-in state, which is read afresh on
 * each update rather than stored.
 */
#include "game/screens/social/FramedWindow.h"

#include <string>

#include "engine/platform/SocialSdk.h"
#include "game/platform/FacebookGameBridge.h"
#include "game/core/BuildConfig.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/screens/social/SharePopup.h"

namespace game {

void FramedWindow::Show() {
  Screen2DHandler::Show();
  // Listeners added on every show would fire once per show on one press.
  if (listenersAdded_) return;
  listenersAdded_ = true;
  if (loginButton) loginButton->AddListener(UiEventKind::Press, UiEventHandler::Bind(this, &FramedWindow::OnLogin));
  if (shareButton) shareButton->AddListener(UiEventKind::Press, UiEventHandler::Bind(this, &FramedWindow::OnShare));
}

void FramedWindow::Refresh() {
  // The base overload is named on purpose: this class's own Open() calls Refresh and would recurse
  // without end.
  Screen2DHandler::Open(false);
  if (frameElement) frameElement->SetVisible(true);
  UpdateSocialButtons();
  // Has to come last, because UpdateSocialButtons makes the frame visible again.
  if (!BuildConfig::switches[kFrameSwitch] && frameElement) frameElement->SetVisible(false);
}

void FramedWindow::UpdateSocialButtons() {
  if (frameElement) frameElement->SetVisible(true);
  const bool signedIn = engine::SocialSdk::isLoggedIn();
  if (loginButton) loginButton->SetVisible(!signedIn);
  if (shareButton) shareButton->SetVisible(signedIn);
}

void FramedWindow::RefreshIfReady() {
  if (frameElement) UpdateSocialButtons();
}

void FramedWindow::OnLoginClicked() { FacebookGameBridge::Login({}); }

void FramedWindow::OnShareClicked() {
  SharePopup::Show(std::string(kShareMessage), std::string(kShareTitle));
  // The two calls take the texts in opposite order: the popup wants the message first, the bridge
  // the title.
  FacebookGameBridge::ShareLink(std::string(kShareTitle), std::string(kShareMessage));
}

}  // namespace game

/*
 * Offers a share and carries it through a login if one is needed. The static Show creates, sets up
 * and opens the popup; Share then either posts at once or sets sharePending, and Update polls the
 * login state to finish the job.
 */
#include "game/screens/social/SharePopup.h"

#include "engine/object/GameObject.h"
#include "game/core/LocalizedStringTable.h"
#include "game/platform/FacebookGameBridge.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

engine::GameObject* SharePopup::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("Share", parent);
  auto* w = b.Window<SharePopup>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {560, 320});
  b.Button("Close", {250, 130}, {48, 48}).Text("X").Bind(w->closeButton);
  b.Button("Share", {0, -100}, {260, 64}).Text("Share").Bind(w->shareButton);
  return b.root();
}

void SharePopup::Setup(const std::optional<std::string>& newDescription, const std::optional<std::string>& newHeadline) {
  description = newDescription.value_or(std::string());
  // Only an absent headline gets the default; an empty one is kept as it is.
  headline = newHeadline ? *newHeadline : LocalizedStringTable::Instance().GetText(kDefaultHeadlineId);
}

void SharePopup::Show() {
  Screen2DHandler::Show();
  if (closeButton) closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &SharePopup::OnClose));
  if (shareButton) shareButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &SharePopup::OnShare));
}

void SharePopup::Open() {
  Screen2DHandler::Open();
  sharePending = false;
}

void SharePopup::Close() {
  Screen2DHandler::Close();
  engine::Object::Destroy(gameObject());
}

void SharePopup::Share() {
  if (FacebookGameBridge::IsLoggedIn()) {
    // The bridge takes the headline first, the reverse of Setup; both are strings, so a swap would
    // compile.
    FacebookGameBridge::ShareLink(headline, description);
    return;
  }
  sharePending = true;
  // No callback is passed, so the login's outcome is noticed only by Update.
  FacebookGameBridge::Login({});
}

void SharePopup::Update() {
  if (!sharePending || !FacebookGameBridge::IsLoggedIn()) return;
  // Cleared first, so that one login leads to one share.
  sharePending = false;
  Share();
}

void SharePopup::Show(const std::optional<std::string>& description, const std::optional<std::string>& headline) {
  auto* popup = PopupManager::CreatePopup<SharePopup>(kPrefabPath);
  if (popup == nullptr) return;
  popup->Setup(description, headline);
  popup->Open();
}

}  // namespace game

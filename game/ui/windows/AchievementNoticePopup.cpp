/*
 * Keeps what Setup is given and writes it to the labels and the icon holder only when Open runs,
 * so Setup has to come first. Show ties the close button to OnClose, which leads to Close and from
 * there to the destruction of the game object. BuildPrefab fills the element references, and the
 * methods check each one before using it.
 */
#include "game/ui/windows/AchievementNoticePopup.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {

engine::GameObject* AchievementNoticePopup::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("AchievementNotice", parent);
  auto* w = b.Window<AchievementNoticePopup>();
  b.Image("Panel", {0, 0}, {520, 200});
  b.Image("Icon", {-180, 0}, {96, 96}).Bind(w->iconHolder);
  b.Label("Name", {60, 40}, {360, 40}).Overflow(4, 360).Bind(w->nameLabel);
  b.Label("Amount", {60, -30}, {360, 40}).Bind(w->amountLabel);
  b.Button("Close", {230, 70}, {48, 48}).Text("X").Bind(w->closeButton);
  return b.root();
}

void AchievementNoticePopup::Setup(std::string name, std::shared_ptr<engine::Texture> icon, int32_t premium) {
  name_ = std::move(name);
  icon_ = std::move(icon);
  premium_ = premium;
}

void AchievementNoticePopup::Show() {
  Screen2DHandler::Show();
  if (closeButton) {
    closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &AchievementNoticePopup::OnClose));
  }
}

void AchievementNoticePopup::Open() {
  Screen2DHandler::Open();
  if (nameLabel) nameLabel->SetText(name_);
  if (amountLabel) {
    // A reward without premium currency shows no amount.
    amountLabel->SetVisible(premium_ > 0);
    amountLabel->SetText(std::to_string(premium_));
  }
  // Without an icon the holder keeps what the prefab gave it.
  if (iconHolder && icon_) iconHolder->SetTexture(icon_);
}

void AchievementNoticePopup::Close() {
  Screen2DHandler::Close();
  engine::Object::Destroy(gameObject());
}

}  // namespace game

/*
 * Shows a short-lived notice and keeps track of the one on screen. The static Show creates it from
 * its prefab, hands it its content, opens it and records it in a shared reference; Update then
 * counts time until it closes itself. Closing destroys the object and frees the shared reference,
 * which lets the next notice appear.
 */
#include "game/screens/ItemNoticePopup.h"

#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/base/SoundPlayer.h"
#include "game/models/SceneRefs.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

engine::Ref<ItemNoticePopup>& Shown() {
  static engine::Ref<ItemNoticePopup> shown;
  return shown;
}

}  // namespace

void ItemNoticePopup::Show(std::optional<std::string> text, std::shared_ptr<engine::Texture> icon, int32_t count) {
  if (Shown()) return;  // one at a time
  auto* notice = PopupManager::CreatePopup<ItemNoticePopup>(kPrefabPath);
  if (notice == nullptr) return;
  // Must come before Open, which reads the stored text, icon and count.
  notice->Setup(std::move(text), std::move(icon), count);
  notice->Open();
  Shown() = notice;
}

ItemNoticePopup* ItemNoticePopup::Current() { return Shown().Get(); }

engine::GameObject* ItemNoticePopup::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("ItemNotice", parent);
  auto* notice = b.Window<ItemNoticePopup>();
  b.Image("Panel", {0, 200}, {520, 90});
  b.Image("Icon", {-200, 200}, {64, 64}).Bind(notice->iconElement);
  b.Label("Text", {20, 200}, {300, 40}).Overflow(4, 300).Bind(notice->textLabel);
  b.Label("Count", {210, 200}, {80, 40}).Bind(notice->countLabel);
  return b.root();
}

void ItemNoticePopup::Setup(std::optional<std::string> text, std::shared_ptr<engine::Texture> icon, int32_t count) {
  text_ = std::move(text);
  icon_ = std::move(icon);
  count_ = count;
}

void ItemNoticePopup::Update() {
  if (state_ != kOpen) return;
  elapsed_ += engine::Time::deltaTime();
  // The time must pass the limit, not just reach it: with a life of 5 s, 4.9 plus a frame of 0.2
  // gives 5.1 and closes.
  if (elapsed_ > NoticePopup::kLifeSeconds) Close(false);
}

void ItemNoticePopup::Open() {
  Screen2DHandler::Open();
  // A missing text hides the label; an empty string still counts as a text and is set.
  if (text_) {
    if (textLabel) textLabel->SetText(*text_);
  } else if (textLabel) {
    textLabel->SetVisible(false);
  }
  if (icon_ && iconElement) iconElement->SetTexture(icon_);
  if (countLabel) countLabel->SetText(std::to_string(count_));
  elapsed_ = 0.0f;
  if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->Play(kSoundId);
}

void ItemNoticePopup::Close(bool flag) {
  Screen2DHandler::Close(flag);
  text_.reset();
  icon_.reset();
  engine::Object::Destroy(gameObject());
  // Cleared only when it points at this notice, so closing another instance leaves the recorded
  // one in place.
  if (Shown().Get() == this) Shown().Reset();
}

}  // namespace game

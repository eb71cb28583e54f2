/*
 * Shows a short notice that closes on a tap or, with autoClose_ set, after kLifeSeconds. Both
 * prefabs share BuildNotice and differ in name and in the height of the line label. Open picks the
 * label by style and restarts the timer; Close runs the stored callback and then destroys the
 * object.
 */
#include "game/ui/windows/NoticePopup.h"

#include "engine/runtime/Time.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {
namespace {

engine::GameObject* BuildNotice(const char* name, engine::Transform* parent, float lineY) {
  PrefabBuilder b(name, parent);
  auto* notice = b.Window<NoticePopup>();
  // Tapping anywhere on the notice closes it.
  notice->screen->hitRect = {-2048.0f, -2048.0f, 4096.0f, 4096.0f};
  notice->screen->colliderDepth = 1.0f;
  b.Label("BoxText", {0, 0}, {560, 160}).Overflow(1, 560).Bind(notice->firstLabel);
  b.Label("LineText", {0, lineY}, {800, 40}).Overflow(4, 800).Bind(notice->secondLabel);
  return b.root();
}

}  // namespace

engine::GameObject* NoticePopup::BuildPrefab(engine::Transform* parent) {
  return BuildNotice("Notice", parent, 220.0f);
}

engine::GameObject* NoticePopup::BuildAltPrefab(engine::Transform* parent) {
  return BuildNotice("AltNotice", parent, -220.0f);
}

void NoticePopup::Start() { WireTap(); }

void NoticePopup::WireTap() {
  if (!screen) return;
  // Clearing first means wiring again leaves a single OnTap listener.
  screen->RemoveAllListeners(UiEventKind::Click);
  screen->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &NoticePopup::OnTap));
}

void NoticePopup::Update() {
  // Time adds up only while the notice is open, so other states do not use up its life.
  if (state_ != kOpen || !autoClose_) return;
  elapsed_ += engine::Time::deltaTime();
  if (elapsed_ > kLifeSeconds) Close(false);
}

void NoticePopup::Open() {
  Screen2DHandler::Open();
  if (text_) {
    if (style_ != NoticeStyle::MessageBox) {
      if (firstLabel) firstLabel->SetVisible(false);
      if (secondLabel) secondLabel->SetVisible(true);
      activeLabel_ = secondLabel;
    } else {
      if (firstLabel) firstLabel->SetVisible(true);
      if (secondLabel) secondLabel->SetVisible(false);
      activeLabel_ = firstLabel;
    }
    if (activeLabel_) {
      activeLabel_->SetVisible(false);
      activeLabel_->SetVisible(true);
      activeLabel_->SetText(*text_);
    }
  } else if (activeLabel_) {
    activeLabel_->SetVisible(false);
  }
  elapsed_ = 0.0f;
}

void NoticePopup::Close(bool flag) {
  Screen2DHandler::Close(flag);
  text_.reset();
  if (closeCallback_) {
    // The callback is moved out and the member reset before the call, so a Close made from inside
    // the callback finds none and cannot run it twice. Destroy comes afterwards because the event
    // passes this notice as its element.
    const UiEventHandler callback = std::move(closeCallback_);
    closeCallback_ = UiEventHandler();
    callback(ElementEvent(UiEventKind::Press, this));
  }
  engine::Object::Destroy(gameObject());
}

}  // namespace game

#include "game/ui/kit/TextField2D.h"

#include "engine/input/TouchScreenKeyboard.h"
#include "engine/io/Screen.h"
#include "engine/text/Utf16.h"
#include "game/ui/kit/ButtonLook.h"
#include "game/ui/kit/TouchKeyboardService.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {

namespace {
constexpr float kPlaceholderGrey = 0.5f;
}

void TextField2D::Init() {
  if (initialised_) return;
  // Before the images bind their materials, so a reset goes back to the face.
  ButtonLook::Dress(*this);
  Toggle2D::Init();
  normalTextColor_ = GetTextColor();
  initialText_ = Label2D::GetText();
}

void TextField2D::Start() {
  ApplyInitialText();
  initialText_ = Label2D::GetText();
  VeskerUI* root = VeskerUI::Find();
  if (root != nullptr && root->interfaceCamera) {
    // Top-left origin in screen pixels; nothing in the kit reads it.
    const engine::Vector3 position = transform()->position();
    const engine::Vector3 topLeft = root->interfaceCamera->WorldToScreenPoint(position);
    const engine::Vector3 corner = root->interfaceCamera->WorldToScreenPoint(
        {position.x + hitRect.width, position.y - hitRect.height, position.z});
    const float screenHeight = static_cast<float>(engine::Screen::height());
    screenRect_ = {topLeft.x, screenHeight - topLeft.y, corner.x - topLeft.x, topLeft.y - corner.y};
  }
  if (text_.empty()) SetTextColor(kPlaceholderGrey, kPlaceholderGrey, kPlaceholderGrey, 1.0f);
}

void TextField2D::SetText(std::string_view text) {
  text_ = std::string(text);
  if (text_.empty()) {
    SetTextColor(kPlaceholderGrey, kPlaceholderGrey, kPlaceholderGrey, 1.0f);
    Label2D::SetText("");
    return;
  }
  SetTextColor(normalTextColor_.r, normalTextColor_.g, normalTextColor_.b, normalTextColor_.a);
  Label2D::SetText(IsPassword() ? Masked() : text_);
}

std::string TextField2D::Masked() const {
  std::string mask;
  const size_t count = engine::Utf16Length(text_);
  for (size_t i = 0; i < count; ++i) mask += kMaskText;
  return mask;
}

std::string TextField2D::DumpState() const {
  return "text field \"" + (IsPassword() ? Masked() : text_) + "\"" + (IsOn() ? ", editing" : "");
}

bool TextField2D::IsEditing() {
  TouchKeyboardService& service = TouchKeyboardService::Instance();
  return service.IsActive() && service.GetCurrentField() == this;
}

void TextField2D::SetSelected(bool selected) {
  // The on flag is the toggle's; SetOn would also touch the highlight.
  if (selected != IsOn()) Flip();
  if (!enabled_) return;
  if (selected) {
    if (onImage) {
      onImage->SetShown(true);
      currentImageQuad_ = onImage;
    }
    if (imageQuad) imageQuad->SetShown(false);
  } else {
    currentImageQuad_ = imageQuad;
    if (imageQuad) imageQuad->SetShown(true);
    if (onImage) onImage->SetShown(false);
  }
}

void TextField2D::Toggle() {
  Flip();
  SetSelected(IsOn());
  PlayTouchSound(false);
  if (!IsOn()) {
    EndEdit();
    return;
  }
  TouchKeyboardService::Instance().Open(this, text_, inputKind, maxLength, true);
}

void TextField2D::Update() {
  if (!enabled_) return;
  TouchKeyboardService& service = TouchKeyboardService::Instance();
  // Only the field that owns the keyboard takes part in editing: marking
  // every field started would have each of them submit when it closes. A
  // field whose keyboard went to another is done, without a submit.
  if (service.GetCurrentField() != this) {
    if (started_) {
      started_ = false;
      SetSelected(false);
    }
    return;
  }
  if (service.IsActive() || engine::TouchScreenKeyboard::visible()) {
    SetText(service.GetText(this));
    if (!started_ && begin_) begin_(this);
    started_ = true;
    return;
  }
  EndEdit();
}

void TextField2D::EndEdit() {
  if (!started_) return;
  TouchKeyboardService& service = TouchKeyboardService::Instance();
  if (!service.WasCanceled() && submit_) submit_();
  if (end_) end_(this);
  SetSelected(false);
  service.Close();
  started_ = false;
}

}  // namespace game

/*
 * Binds a text child and an image quad to one element and passes text, colour and click calls on
 * to whichever of the two exists. Init finds both parts and puts on the first text; SetText and
 * SetTextColor run it themselves when called before the object wakes. textSet_ records that a text
 * has been put on, so the key's text cannot replace it later. Changes of text end in FollowText,
 * which keeps the leading icon in step.
 */
#include "game/ui/kit/Label2D.h"

#include "engine/object/GameObject.h"
#include "game/core/LocalizedStringTable.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {

void Label2D::Init() {
  // SetText or SetTextColor may have run Init already. A second pass would point currentImageQuad_
  // back at the configured quad.
  if (initialised_) return;
  Element2D::Init();
  if (imageQuad) {
    imageQuad->Init();
    currentImageQuad_ = imageQuad;
  }
  if (engine::Transform* child = transform()->Find(std::string(kTextChildName))) {
    if (auto* text = child->GetComponent<UITextInstance>()) {
      textInstance_ = text;
      text->Init();
    }
  }
  // Must follow the binding above: without textInstance_ the call returns and puts on no text.
  ApplyInitialText();
}

void Label2D::ApplyInitialText() {
  // Init and Start both call this, and the first to succeed sets textSet_. With key "farewell", an
  // early SetText("Filled early") first puts on the key's text through Init, then replaces it;
  // Start finds textSet_ true and leaves it.
  if (!textInstance_ || textSet_) return;
  if (!textKey.empty()) {
    const std::string text = LocalizedStringTable::Instance().GetTextByKey(textKey);
    textInstance_->SetInitialText(&text);
  } else {
    // Null means no key was given, which differs from a pointer to an empty string: a key missing
    // from the table yields "" and blanks the label.
    textInstance_->SetInitialText(nullptr);
  }
  textSet_ = true;
  FollowText();
}

void Label2D::FollowText() {
  if (engine::Transform* icon = transform()->Find(std::string(kLeadingIconName))) {
    // Reads the text back, so callers store it first: "" hides the icon, "3" shows it again. A
    // label with no text child reads as empty and hides it too.
    icon->gameObject()->SetActive(!GetText().empty());
  }
}

void Label2D::SetTextVisible(bool visible) {
  if (textInstance_) textInstance_->gameObject()->SetActive(visible);
}

void Label2D::SetTextById(int32_t textId) { SetText(LocalizedStringTable::Instance().GetText(textId)); }

void Label2D::SetText(std::string_view text) {
  // A label filled before it woke (its object still inactive) binds its
  // text child now, so the text is not lost.
  if (!initialised_) Init();
  if (textInstance_) textInstance_->SetText(text);
  textSet_ = true;
  FollowText();
}

std::string Label2D::GetText() const { return textInstance_ ? textInstance_->GetText() : std::string(); }

void Label2D::SetTextColor(float r, float g, float b, float a) {
  // Set while its prefab is built (the object not woken yet), the colour
  // is not lost: the text child binds now, as for SetText.
  if (!initialised_) Init();
  if (textInstance_) textInstance_->SetColor(r, g, b, a);
}

engine::Color Label2D::GetTextColor() const {
  return textInstance_ ? textInstance_->GetColor() : engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
}

void Label2D::SetHighlightColor(float r, float g, float b, float a) {
  if (textInstance_) textInstance_->SetHighlightColor(r, g, b, a);
}

engine::Color Label2D::GetHighlightColor() const {
  return textInstance_ ? textInstance_->GetHighlightColor() : engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
}

void Label2D::SetHighlighted(bool highlighted) {
  if (textInstance_) textInstance_->SetHighlighted(highlighted);
}

void Label2D::SetStyleFlag(bool disabledLook) {
  if (textInstance_) textInstance_->SetDisabledLook(disabledLook);
}

engine::Vector2 Label2D::GetTextSize() const { return textInstance_ ? textInstance_->GetSize() : engine::Vector2{}; }

int32_t Label2D::GetLineCount() const { return textInstance_ ? textInstance_->GetLineCount() : 0; }

void Label2D::SetColor(float r, float g, float b, float a) {
  // The text is tinted through SetMaterialColor, a separate route from the SetColor behind
  // SetTextColor.
  if (currentImageQuad_) currentImageQuad_->SetColor(r, g, b, a);
  if (textInstance_) textInstance_->SetMaterialColor(r, g, b, a);
}

void Label2D::SetOverlayColor(float r, float g, float b, float a) {
  if (currentImageQuad_) currentImageQuad_->SetOverlayColor(r, g, b, a);
  if (textInstance_) textInstance_->SetOverlayColor(r, g, b, a);
}

void Label2D::SetAlpha(float a) {
  if (currentImageQuad_) currentImageQuad_->SetAlpha(a);
  if (textInstance_) textInstance_->SetAlpha(a);
}

void Label2D::ResetColor() {
  if (currentImageQuad_) currentImageQuad_->ResetColor();
  if (textInstance_) textInstance_->RestoreMaterial();
}

void Label2D::ShowUnavailable() {
  if (currentImageQuad_) currentImageQuad_->ShowUnavailable();
}

void Label2D::ShowAvailable() {
  if (currentImageQuad_) currentImageQuad_->ShowAvailable();
}

void Label2D::SetTexture(std::shared_ptr<engine::Texture> texture) {
  if (!imageQuad) return;
  // No picture keeps the one shown; a frame that never had one draws nothing.
  if (!texture) {
    BlankImage::Apply(this);
    return;
  }
  imageQuad->SetTexture(std::move(texture));
}

void Label2D::CopyImageFrom(const Quad2D* quad) {
  if (imageQuad && quad != nullptr) imageQuad->CopyFrom(*quad);
}

void Label2D::SetClickHandler(const UiEventHandler& handler) {
  clickable_ = true;
  AddListener(UiEventKind::LabelClick, handler);
}

void Label2D::ClearClickHandler() {
  clickable_ = false;
  RemoveAllListeners(UiEventKind::LabelClick);
}

void Label2D::OnTap() {
  // A LabelClick listener added by another route hears no tap until SetClickHandler has set
  // clickable_.
  if (clickable_) DispatchEvent(ElementEvent(UiEventKind::LabelClick, this));
}

}  // namespace game

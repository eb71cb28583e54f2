#pragma once
// The kit's text element: shows one text through a UITextInstance on its
// child object named kTextChildName and, optionally, an image through an
// image quad. It is the base of every interactive element, so buttons,
// toggles and the other widgets all carry a text and an image.

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/media/Texture.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Quad2D.h"
#include "game/ui/kit/UITextInstance.h"

namespace game {

class Label2D : public Element2D {
 public:
  static constexpr std::string_view kTextChildName = "Text";
  // An amount's pictogram before its text (see PrefabBuilder::LeadingIcon):
  // it shows while the label has a text to stand beside.
  static constexpr std::string_view kLeadingIconName = "LeadingIcon";

  // Prefab settings.
  engine::Ref<Quad2D> imageQuad;
  std::string textKey;  // string-table key of the first text; empty keeps the configured text

  // Also puts on the key's text: a label shown in the frame it wakes
  // shows its caption at once, not a frame later.
  void Init() override;
  void Start() override { ApplyInitialText(); }
  // The key's text, unless a text was set before.
  void ApplyInitialText();

  virtual void SetTextVisible(bool visible);
  virtual void SetTextById(int32_t textId);
  virtual void SetText(std::string_view text);
  std::string GetText() const;

  void SetTextColor(float r, float g, float b, float a);
  engine::Color GetTextColor() const;
  void SetHighlightColor(float r, float g, float b, float a);
  engine::Color GetHighlightColor() const;
  void SetHighlighted(bool highlighted);
  void SetStyleFlag(bool disabledLook);
  engine::Vector2 GetTextSize() const;
  int32_t GetLineCount() const;

  void SetColor(float r, float g, float b, float a) override;
  void SetOverlayColor(float r, float g, float b, float a) override;
  void SetAlpha(float a) override;
  void ResetColor() override;
  void ShowUnavailable() override;
  void ShowAvailable() override;

  // On the configured image quad (not the current one): the standard way to
  // put an icon on a widget.
  void SetTexture(std::shared_ptr<engine::Texture> texture);
  void CopyImageFrom(const Quad2D* quad);

  void SetTag(std::string tag) { tag_ = std::move(tag); }
  const std::string& GetTag() const { return tag_; }

  void SetClickHandler(const UiEventHandler& handler);
  void ClearClickHandler();
  bool IsClickable() const { return clickable_; }
  void OnTap();

  UITextInstance* GetTextInstance() const { return textInstance_.Get(); }
  Quad2D* GetCurrentImageQuad() const { return currentImageQuad_.Get(); }

 protected:
  engine::Ref<Quad2D> currentImageQuad_;
  engine::Ref<UITextInstance> textInstance_;
  bool textSet_ = false;

 private:
  // The leading icon shown with a text, hidden without one.
  void FollowText();

  std::string tag_;
  bool clickable_ = false;
};

}  // namespace game

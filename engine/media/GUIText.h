#pragma once
// Text drawn flat over the screen, placed like a GUITexture by its object's
// position. Its colour is the colour of its material, which it makes on
// first use (a text-shader material of its own) unless one is given.

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/media/Font.h"
#include "engine/media/Material.h"
#include "engine/media/TextAnchor.h"
#include "engine/object/Component.h"

namespace engine {

class GUIText : public Behaviour {
 public:
  GUIText() = default;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const std::shared_ptr<Material>& material();
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
  // The material's colour.
  Color color() { return material()->color(); }
  void SetColor(const Color& color) { material()->SetColor(color); }
  const std::shared_ptr<Font>& font() const { return font_; }
  void SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  TextAnchor anchor() const { return anchor_; }
  void SetAnchor(TextAnchor anchor) { anchor_ = anchor; }
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  Vector2 pixelOffset() const { return pixelOffset_; }
  void SetPixelOffset(const Vector2& offset) { pixelOffset_ = offset; }

 private:
  std::string text_;
  std::shared_ptr<Material> material_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 0;
  TextAnchor anchor_ = TextAnchor::UpperLeft;
  TextAlignment alignment_ = TextAlignment::Left;
  Vector2 pixelOffset_;
};

}  // namespace engine

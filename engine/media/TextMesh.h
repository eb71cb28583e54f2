#pragma once
// Text drawn in the world with a dynamic font. Headless it keeps what would
// be drawn. Changing the text, font, size or style requests the text's
// characters in the font, so the font holds their glyphs (and may raise its
// texture-rebuilt callbacks) at once, as the engine does when it regenerates
// the text's mesh.

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/media/Font.h"
#include "engine/media/TextAnchor.h"
#include "engine/object/Component.h"

namespace engine {

class TextMesh : public Component {
 public:
  TextMesh() = default;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  const std::shared_ptr<Font>& font() const { return font_; }
  void SetFont(std::shared_ptr<Font> font);
  // 0: the font's own size.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style);

  float characterSize() const { return characterSize_; }
  void SetCharacterSize(float size) { characterSize_ = size; }
  TextAnchor anchor() const { return anchor_; }
  void SetAnchor(TextAnchor anchor) { anchor_ = anchor; }
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  Color color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
  float tabSize() const { return tabSize_; }
  void SetTabSize(float size) { tabSize_ = size; }
  bool richText() const { return richText_; }
  void SetRichText(bool rich) { richText_ = rich; }
  float offsetZ() const { return offsetZ_; }
  void SetOffsetZ(float offset) { offsetZ_ = offset; }

 private:
  void RequestGlyphs();

  std::string text_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 0;
  FontStyle fontStyle_ = FontStyle::Normal;
  float characterSize_ = 1.0f;
  TextAnchor anchor_ = TextAnchor::UpperLeft;
  TextAlignment alignment_ = TextAlignment::Left;
  Color color_ = Color::white;
  float lineSpacing_ = 1.0f;
  float tabSize_ = 4.0f;
  bool richText_ = true;
  float offsetZ_ = 0.0f;
};

}  // namespace engine

/*
 * Each setter stores its value before calling RequestGlyphs, which reads the fields, so the font
 * gets the new state; without a font or text nothing is requested.
 */
#include "engine/media/TextMesh.h"

namespace engine {

void TextMesh::RequestGlyphs() {
  if (font_ && !text_.empty()) font_->RequestCharactersInTexture(text_, fontSize_, fontStyle_);
}

void TextMesh::SetText(std::string text) {
  text_ = std::move(text);
  RequestGlyphs();
}

void TextMesh::SetFont(std::shared_ptr<Font> font) {
  font_ = std::move(font);
  RequestGlyphs();
}

void TextMesh::SetFontSize(int size) {
  fontSize_ = size;
  RequestGlyphs();
}

void TextMesh::SetFontStyle(FontStyle style) {
  fontStyle_ = style;
  RequestGlyphs();
}

}  // namespace engine

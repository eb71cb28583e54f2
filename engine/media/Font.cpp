/*
 * Records which glyphs a font's texture holds and gives out their metrics and places in it.
 * RequestCharactersInTexture adds the missing glyphs and then calls Rebuild, which lays out all of
 * them again and raises the callbacks; GetCharacterInfo only reads the result. A copied
 * CharacterInfo may therefore have an outdated uv after a later request. The rebuild listeners are
 * shared by all fonts, while the glyphs and the single own callback belong to one font.
 */
#include "engine/media/Font.h"

#include <cmath>
#include <utility>

#include "engine/math/Convert.h"
#include "engine/runtime/Services.h"
#include "engine/text/Utf16.h"

namespace engine {
namespace {

struct Listener {
  int id;
  Font::RebuiltListener callback;
};

std::vector<Listener>& Listeners() {
  static std::vector<Listener> listeners;
  return listeners;
}

// Not set back by ResetToStart, so an id from before a reset does not match a listener added after
// it.
int& NextListenerId() {
  static int next = 0;
  return next;
}

int Scale(int value, int size, int designSize) {
  // No usable design size to scale from: the value passes through unchanged.
  if (designSize <= 0) return value;
  // Ties go to the even number in the default rounding mode: from size 16 to 24, a 3 becomes 4.5
  // and then 4, while a 5 becomes 7.5 and then 8.
  return SaturateToInt32(
      std::nearbyint(static_cast<float>(value) * static_cast<float>(size) / static_cast<float>(designSize)));
}

int Round(float value) { return SaturateToInt32(std::nearbyint(value)); }

}  // namespace

Font::Font(std::string name, int fontSize)
    : Object(std::move(name)),
      fontSize_(fontSize),
      lineHeight_(fontSize),
      material_(std::make_shared<Material>(Shader::Find("GUI/Text Shader"))) {
  material_->SetName("Font Material");
}

void Font::AddGlyph(char32_t character, const GlyphMetrics& metrics) { descriptor_[character] = metrics; }

bool Font::HasCharacter(char32_t character) const {
  // A single registered glyph is enough to switch off the fallback range below.
  if (!descriptor_.empty()) return descriptor_.count(character) != 0;
  return character >= U' ' && character != U'\x7F';
}

GlyphMetrics Font::MetricsFor(char32_t character, int size) const {
  if (!descriptor_.empty()) {
    // at() throws for an unregistered character, so callers check HasCharacter first.
    const GlyphMetrics& m = descriptor_.at(character);
    return {Scale(m.advance, size, fontSize_), Scale(m.minX, size, fontSize_), Scale(m.maxX, size, fontSize_),
            Scale(m.minY, size, fontSize_), Scale(m.maxY, size, fontSize_)};
  }
  const float s = static_cast<float>(size);
  // At size 20 the advance is 12 and the box runs from y -4 to 16.
  const int advance = Round(0.6f * s);
  if (character == U' ') return {advance, 0, 0, 0, 0};
  return {advance, 0, advance, Round(-0.2f * s), Round(0.8f * s)};
}

bool Font::GetCharacterInfo(char32_t character, CharacterInfo& info, int size, FontStyle style) const {
  // Looked up by the resolved size, so size 0 and the font's own size find the same glyph.
  auto it = glyphs_.find({character, ResolveSize(size), style});
  if (it == glyphs_.end()) return false;
  info = it->second;
  return true;
}

void Font::RequestCharactersInTexture(std::string_view text, int size, FontStyle style) {
  const int resolved = ResolveSize(size);
  bool added = false;
  for (size_t pos = 0; pos < text.size();) {
    const Utf8Char ch = DecodeUtf8(text, pos);
    // Moves on before any of the skips below, or a skipped character would be decoded again
    // forever.
    pos += ch.length;
    if (!HasCharacter(ch.codePoint)) continue;
    const GlyphKey key{ch.codePoint, resolved, style};
    // Covers repeats within the text as well as earlier requests.
    if (glyphs_.count(key) != 0) continue;
    const GlyphMetrics m = MetricsFor(ch.codePoint, resolved);
    CharacterInfo info;
    info.index = ch.codePoint;
    info.size = resolved;
    info.style = style;
    info.advance = m.advance;
    info.vert = Rect(static_cast<float>(m.minX), static_cast<float>(m.minY), static_cast<float>(m.maxX - m.minX),
                     static_cast<float>(m.maxY - m.minY));
    glyphs_.emplace(key, info);
    added = true;
  }
  if (added) Rebuild();
}

void Font::Rebuild() {
  // A square grid big enough for every glyph, filled in key order.
  int columns = 1;
  while (columns * columns < static_cast<int>(glyphs_.size())) ++columns;
  const float cell = 1.0f / static_cast<float>(columns);
  int slot = 0;
  for (auto& [key, info] : glyphs_) {
    const int column = slot % columns;
    const int row = slot / columns;
    // v points up, so row 0 starts at the top edge, 1, and the height is negative. Five glyphs
    // need 3 columns; slot 4 is column 1, row 1, with its top-left corner at (1/3, 2/3).
    info.uv = Rect(static_cast<float>(column) * cell, 1.0f - static_cast<float>(row) * cell, cell, -cell);
    ++slot;
  }
  // The layout is complete and counted before the first callback runs, so callbacks can read the
  // new rectangles.
  ++rebuildCount_;

  // Copies: a callback may change the listeners or the font's callback.
  if (RebuildCallback own = rebuildCallback_) own();
  const std::vector<Listener> listeners = Listeners();
  // Runs over the copy, so a listener removed by an earlier one is still called in this round.
  for (const auto& listener : listeners) listener.callback(this);
}

int Font::AddTextureRebuiltListener(RebuiltListener listener) {
  const int id = ++NextListenerId();
  Listeners().push_back({id, std::move(listener)});
  return id;
}

void Font::RemoveTextureRebuiltListener(int id) {
  std::erase_if(Listeners(), [id](const Listener& l) { return l.id == id; });
}

void Font::ResetToStart() { Listeners().clear(); }

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::Font, &Font::ResetToStart);
}  // namespace

}  // namespace engine

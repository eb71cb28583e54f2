#pragma once
// A dynamic font: glyphs are rendered into the font's texture on request, and
// only what was requested can be drawn. Headless there are no pixels; the
// font keeps which (character, size, style) glyphs its texture holds and
// answers their metrics and texture rectangles.
//
// Metrics come from a descriptor when glyphs were registered with AddGlyph
// (given at the font's fontSize and scaled linearly to other sizes, rounded
// half to even); such a font has exactly those characters. A font without
// registered glyphs uses fixed monospace metrics for every character from
// U+0020 up (but U+007F): at size s, advance round(0.6 s), a glyph box from
// x 0 to the advance and from y round(-0.2 s) to round(0.8 s), and an empty
// box for the space. Styles share the metrics; they only key the texture.
//
// Texture rectangles: the glyphs are laid out in a square grid in the order
// of (character, size, style). Adding glyphs rebuilds the texture (each
// glyph may move) and raises the texture-rebuilt callbacks once per request
// that added any: the font's own callback, then every listener.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/media/Material.h"
#include "engine/object/Object.h"

namespace engine {

enum class FontStyle : int32_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// What the font texture holds for one glyph.
struct CharacterInfo {
  char32_t index = 0;
  int size = 0;
  FontStyle style = FontStyle::Normal;
  // Pen movement to the next character, in pixels.
  int advance = 0;
  // The glyph quad relative to the pen on the baseline, y up: x = left edge,
  // y = bottom edge, width and height not negative.
  Rect vert;
  // The glyph in the texture, v up: (x, y) is the top-left corner; width runs
  // right and height is negative, so the bottom edge is at y + height. A
  // flipped glyph is stored turned: its top edge runs down the texture.
  Rect uv;
  bool flipped = false;

  int minX() const { return static_cast<int>(vert.x); }
  int maxX() const { return static_cast<int>(vert.x + vert.width); }
  int minY() const { return static_cast<int>(vert.y); }
  int maxY() const { return static_cast<int>(vert.y + vert.height); }
  int glyphWidth() const { return static_cast<int>(vert.width); }
  int glyphHeight() const { return static_cast<int>(vert.height); }
};

// One glyph of a font descriptor, in pixels at the font's fontSize.
struct GlyphMetrics {
  int advance = 0;
  int minX = 0;
  int maxX = 0;
  int minY = 0;
  int maxY = 0;
};

class Font : public Object {
 public:
  using RebuildCallback = std::function<void()>;
  using RebuiltListener = std::function<void(Font*)>;

  // The font's material (named "Font Material", text shader) is made here.
  explicit Font(std::string name = "", int fontSize = 16);

  int fontSize() const { return fontSize_; }
  // The fontSize unless set.
  int lineHeight() const { return lineHeight_; }
  void SetLineHeight(int height) { lineHeight_ = height; }
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  // Turns the font into a descriptor font (see above) and adds or replaces
  // one glyph. Glyphs already in the texture keep the metrics they were
  // added with.
  void AddGlyph(char32_t character, const GlyphMetrics& metrics);
  // Whether the font can supply the character at all.
  bool HasCharacter(char32_t character) const;

  // Fills info for a glyph the texture holds; false otherwise (request it
  // first). Size 0 or below means the font's fontSize.
  bool GetCharacterInfo(char32_t character, CharacterInfo& info, int size = 0,
                        FontStyle style = FontStyle::Normal) const;
  // Adds the text's characters (UTF-8) the font has and the texture lacks.
  void RequestCharactersInTexture(std::string_view text, int size = 0, FontStyle style = FontStyle::Normal);
  int glyphsInTexture() const { return static_cast<int>(glyphs_.size()); }
  int textureRebuildCount() const { return rebuildCount_; }

  // The font's own rebuild callback (one; setting replaces it).
  const RebuildCallback& textureRebuildCallback() const { return rebuildCallback_; }
  void SetTextureRebuildCallback(RebuildCallback callback) { rebuildCallback_ = std::move(callback); }
  // Listeners for every font's rebuilds. The returned id removes it.
  static int AddTextureRebuiltListener(RebuiltListener listener);
  static void RemoveTextureRebuiltListener(int id);

  // Drops every listener.
  static void ResetToStart();

 private:
  using GlyphKey = std::tuple<char32_t, int, FontStyle>;

  int ResolveSize(int size) const { return size > 0 ? size : fontSize_; }
  GlyphMetrics MetricsFor(char32_t character, int size) const;
  void Rebuild();

  int fontSize_;
  int lineHeight_;
  std::shared_ptr<Material> material_;
  std::map<char32_t, GlyphMetrics> descriptor_;
  // Ordered: the texture layout follows the key order.
  std::map<GlyphKey, CharacterInfo> glyphs_;
  RebuildCallback rebuildCallback_;
  int rebuildCount_ = 0;
};

}  // namespace engine

#pragma once
// One of the kit's bitmap fonts: a material whose texture holds pre-rendered
// glyphs, and a descriptor giving for every character code below 256 where
// its glyph lies in the texture, where it sits relative to the pen and how
// far it moves the pen. Fonts with an empty name have no bitmap: their
// texts are drawn only through the engine-font path.
//
// Descriptor (XML, as the BMFont tool writes it):
//   <font>
//     <common lineHeight=".." scaleW=".." scaleH=".."/>
//     <chars>
//       <char id=".." x=".." y=".." width=".." height=".." xoffset=".." yoffset=".." xadvance=".."/>
//     </chars>
//   </font>
// y counts from the top of the texture; yoffset downwards from the pen.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/media/Material.h"
#include "game/ui/kit/TextMeshBuffers.h"

namespace game {

class UITextInstance;

struct GlyphRecord {
  int32_t code = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t xOffset = 0;
  int32_t yOffset = 0;
  int32_t advance = 0;
};

class BitmapFont {
 public:
  static constexpr std::string_view kFontsFolder = "UI/Fonts/";
  static constexpr std::string_view kMaterialSuffix = "_mat";
  static constexpr int32_t kGlyphCount = 256;

  // Loads the font's material and descriptor from the resources; an empty
  // name makes a font without a bitmap.
  explicit BitmapFont(std::string_view name);

  static std::string DescriptorPathFor(std::string_view name) { return std::string(kFontsFolder).append(name); }
  static std::string MaterialPathFor(std::string_view name) {
    return std::string(kFontsFolder).append(name).append(kMaterialSuffix);
  }

  const std::string& name() const { return name_; }
  bool HasBitmap() const { return !noBitmap_; }
  // False for a font whose resources were missing: it lays out and draws nothing.
  bool HasGlyphTable() const { return !glyphs_.empty(); }
  const std::shared_ptr<engine::Material>& material() const { return material_; }
  void ReloadMaterial();
  void ParseDescriptor(std::string_view xml);
  static bool IsHexDigit(char32_t c);

  int32_t lineHeight() const { return lineHeight_; }
  int32_t textureWidth() const { return textureWidth_; }
  int32_t textureHeight() const { return textureHeight_; }
  // The record of a code below 256 (all zero when the descriptor has none).
  const GlyphRecord& Glyph(int32_t code) const;

  // Lays the text out (see TextLayout) and returns the formatted text; the
  // line count and widths stay on the font until the next layout.
  std::string Layout(std::string_view text, int32_t characterSpacing, int32_t overflowMode, bool tagsOn,
                     float boxWidth);
  void Layout(std::u32string_view text, int32_t characterSpacing, int32_t overflowMode, float boxWidth,
              std::u32string& out);
  int32_t lineCount() const { return lineCount_; }
  const std::vector<float>& lineWidths() const { return lineWidths_; }

  // Lays out the instance's text and writes its mesh.
  void BuildMesh(UITextInstance& instance);
  void AddGlyphQuad(int32_t code, float penX, float penY, float depth, std::vector<engine::Vector3>& vertices,
                    std::vector<engine::Vector2>& uvs) const;
  // Rewrites only the vertex colours of the instance's mesh.
  void RecolorMesh(UITextInstance& instance);

 private:
  float Advance(char32_t c, int32_t spacing) const;

  std::string name_;
  std::shared_ptr<engine::Material> material_;
  std::string descriptorPath_;
  std::string materialPath_;
  std::vector<GlyphRecord> glyphs_;  // kGlyphCount records once the descriptor is read
  int32_t lineCount_ = 1;
  std::vector<float> lineWidths_;
  int32_t lineHeight_ = 0;
  int32_t textureWidth_ = 0;
  int32_t textureHeight_ = 0;
  bool noBitmap_ = false;

  // Reused between builds.
  std::u32string decoded_;
  std::u32string formatted_;
  TextMeshBuffers buffers_;
  std::vector<engine::Color> recolor_;
};

}  // namespace game

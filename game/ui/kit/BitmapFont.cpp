/*
 * Turns a bitmap font's XML descriptor and material into a glyph table for codes 0 to 255, then
 * uses the table to break text into lines and to build one quad per visible glyph. Construction
 * loads both resources; if either is missing the table stays empty and BuildMesh does nothing.
 * Layout leaves the line widths and line count in members that PlaceLines reads straight
 * afterwards, so the two must stay together and use the same character spacing. Those members and
 * the text buffers are reused between calls, so a later layout overwrites an earlier one's
 * results.
 */
#include "game/ui/kit/BitmapFont.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/media/Mesh.h"
#include "engine/log/Debug.h"
#include "engine/text/XmlSetup.h"
#include "game/core/LocalizedStringTable.h"
#include "game/ui/kit/GlyphSheet.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/TextLayout.h"
#include "game/ui/kit/UITextInstance.h"

namespace game {
namespace {

constexpr const char* kMetricsElement = "common";
constexpr const char* kGlyphListElement = "chars";
constexpr const char* kMetricAttributes[] = {"lineHeight", "scaleW", "scaleH"};
// The order is that of GlyphRecord's fields, because the parsed numbers are handed over by
// position with the code first.
constexpr const char* kGlyphAttributes[] = {"id", "x", "y", "width", "height", "xoffset", "yoffset", "xadvance"};

bool IsElement(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// The attribute as a decimal integer; false when it is missing or not one.
bool ReadInt(xmlNode* node, const char* attribute, int32_t& out) {
  // xmlGetProp hands back a copy that must be released with xmlFree, so the result is worked out
  // before that and the text is not touched afterwards.
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(attribute));
  if (value == nullptr) return false;
  const char* text = reinterpret_cast<const char*>(value);
  const char* end = text + std::strlen(text);
  int32_t parsed = 0;
  const auto result = std::from_chars(text, end, parsed);
  // Requiring the parse to stop at the end refuses trailing text: "12px" reads 12 but fails. On
  // failure out keeps its old value.
  const bool ok = result.ec == std::errc() && result.ptr == end && end != text;
  xmlFree(value);
  if (ok) out = parsed;
  return ok;
}

class BitmapMetrics final : public TextLayout::Metrics {
 public:
  BitmapMetrics(const BitmapFont& font, int32_t spacing) : font_(font), spacing_(spacing) {}
  bool Advance(char32_t c, float& advance) const override {
    // Must agree with Placer in BuildMesh, which places nothing above 255; otherwise measured and
    // drawn widths would differ.
    if (c > 255) return false;
    advance = static_cast<float>(font_.Glyph(static_cast<int32_t>(c)).advance + spacing_);
    return true;
  }
  bool engineFont() const override { return false; }

 private:
  const BitmapFont& font_;
  int32_t spacing_;
};

// Lets Glyph return a reference even for a code outside the table.
const GlyphRecord kEmptyGlyph{};

}  // namespace

BitmapFont::BitmapFont(std::string_view name) : name_(name) {
  if (name.empty()) {
    noBitmap_ = true;
    return;
  }
  descriptorPath_ = DescriptorPathFor(name);
  materialPath_ = MaterialPathFor(name);
  material_ = KitMaterials::Load(materialPath_);
  auto descriptor = engine::Resources::Load<engine::TextAsset>(descriptorPath_);
  if (material_ && descriptor) {
    glyphs_.assign(kGlyphCount, GlyphRecord{});
    lineWidths_.assign(TextLayout::kFixedLineSlots, 0.0f);
    ParseDescriptor(descriptor->text());
    // Done after parsing, so that the font passed to Draw already has its glyphs and sheet size.
    if (!material_->mainTexture()) material_->SetMainTexture(GlyphSheet::Draw(*this));
  } else {
    engine::Debug::LogError("BitmapFont: the material or the descriptor of font '" + name_ + "' is missing");
  }
}

void BitmapFont::ReloadMaterial() {
  if (noBitmap_) return;
  // Instances pick up the new material at their next BuildMesh, which compares it with the one
  // they hold.
  material_ = KitMaterials::Load(materialPath_);
}

bool BitmapFont::IsHexDigit(char32_t c) { return TextLayout::IsTagCharacter(c); }

const GlyphRecord& BitmapFont::Glyph(int32_t code) const {
  if (code < 0 || code >= kGlyphCount || glyphs_.empty()) return kEmptyGlyph;
  return glyphs_[static_cast<size_t>(code)];
}

void BitmapFont::ParseDescriptor(std::string_view xml) {
  if (glyphs_.empty()) glyphs_.assign(kGlyphCount, GlyphRecord{});
  if (lineWidths_.empty()) lineWidths_.assign(TextLayout::kFixedLineSlots, 0.0f);
  std::string error;
  const engine::XmlSetup::Document doc = engine::XmlSetup::ReadDocument(xml, "font.xml", error);
  if (!doc) {
    engine::Debug::LogError("BitmapFont: the descriptor of font '" + name_ + "' is not readable XML: " + error);
    return;
  }
  xmlNode* root = xmlDocGetRootElement(doc.get());
  for (xmlNode* node = root != nullptr ? root->children : nullptr; node != nullptr; node = node->next) {
    if (IsElement(node, kMetricsElement)) {
      int32_t* metrics[] = {&lineHeight_, &textureWidth_, &textureHeight_};
      for (size_t i = 0; i < 3; ++i) {
        // A bad metric is logged and keeps its earlier value, and the remaining ones are still
        // read.
        if (!ReadInt(node, kMetricAttributes[i], *metrics[i])) {
          engine::Debug::LogError(std::string("BitmapFont: font '") + name_ + "' has no number in " +
                                  kMetricAttributes[i]);
        }
      }
    } else if (IsElement(node, kGlyphListElement)) {
      for (xmlNode* glyph = node->children; glyph != nullptr; glyph = glyph->next) {
        // Whitespace between elements appears as text nodes, which carry no glyph.
        if (glyph->type != XML_ELEMENT_NODE) continue;
        int32_t values[8] = {};
        bool ok = true;
        for (size_t i = 0; i < 8 && ok; ++i) ok = ReadInt(glyph, kGlyphAttributes[i], values[i]);
        if (!ok) {
          engine::Debug::LogWarning("BitmapFont: font '" + name_ + "' has a glyph with a missing or bad number");
          continue;
        }
        if (values[0] < 0 || values[0] >= kGlyphCount) {
          engine::Debug::LogWarning("BitmapFont: font '" + name_ + "' lists glyph code " +
                                    std::to_string(values[0]) + ", outside 0..255; left out");
          continue;
        }
        // When a code is listed twice the later entry wins.
        glyphs_[static_cast<size_t>(values[0])] =
            GlyphRecord{values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7]};
      }
    }
  }
}

float BitmapFont::Advance(char32_t c, int32_t spacing) const {
  // Outside the table this still yields the spacing, where BitmapMetrics refuses the code, so
  // Placer tests for 255 first.
  return static_cast<float>(Glyph(static_cast<int32_t>(c)).advance + spacing);
}

void BitmapFont::Layout(std::u32string_view text, int32_t characterSpacing, int32_t overflowMode, float boxWidth,
                        std::u32string& out) {
  if (lineWidths_.empty()) lineWidths_.assign(TextLayout::kFixedLineSlots, 0.0f);
  const BitmapMetrics metrics(*this, characterSpacing);
  TextLayout::Run(metrics, text, overflowMode, boxWidth, LocalizedStringTable::Instance().requestedLanguage(),
                  TextLayout::Lines{&lineWidths_, &lineCount_, true}, out);
}

std::string BitmapFont::Layout(std::string_view text, int32_t characterSpacing, int32_t overflowMode,
                               bool /*tagsOn*/, float boxWidth) {
  TextLayout::Decode(text, decoded_);
  // The result goes to formatted_ and not back into decoded_, since the layout reads its input
  // from there.
  Layout(decoded_, characterSpacing, overflowMode, boxWidth, formatted_);
  std::string out;
  TextLayout::Encode(formatted_, out);
  return out;
}

void BitmapFont::AddGlyphQuad(int32_t code, float penX, float penY, float depth,
                              std::vector<engine::Vector3>& vertices, std::vector<engine::Vector2>& uvs) const {
  const GlyphRecord& g = Glyph(code);
  // A glyph without area adds no quad, but the pen still moves, as Placer returns its advance
  // regardless.
  if (g.width < 1 || g.height < 1) return;
  const float left = penX + static_cast<float>(g.xOffset);
  // The pen's y grows downwards and the mesh's y upwards, hence the sign: penY 20 with yOffset 3
  // puts the top at -23, and a height of 12 puts the bottom at -35.
  const float top = -(penY + static_cast<float>(g.yOffset));
  const auto w = static_cast<float>(g.width);
  const auto h = static_cast<float>(g.height);
  vertices.push_back({left, top, depth});
  vertices.push_back({left + w, top, depth});
  vertices.push_back({left, top - h, depth});
  vertices.push_back({left + w, top - h, depth});
  const auto tw = static_cast<float>(textureWidth_);
  const auto th = static_cast<float>(textureHeight_);
  const float u0 = static_cast<float>(g.x) / tw;
  const float u1 = static_cast<float>(g.x + g.width) / tw;
  // The sheet's y counts from its top and v from its bottom: in a sheet 256 high, y 64 and height
  // 32 give v0 = 0.75 and v1 = 0.625.
  const float v0 = (th - static_cast<float>(g.y)) / th;
  const float v1 = (th - static_cast<float>(g.y) - h) / th;
  uvs.push_back({u0, v0});
  uvs.push_back({u1, v0});
  uvs.push_back({u0, v1});
  uvs.push_back({u1, v1});
}

void BitmapFont::BuildMesh(UITextInstance& instance) {
  if (!HasGlyphTable()) return;  // its resources were missing (logged when it was made)
  TextLayout::Decode(instance.GetText(), decoded_);
  const int32_t spacing = instance.characterSpacing;
  // Laid out into the instance's own text, so what it shows (a cut one's
  // ellipsis) can be read back from it.
  std::u32string& formatted = instance.formattedText();
  Layout(decoded_, spacing, instance.overflowMode, instance.boxWidth, formatted);

  // Codes above 255 have no glyph and no advance.
  struct Placer final : TextMeshBuffers::GlyphPlacer {
    Placer(const BitmapFont& font, UITextInstance& instance, int32_t spacing, TextMeshBuffers& buffers)
        : font(font), instance(instance), spacing(spacing), buffers(buffers) {}
    float Place(char32_t c, float x, float y) override {
      if (c > 255) return 0.0f;
      font.AddGlyphQuad(static_cast<int32_t>(c), x, y, instance.depth, buffers.vertices, buffers.uvs);
      return font.Advance(c, spacing);
    }
    const BitmapFont& font;
    UITextInstance& instance;
    int32_t spacing;
    TextMeshBuffers& buffers;
  } placer(*this, instance, spacing, buffers_);
  buffers_.PlaceLines(instance, formatted, lineWidths_, lineCount_, static_cast<float>(lineHeight_), {0.0f, 0.0f, 0.0f},
                      placer);
  buffers_.Finish(instance, TextMeshBuffers::QuadOrder::Bitmap);
  if (instance.GetMaterial() != material_) instance.SetMaterial(material_);
}

void BitmapFont::RecolorMesh(UITextInstance& instance) {
  engine::Mesh* mesh = instance.GetMesh();
  if (mesh == nullptr) return;
  // Recolours in place without a new layout: the colours are counted from the existing mesh's
  // vertices and follow the same quad order that BuildMesh used.
  TextMeshBuffers::FillColors(instance, TextMeshBuffers::QuadOrder::Bitmap, mesh->vertexCount(), recolor_);
  mesh->SetColors(recolor_);
}

}  // namespace game

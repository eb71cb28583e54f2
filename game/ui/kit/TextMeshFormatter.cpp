/*
 * Builds the meshes of texts drawn with engine fonts and renews their texture coordinates after a
 * font rebuilds its texture. BuildMesh decodes and wraps the text, then has TextMeshBuffers place
 * the quads and fill the mesh. It also gives the font a callback that marks the registered texts,
 * and RefreshUvs later walks the formatted text kept on the instance without laying it out again.
 * The decoding buffer, line widths and mesh buffers are shared by all builds, so the lines of one
 * text last only until the next Wrap.
 */
#include "game/ui/kit/TextMeshFormatter.h"

#include <algorithm>
#include <cmath>

#include "engine/media/Mesh.h"
#include "engine/media/TextMesh.h"
#include "engine/log/Debug.h"
#include "game/core/ClientSession.h"
#include "game/core/LocalizedStringTable.h"
#include "game/ui/kit/TextLayout.h"
#include "game/ui/kit/UITextInstance.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {
namespace {

// Holds the font by reference, so it must not outlive the call it is made for.
class EngineFontMetrics final : public TextLayout::Metrics {
 public:
  EngineFontMetrics(const engine::Font& font, int32_t size, int32_t spacing)
      : font_(font), size_(size), spacing_(spacing) {}
  bool Advance(char32_t c, float& advance) const override {
    engine::CharacterInfo info;
    if (!font_.GetCharacterInfo(c, info, size_)) return false;
    // The spacing is part of the advance, matching the pen movement in BuildMesh's placer; if the
    // two differed, aligned lines would no longer sit where their measured widths put them.
    advance = static_cast<float>(info.advance + spacing_);
    return true;
  }
  bool engineFont() const override { return true; }

 private:
  const engine::Font& font_;
  int32_t size_;
  int32_t spacing_;
};

// A local static is created on first use, so it does not depend on the order in which other files'
// statics are initialised.
std::unique_ptr<TextMeshFormatter>& Stored() {
  static std::unique_ptr<TextMeshFormatter> formatter;
  return formatter;
}

}  // namespace

// The size given here is also the limit on counted lines, since Wrap asks for lines that do not
// grow.
TextMeshFormatter::TextMeshFormatter() : lineWidths_(TextLayout::kFixedLineSlots, 0.0f) {}

TextMeshFormatter& TextMeshFormatter::Instance() {
  if (!Stored()) Stored().reset(new TextMeshFormatter());
  return *Stored();
}

// Drops the registered texts together with the formatter, and the next Instance() makes an empty
// one. A reference taken earlier is invalid after this.
void TextMeshFormatter::ResetToStart() { Stored().reset(); }

void TextMeshFormatter::Wrap(engine::Font& font, std::u32string_view text, int32_t fontSize,
                             int32_t characterSpacing, int32_t overflowMode, float boxWidth, std::u32string& out) {
  const EngineFontMetrics metrics(font, fontSize, characterSpacing);
  TextLayout::Run(metrics, text, overflowMode, boxWidth, LocalizedStringTable::Instance().requestedLanguage(),
                  TextLayout::Lines{&lineWidths_, &lineCount_, false}, out);
}

// Appends the corners top-left, bottom-left, top-right, bottom-right, the order
// QuadOrder::EngineFont stands for; positions and uvs must keep to the same order. Null vertices
// mean that only the uvs are wanted, as in RefreshUvs. The pen's y is subtracted, so a larger y
// places the glyph lower.
void TextMeshFormatter::AddGlyphQuad(const engine::CharacterInfo& info, std::vector<engine::Vector3>* vertices,
                                     std::vector<engine::Vector2>& uvs, float penX, float penY, float depth) {
  const engine::Rect& v = info.vert;
  if (vertices != nullptr) {
    const float left = v.x + penX;
    const float top = v.y + v.height - penY;
    vertices->push_back({left, top, depth});
    vertices->push_back({left, top - v.height, depth});
    vertices->push_back({left + v.width, top, depth});
    vertices->push_back({left + v.width, top - v.height, depth});
  }
  const engine::Rect& u = info.uv;
  // A flipped glyph has its second and third uvs exchanged, which reads its texture area with the
  // two axes swapped.
  if (info.flipped) {
    uvs.push_back({u.x, u.y});
    uvs.push_back({u.x + u.width, u.y});
    uvs.push_back({u.x, u.y + u.height});
    uvs.push_back({u.x + u.width, u.y + u.height});
  } else {
    uvs.push_back({u.x, u.y});
    uvs.push_back({u.x, u.y + u.height});
    uvs.push_back({u.x + u.width, u.y});
    uvs.push_back({u.x + u.width, u.y + u.height});
  }
}

// Without a text mesh or a font nothing is touched, and the instance keeps the mesh it had.
void TextMeshFormatter::BuildMesh(UITextInstance& instance) {
  engine::TextMesh* textMesh = instance.GetDynamicText();
  if (textMesh == nullptr || !textMesh->font()) return;
  engine::Font& font = *textMesh->font();
  if (!font.textureRebuildCallback()) {
    // The callback looks the formatter up when it runs instead of capturing it, so it still works
    // after ResetToStart has replaced the formatter.
    font.SetTextureRebuildCallback([] { TextMeshFormatter::Instance().OnFontTextureRebuilt(); });
  }
  const int32_t fontSize = textMesh->fontSize();
  const float ls = textMesh->lineSpacing();

  TextLayout::Decode(instance.GetText(), decoded_);
  // Written straight into the instance because RefreshUvs needs the same formatted text later.
  std::u32string& formatted = instance.formattedText();
  Wrap(font, decoded_, fontSize, instance.characterSpacing, instance.overflowMode, instance.boxWidth, formatted);

  // A tag mark that starts no tag draws nothing here; nor does a
  // character the font has nothing for.
  struct Placer final : TextMeshBuffers::GlyphPlacer {
    Placer(engine::Font& font, int32_t fontSize, UITextInstance& instance, TextMeshBuffers& buffers)
        : font(font), fontSize(fontSize), instance(instance), buffers(buffers) {}
    // RefreshUvs leaves out the same characters as this does. A change to what is drawn has to be
    // made in both, or the uvs no longer match the mesh's vertices.
    float Place(char32_t c, float x, float y) override {
      if (c == TextLayout::kTagMark) return 0.0f;
      engine::CharacterInfo info;
      if (!font.GetCharacterInfo(c, info, fontSize)) return 0.0f;
      AddGlyphQuad(info, &buffers.vertices, buffers.uvs, x, y, instance.depth);
      return static_cast<float>(instance.characterSpacing + info.advance);
    }
    engine::Font& font;
    int32_t fontSize;
    UITextInstance& instance;
    TextMeshBuffers& buffers;
  } placer(font, fontSize, instance, buffers_);
  // The font size serves as the line height, and the origins scale with the line spacing: a
  // spacing of 2 gives 16, 12 and 2 for top, middle and bottom.
  buffers_.PlaceLines(instance, formatted, lineWidths_, lineCount_, static_cast<float>(fontSize),
                      {8.0f * ls, 6.0f * ls, ls}, placer);
  buffers_.Finish(instance, TextMeshBuffers::QuadOrder::EngineFont);

  const std::shared_ptr<engine::Material>& fontMaterial = font.material();
  // The shader is set only when the instance does not yet use the font's material, so rebuilding
  // the same text skips it. A font without a material passes null on to the instance.
  if (instance.GetMaterial() != fontMaterial) {
    if (fontMaterial) fontMaterial->SetShader(VeskerUI::GetTextShader());
    instance.SetMaterial(fontMaterial);
  }
}

// Collects the uvs in the order PlaceLines visited the glyphs, since they are matched to the
// existing vertices by position in the list alone.
void TextMeshFormatter::RefreshUvs(UITextInstance& instance) {
  engine::TextMesh* textMesh = instance.GetDynamicText();
  if (textMesh == nullptr || !textMesh->font()) return;
  const engine::Font& font = *textMesh->font();
  const std::u32string& formatted = instance.formattedText();
  refreshUvs_.clear();
  for (size_t i = 0; i < formatted.size();) {
    const char32_t c = formatted[i];
    if (c == TextLayout::kLineBreak) {
      ++i;
      continue;
    }
    if (TextLayout::IsTagAt(formatted, i)) {
      i += 7;
      continue;
    }
    ++i;
    if (c == TextLayout::kTagMark) continue;
    engine::CharacterInfo info;
    if (font.GetCharacterInfo(c, info, textMesh->fontSize())) {
      AddGlyphQuad(info, nullptr, refreshUvs_, 0.0f, 0.0f, 0.0f);
    }
  }
  // Repeats the doubling done in Finish; without it a shadowed text would yield half as many uvs
  // as its mesh has vertices.
  if (instance.useShadow) {
    const size_t count = refreshUvs_.size();
    for (size_t i = 0; i < count; ++i) refreshUvs_.push_back(refreshUvs_[i]);
  }
  engine::Mesh* mesh = instance.GetMesh();
  if (mesh == nullptr) return;
  // Three glyphs with a shadow need 24 on both sides. The counts differ when, for instance, the
  // font no longer has one of the glyphs or the shadow was switched since the build, and then the
  // whole mesh is built anew.
  if (static_cast<int32_t>(refreshUvs_.size()) == mesh->vertexCount()) {
    mesh->SetUv(refreshUvs_);
  } else {
    engine::Debug::LogWarning("TextMeshFormatter: the glyphs of a text no longer match its mesh; rebuilding it");
    BuildMesh(instance);
  }
}

void TextMeshFormatter::OnFontTextureRebuilt() {
  engine::Debug::Log("TextMeshFormatter: an engine font rebuilt its texture");
  for (auto& instance : registered_) {
    // References that have become empty are passed over here and removed by the next Unregister.
    if (instance) instance->MarkUvsDirty();
  }
}

// Registering the same instance again changes nothing, so one Unregister is enough to remove it.
void TextMeshFormatter::Register(UITextInstance* instance) {
  for (auto& r : registered_) {
    if (r.Get() == instance) return;
  }
  registered_.emplace_back(instance);
}

void TextMeshFormatter::Unregister(UITextInstance* instance) {
  // Also sweeps out references that have become empty, whichever instance is being removed.
  registered_.erase(std::remove_if(registered_.begin(), registered_.end(),
                                   [&](const engine::Ref<UITextInstance>& r) { return !r || r.Get() == instance; }),
                    registered_.end());
}

void TextMeshFormatter::Clear() { registered_.clear(); }

// Enters the client session.
namespace {
// Constructed during static initialisation; it passes on a plain function, so no formatter is
// created at that point.
const ClientSession::Part kSessionPart(SessionPart::TextMeshFormatter, &TextMeshFormatter::ResetToStart);
}  // namespace

}  // namespace game

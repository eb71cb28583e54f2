/*
 * Holds one text, its colours and its material, and has a mesh built for it either by a bitmap
 * font or, for characters that need it, by an engine font through TextMeshFormatter. Init prepares
 * mesh, renderer and colours once; SetText and SetInitialText store the text and lead to
 * BuildText, which picks the path. Colour and highlight setters repaint an existing mesh instead
 * of laying the text out again. Material changes go through a copy that RestoreMaterial or
 * OnDestroy destroys.
 */
#include "game/ui/kit/UITextInstance.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/media/MeshFilter.h"
#include "engine/object/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/text/Ascii.h"
#include "game/core/LocalizedStringTable.h"
#include "game/ui/kit/BitmapFont.h"
#include "game/ui/kit/FontRegistry.h"
#include "game/ui/kit/Quad2D.h"
#include "game/ui/kit/TextLayout.h"
#include "game/ui/kit/TextMeshFormatter.h"

namespace game {
namespace {

// Takes lower-case digits only, so callers lower the character first; -1 marks anything that is
// not a hex digit.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Font size and line spacing of the dynamic text by font number (0: the
// font's own size; a negative spacing keeps the prefab's).
struct DynamicSize {
  int size;
  float lineSpacing;
};

DynamicSize DynamicSizeFor(int32_t fontNumber) {
  switch (fontNumber) {
    case 3:
    case 8:
    case 5: return {14, -1.0f};
    case 4:
    case 10:
    case 11: return {24, 8.0f};
    case 6:
    case 7: return {18, 4.0f};
    case 9:
    case 12:
    case 14: return {18, 2.0f};
    case 16: return {20, 3.0f};
    case 19: return {30, 4.0f};
    case 20: return {20, 2.0f};
    default: return {0, -1.0f};
  }
}

}  // namespace

// The three language paths share one font. Each registered builder captures the shared pointer by
// value, which keeps the font alive as long as the builder exists.
void UITextInstance::RegisterDynamicTextPrefabs(std::shared_ptr<engine::Font> font) {
  if (!font) font = std::make_shared<engine::Font>("KitDynamicFont", 16);
  for (std::string_view path : {kDynamicTextPathLatin, kDynamicTextPathCyrillic, kDynamicTextPathHan}) {
    engine::Prefabs::Register(std::string(path), [font](engine::Transform* parent) {
      engine::GameObject* root = engine::GameObject::Create("DynamicText", parent);
      root->AddComponent<engine::TextMesh>()->SetFont(font);
      return root;
    });
  }
}

UITextInstance::~UITextInstance() = default;

void UITextInstance::Init() {
  if (initialised_) return;
  initialised_ = true;
  if (auto* filter = GetComponent<engine::MeshFilter>()) {
    mesh_ = filter->sharedMesh();
    if (!mesh_) {
      mesh_ = std::make_shared<engine::Mesh>(name() + " Text");
      filter->SetMesh(mesh_);
    }
  }
  renderer_ = GetComponent<engine::Renderer>();
  materialCopy_.reset();
  material_.reset();
  if (useGradient) {
    for (size_t i = 0; i < 4; ++i) {
      // An empty text must be skipped here, because ParseColor writes white before it checks its
      // input and would wipe out the colour already set.
      if (!gradientTexts[i].empty()) ParseColor(gradientTexts[i], gradientColors[i]);
    }
  } else if (useColorTexts) {
    engine::Color* targets[] = {&normalColor, &highlightColor, &disabledColor};
    for (size_t i = 0; i < 3; ++i) {
      if (!colorTexts[i].empty()) ParseColor(colorTexts[i], *targets[i]);
    }
  }
  if (useShadow && !shadowColorText.empty()) ParseColor(shadowColorText, shadowColor);
  if (UsesDynamicFont()) EnsureDynamicText();
}

// SetText and SetInitialText fetch the font themselves when they run before this.
void UITextInstance::Start() { font_ = FontRegistry::Instance().GetFont(fontNumber); }

void UITextInstance::Update() {
  if (!uvsDirty_) return;
  // Cleared before the refresh, so a mark set while the refresh runs is kept for the next frame.
  uvsDirty_ = false;
  TextMeshFormatter::Instance().RefreshUvs(*this);
}

void UITextInstance::OnDestroy() {
  if (mesh_) engine::Object::DestroyImmediate(mesh_.get());
  if (materialCopy_) {
    engine::Object::DestroyImmediate(materialCopy_.get());
    materialCopy_.reset();
  }
  // Leaves the formatter's list, which this instance joined when it was first built with the
  // engine font.
  if (registered_) TextMeshFormatter::Instance().Unregister(this);
}

// Mode 2 forces the engine font; otherwise one character above U+00FF is enough. U+00E9 is C3 A9
// and stays with the bitmap font, while U+0142 is C5 82 and switches. Continuation bytes run from
// 80 to BF, so they cannot trigger it.
bool UITextInstance::UsesDynamicFont() const {
  if (dynamicFontMode == 2) return true;
  for (unsigned char byte : text_) {
    // Every UTF-8 byte of a character above U+007F has its top bit set; the
    // only such characters at or below 255 take two bytes led by C2 or C3.
    if (byte >= 0xC4) return true;
  }
  return false;
}

void UITextInstance::EnsureDynamicText() {
  if (dynamicText_ || dynamicTextTried_) return;
  // Set before the load, so a missing or unusable prefab is reported once and later builds go
  // straight to the bitmap font.
  dynamicTextTried_ = true;
  const int32_t language = LocalizedStringTable::Instance().requestedLanguage();
  const std::string_view path =
      language == 7 ? kDynamicTextPathHan : language == 6 ? kDynamicTextPathCyrillic : kDynamicTextPathLatin;
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(path);
  if (prefab == nullptr) {
    engine::Debug::LogError("UITextInstance: no dynamic-text prefab at '" + std::string(path) +
                            "'; drawing with the bitmap font");
    return;
  }
  engine::GameObject* copy = engine::Instantiate(prefab, transform());
  copy->transform()->SetLocalPosition(engine::Vector3::zero);
  auto* textMesh = copy->GetComponent<engine::TextMesh>();
  if (textMesh == nullptr) {
    engine::Debug::LogError("UITextInstance: the dynamic-text prefab at '" + std::string(path) +
                            "' has no text mesh; drawing with the bitmap font");
    engine::Object::Destroy(copy);
    return;
  }
  dynamicText_ = textMesh;
  const DynamicSize size = DynamicSizeFor(fontNumber);
  textMesh->SetFontSize(size.size);
  if (size.lineSpacing >= 0.0f) textMesh->SetLineSpacing(size.lineSpacing);
  // This adds to the existing gap, so it relies on the guard at the top: running it per build
  // would widen the lines by 4 each time.
  if (fontNumber == 5) lineGap += 4.0f;
  if (fontNumber == 14) lineGap = 0.0f;
}

void UITextInstance::SetText(std::string_view text) {
  if (!font_) font_ = FontRegistry::Instance().GetFont(fontNumber);
  // built_ matters for the first call: a new instance already holds an empty text, so setting ""
  // would otherwise return without building.
  if (text == text_ && built_) return;
  text_.assign(text);
  // Without a font the text is kept and built_ stays as it was, so on an unbuilt instance a later
  // call with the same text still builds it.
  if (!font_) return;
  BuildText();
}

// A null pointer keeps the text already stored. An empty text builds nothing and leaves built_
// unset, so the first SetText does the work.
void UITextInstance::SetInitialText(const std::string* text) {
  if (!font_) font_ = FontRegistry::Instance().GetFont(fontNumber);
  if (text != nullptr) text_ = *text;
  if (!font_ || text_.empty()) return;
  BuildText();
}

// Needs font_ to be set, which both callers check. If the text wants the engine font but no
// dynamic text could be created, control falls through to the bitmap font.
void UITextInstance::BuildText() {
  if (UsesDynamicFont()) {
    EnsureDynamicText();
    if (dynamicText_) {
      formattedText_.clear();
      dynamicText_->SetText(text_);
      TextMeshFormatter::Instance().BuildMesh(*this);
      registered_ = true;
      TextMeshFormatter::Instance().Register(this);
      built_ = true;
      return;
    }
  }
  if (font_->HasBitmap()) font_->BuildMesh(*this);
  built_ = true;
}

void UITextInstance::Recolor() {
  if (font_ && font_->HasBitmap()) font_->RecolorMesh(*this);
}

void UITextInstance::SetColor(float r, float g, float b, float a) {
  const engine::Color color{r, g, b, a};
  if (font_ && color != normalColor) {
    normalColor = color;
    // Repaints only when the changed colour is the one for the current highlight state; otherwise
    // the new value waits for the next switch.
    if (built_ && !highlighted_) Recolor();
    return;
  }
  normalColor = color;
}

void UITextInstance::SetHighlightColor(float r, float g, float b, float a) {
  const engine::Color color{r, g, b, a};
  if (font_ && color != highlightColor) {
    highlightColor = color;
    if (built_ && highlighted_) Recolor();
    return;
  }
  highlightColor = color;
}

void UITextInstance::SetHighlighted(bool highlighted) {
  const bool changed = highlighted != highlighted_;
  highlighted_ = highlighted;
  if (!font_ || !changed) return;
  // Gradient entries 0 and 1 are the normal top and bottom, 2 and 3 the highlighted ones. When
  // both looks have equal colours, the repaint is skipped.
  const bool differs = useGradient ? (gradientColors[2] != gradientColors[0] || gradientColors[3] != gradientColors[1])
                                   : highlightColor != normalColor;
  if (differs) Recolor();
}

void UITextInstance::SetDisabledLook(bool disabled) {
  disabledLook_ = disabled;
  Recolor();
}

// The disabled look wins over the highlight, so a text that is both shows disabledColor.
engine::Color UITextInstance::CurrentColor() const {
  if (disabledLook_) return disabledColor;
  if (highlighted_) return highlightColor;
  return normalColor;
}

engine::Color UITextInstance::CurrentGradientTop() const { return highlighted_ ? gradientColors[2] : gradientColors[0]; }

engine::Color UITextInstance::CurrentGradientBottom() const {
  return highlighted_ ? gradientColors[3] : gradientColors[1];
}

void UITextInstance::SetMeasured(float width, float height, int32_t lineCount) {
  measuredSize_ = {width, height};
  lineCount_ = lineCount;
}

// Shrinks a text wider than its box evenly in all directions: a width of 160 in a box of 100 gives
// a scale of 0.625. A text that fits goes back to scale one, which undoes the shrink of an
// earlier, longer text.
void UITextInstance::ApplyFit() {
  if (overflowMode != 3) return;
  const float width = measuredSize_.x;
  if (width > boxWidth) {
    const float s = boxWidth / width;
    transform()->SetLocalScale({s, s, s});
  } else {
    transform()->SetLocalScale(engine::Vector3::one);
  }
}

// Remembers the renderer's material in materialCopy_ so it can be destroyed later. Throws when the
// renderer or its material is absent, so the colour setters reach it only after checking
// material_.
engine::Material& UITextInstance::MaterialCopy() {
  if (renderer_ == nullptr) throw engine::MissingReference("UITextInstance '" + name() + "' has no renderer");
  materialCopy_ = renderer_->material();
  if (!materialCopy_) throw engine::MissingReference("UITextInstance '" + name() + "' has no material");
  return *materialCopy_;
}

void UITextInstance::SetMaterialColor(float r, float g, float b, float a) {
  materialCopyFlag_ = true;
  if (!material_) {
    pendingAlpha_ = 1.0f;
    return;
  }
  MaterialCopy().SetColor({r, g, b, a});
}

void UITextInstance::SetOverlayColor(float r, float g, float b, float a) {
  materialCopyFlag_ = true;
  if (!material_) {
    pendingAlpha_ = 1.0f;
    return;
  }
  MaterialCopy().SetColor(std::string(Quad2D::kOverlayColorProperty), {r, g, b, a});
}

void UITextInstance::SetAlpha(float a) {
  materialCopyFlag_ = true;
  if (!material_) {
    // With no material yet the alpha waits here, and SetMaterial applies it once one arrives:
    // SetAlpha(0.5) followed by SetMaterial ends at 0.5.
    pendingAlpha_ = a;
    return;
  }
  engine::Material& copy = MaterialCopy();
  engine::Color c = copy.color();
  c.a = a;
  copy.SetColor(c);
}

void UITextInstance::SetMaterial(std::shared_ptr<engine::Material> material) {
  material_ = std::move(material);
  if (renderer_ != nullptr) renderer_->SetSharedMaterial(material_);
  if (materialCopyFlag_ && material_) SetAlpha(pendingAlpha_);
}

void UITextInstance::RestoreMaterial() {
  if (!materialCopyFlag_) return;
  // The shared material goes back on the renderer before the copy is destroyed, so the renderer is
  // not left holding a destroyed one.
  if (renderer_ != nullptr) renderer_->SetSharedMaterial(material_);
  materialCopyFlag_ = false;
  if (materialCopy_) {
    engine::Object::DestroyImmediate(materialCopy_.get());
    materialCopy_.reset();
  }
}

void UITextInstance::SetVisible(bool visible) {
  visible_ = visible;
  gameObject()->SetActive(visible);
}

// built_ stays set, so a following SetText("") returns early, which fits the emptied mesh, while
// any other text is built again.
void UITextInstance::Clear() {
  text_.clear();
  if (mesh_) mesh_->Clear();
}

// Reads '#' and three or four pairs of hex digits; without the fourth pair alpha is 1. "#FF8000"
// gives 255, 128 and 0, that is 1, about 0.502 and 0. On failure the colour is white, not its
// former value.
bool UITextInstance::ParseColor(std::string_view text, engine::Color& color) {
  color = engine::Color::white;
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  float parts[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  for (size_t p = 0; p * 2 + 1 < text.size(); ++p) {
    const int hi = HexValue(static_cast<char>(engine::AsciiToLower(text[1 + p * 2])));
    const int lo = HexValue(static_cast<char>(engine::AsciiToLower(text[2 + p * 2])));
    if (hi < 0 || lo < 0) return false;
    // Collected apart from the result, so a bad digit in a later pair leaves plain white and not a
    // half-read colour.
    parts[p] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  color = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

// Accepts only the seven-character form, '#' included, so a tag cannot set alpha.
bool UITextInstance::ParseTag(std::u32string_view tag, engine::Color& color) {
  char buffer[7];
  if (tag.size() != 7) {
    color = engine::Color::white;
    return false;
  }
  // Characters outside ASCII become '?', which fails as a digit. A plain cast could keep just the
  // low byte and read U+0130 as '0'.
  for (size_t i = 0; i < 7; ++i) buffer[i] = tag[i] < 128 ? static_cast<char>(tag[i]) : '?';
  return ParseColor(std::string_view(buffer, 7), color);
}

}  // namespace game

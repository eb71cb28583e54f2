#pragma once
// Draws one piece of interface text. Sits on its own object with a mesh
// filter and a renderer, and builds its own mesh of glyph quads:
// - bitmap path: the kit bitmap font of its font number lays the text out
//   and builds the mesh;
// - dynamic path: for a text with a character above 255 (or always, in
//   dynamic-font mode 2) a child object with an engine TextMesh supplies an
//   engine Font, and TextMeshFormatter lays out and builds from its glyphs.
// Both write the same kind of mesh, so recolouring, measuring and material
// changes work alike afterwards.
//
// Colour texts: "#" and six (rgb) or eight (rgba) hexadecimal digits, read
// case-free. Inside a text, "#" and six of 0-9 a-f A-F x X is a colour tag:
// never drawn, no width; glyphs after it take its colour until the next
// tag, and a tag that does not read as a colour (an x in it) ends the run.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/media/Font.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/Renderer.h"
#include "engine/media/TextMesh.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace game {

class BitmapFont;

class UITextInstance : public engine::MonoBehaviour {
 public:
  // The dynamic-text prefabs, chosen by the string table's language index
  // (6: Cyrillic, 7: Han, any other: Latin).
  static constexpr std::string_view kDynamicTextPathLatin = "UI/Text/DynamicTextLatin";
  static constexpr std::string_view kDynamicTextPathCyrillic = "UI/Text/DynamicTextCyrillic";
  static constexpr std::string_view kDynamicTextPathHan = "UI/Text/DynamicTextHan";
  // Registers the three prefabs: an engine TextMesh on the given font
  // (fixed-metric engine font when null).
  static void RegisterDynamicTextPrefabs(std::shared_ptr<engine::Font> font = nullptr);

  // ---- prefab settings ----
  int32_t horizontalAlignment = 0;  // 0 left, 1 centre, 2 right
  int32_t verticalAlignment = 0;    // 0 top, 1 middle, 2 bottom
  int32_t overflowMode = 0;         // see TextLayout
  float boxWidth = 500.0f;
  float boxHeight = 200.0f;
  float lineGap = 1.0f;
  int32_t characterSpacing = 0;
  float depth = 0.0f;
  int32_t fontNumber = 0;
  engine::Color normalColor = engine::Color::white;
  engine::Color highlightColor = engine::Color::white;
  engine::Color disabledColor = engine::Color::white;
  bool useColorTexts = false;
  std::array<std::string, 3> colorTexts;  // normal, highlight, disabled
  bool useGradient = false;
  std::array<std::string, 4> gradientTexts;  // normal top, normal bottom, highlight top, highlight bottom
  std::array<engine::Color, 4> gradientColors{engine::Color::white, engine::Color::white, engine::Color::white,
                                              engine::Color::white};
  bool useShadow = false;
  std::string shadowColorText;
  engine::Color shadowColor = engine::Color::white;
  engine::Vector3 shadowOffset{2.0f, -2.0f, 0.0f};
  int32_t dynamicFontMode = 0;  // 2: always the dynamic path

  ~UITextInstance() override;

  void Awake() override { Init(); }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Init();
  // The prefab's text: stored, not built.
  void SetConfiguredText(std::string text) { text_ = std::move(text); }
  void SetText(std::string_view text);
  // The first assignment by the owning element; null keeps the configured text.
  void SetInitialText(const std::string* text);
  const std::string& GetText() const { return text_; }

  void SetColor(float r, float g, float b, float a);
  engine::Color GetColor() const { return normalColor; }
  void SetHighlightColor(float r, float g, float b, float a);
  engine::Color GetHighlightColor() const { return highlightColor; }
  void SetHighlighted(bool highlighted);
  bool IsHighlighted() const { return highlighted_; }
  void SetDisabledLook(bool disabled);

  engine::Vector2 GetSize() const { return measuredSize_; }
  int32_t GetLineCount() const { return lineCount_; }

  void SetMaterialColor(float r, float g, float b, float a);
  void SetOverlayColor(float r, float g, float b, float a);
  void SetAlpha(float a);
  void RestoreMaterial();
  void SetMaterial(std::shared_ptr<engine::Material> material);
  const std::shared_ptr<engine::Material>& GetMaterial() const { return material_; }
  bool HasMaterialCopy() const { return static_cast<bool>(materialCopy_); }

  void SetVisible(bool visible);
  bool IsVisible() const { return visible_; }
  void Clear();

  // "#rrggbb" or "#rrggbbaa"; false (colour white) for anything else.
  static bool ParseColor(std::string_view text, engine::Color& color);
  // A seven-character tag as decoded characters.
  static bool ParseTag(std::u32string_view tag, engine::Color& color);

  // ---- for the builders ----
  bool UsesDynamicFont() const;
  engine::Mesh* GetMesh() const { return mesh_.get(); }
  const std::shared_ptr<BitmapFont>& GetFont() const { return font_; }
  engine::TextMesh* GetDynamicText() const { return dynamicText_.Get(); }
  std::u32string& formattedText() { return formattedText_; }
  // The text as laid out (lines broken, a cut one ending in its ellipsis).
  const std::u32string& formattedText() const { return formattedText_; }
  void SetMeasured(float width, float height, int32_t lineCount);
  // Overflow mode 3: shrinks the object so the first line fits the box.
  void ApplyFit();
  void MarkUvsDirty() { uvsDirty_ = true; }
  bool IsBuilt() const { return built_; }
  engine::Color CurrentColor() const;
  engine::Color CurrentGradientTop() const;
  engine::Color CurrentGradientBottom() const;

 private:
  void EnsureDynamicText();
  // The mesh of the current text: the engine-font path (and its
  // registration) when the text needs it and can have it, else the bitmap.
  void BuildText();
  void Recolor();
  engine::Material& MaterialCopy();

  std::string text_;
  std::shared_ptr<BitmapFont> font_;
  std::shared_ptr<engine::Mesh> mesh_;
  engine::Renderer* renderer_ = nullptr;
  bool initialised_ = false;
  bool highlighted_ = false;
  bool disabledLook_ = false;
  bool built_ = false;
  bool registered_ = false;
  bool visible_ = true;
  bool uvsDirty_ = false;
  bool dynamicTextTried_ = false;
  engine::Vector2 measuredSize_{0.0f, 0.0f};
  int32_t lineCount_ = 0;
  std::shared_ptr<engine::Material> material_;
  bool materialCopyFlag_ = false;
  float pendingAlpha_ = 1.0f;
  std::shared_ptr<engine::Material> materialCopy_;
  engine::Ref<engine::TextMesh> dynamicText_;
  std::u32string formattedText_;
};

}  // namespace game

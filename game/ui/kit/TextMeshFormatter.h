#pragma once
// Lays out and builds the meshes of texts drawn with an engine font (the
// dynamic path of UITextInstance), and keeps the list of those instances so
// that when an engine font rebuilds its texture (its glyphs move) each one
// refreshes its texture coordinates in its next frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/Font.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/TextMeshBuffers.h"

namespace game {

class UITextInstance;

class TextMeshFormatter {
 public:
  static TextMeshFormatter& Instance();

  // Lays out with the engine font (see TextLayout); the line count stops at
  // 32, the last entry taking every later line.
  void Wrap(engine::Font& font, std::u32string_view text, int32_t fontSize, int32_t characterSpacing,
            int32_t overflowMode, float boxWidth, std::u32string& out);
  int32_t lineCount() const { return lineCount_; }
  const std::vector<float>& lineWidths() const { return lineWidths_; }

  void BuildMesh(UITextInstance& instance);
  static void AddGlyphQuad(const engine::CharacterInfo& info, std::vector<engine::Vector3>* vertices,
                           std::vector<engine::Vector2>& uvs, float penX, float penY, float depth);
  void RefreshUvs(UITextInstance& instance);
  void OnFontTextureRebuilt();

  void Register(UITextInstance* instance);
  void Unregister(UITextInstance* instance);
  void Clear();
  size_t registeredCount() const { return registered_.size(); }

  static void ResetToStart();

 private:
  TextMeshFormatter();

  std::vector<engine::Ref<UITextInstance>> registered_;
  std::vector<float> lineWidths_;
  int32_t lineCount_ = 1;
  std::u32string decoded_;
  TextMeshBuffers buffers_;
  std::vector<engine::Vector2> refreshUvs_;
};

}  // namespace game

#pragma once
// The kit's 21 fonts by font number (1 to 21; 0 is no font). Numbers 1 to 12
// have no bitmap and are drawn only through the engine-font path; 13 to 21
// are the bitmap fonts. Our demo content has one bitmap face, so the nine
// bitmap numbers share its descriptor (each still has its own font object).

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/ui/kit/BitmapFont.h"

namespace game {

class FontRegistry {
 public:
  static constexpr int32_t kFontCount = 21;
  static constexpr std::string_view kDemoFontName = "kit_sans";
  static constexpr std::array<std::string_view, kFontCount> kFontNames = {
      "", "", "", "", "", "", "", "", "", "", "", "",
      kDemoFontName, kDemoFontName, kDemoFontName, kDemoFontName, kDemoFontName,
      kDemoFontName, kDemoFontName, kDemoFontName, kDemoFontName};

  static FontRegistry& Instance();

  // Creates every missing font and reloads the material of the others.
  void LoadAll();
  // Null for 0, before LoadAll, and (with an error line) outside 0..21.
  std::shared_ptr<BitmapFont> GetFont(int32_t fontNumber) const;
  static std::shared_ptr<BitmapFont> CreateFont(std::string_view name);

  static void ResetToStart();

 private:
  std::array<std::shared_ptr<BitmapFont>, kFontCount> slots_;
};

}  // namespace game

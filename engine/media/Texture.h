#pragma once
// Base of every texture: size and sampling settings. Headless: no pixels are
// uploaded anywhere; the subclasses keep what the game reads back.

#include <cstdint>
#include <string>

#include "engine/object/Object.h"

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

class Texture : public Object {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  FilterMode filterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
  TextureWrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }
  int anisoLevel() const { return anisoLevel_; }
  void SetAnisoLevel(int level) { anisoLevel_ = level; }

 protected:
  Texture() = default;
  Texture(int width, int height) : width_(width), height_(height) {}
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

 private:
  int width_ = 0;
  int height_ = 0;
  FilterMode filterMode_ = FilterMode::Bilinear;
  TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
  int anisoLevel_ = 1;
};

}  // namespace engine

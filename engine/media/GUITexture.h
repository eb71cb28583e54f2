#pragma once
// A texture drawn flat over the screen. Its object's position places it: x
// and y are viewport coordinates (0.5, 0.5 is the centre) and z orders it
// against other screen elements (larger in front); pixelInset sizes and moves
// it in pixels. Headless it keeps what would be drawn.

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/media/Texture.h"
#include "engine/object/Component.h"

namespace engine {

class GUITexture : public Behaviour {
 public:
  GUITexture() = default;

  // (0.5, 0.5, 0.5, 0.5) draws the texture unchanged.
  Color color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
  Rect pixelInset() const { return pixelInset_; }
  void SetPixelInset(const Rect& inset) { pixelInset_ = inset; }

 private:
  Color color_{0.5f, 0.5f, 0.5f, 0.5f};
  std::shared_ptr<Texture> texture_;
  Rect pixelInset_;
};

}  // namespace engine

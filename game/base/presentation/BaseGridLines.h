#pragma once
// Draws the base map's cell grid as one generated mesh of line quads: one
// line per cell edge in each direction over the inner map (the map less its
// border), the middle line in its own colour. The base-layout screens show
// it while the layout is edited.

#include <cstdint>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/object/MonoBehaviour.h"

namespace game {

class BaseGridLines : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kShaderName = "GridLines";

  engine::Color centreLineColour = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
  engine::Color lineColour = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
  float lineWidth = 0.1f;

  void Start() override { Build(); }
  void Show();
  void Hide();
  void Build();
  // A material of the grid shader, the renderer's own.
  void CreateMaterial();
  // Replaces the filter's mesh with the line quads of the map's grid.
  void BuildMesh();
  // The line quads of a map of `size` cells with a border of `border` cells,
  // vertical then horizontal per line, into the outline mesh builder.
  void AddLineQuads(float size, int32_t border) const;
};

}  // namespace game

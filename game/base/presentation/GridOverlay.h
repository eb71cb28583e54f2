#pragma once
// A flat overlay of grid cells on the base map (for instance the cells a
// building being placed would cover): one mesh of quads built from a
// two-dimensional array of cell flags, tinted valid or invalid, which can
// fade out and hide after a short time.

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/MonoBehaviour.h"

namespace engine {
class Material;
}

namespace game {

class GridOverlay : public engine::MonoBehaviour {
 public:
  // [row][column]; every row as long as the first.
  using CellArray = std::vector<std::vector<bool>>;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The mesh is rebuilt when the overlay is next shown.
  void SetCells(CellArray cells);
  void Show(bool visible, bool autoHide, bool invalid);
  void SetVisible(bool visible);
  bool IsVisible() const { return Visible; }
  void StartAutoHide();
  void SetTint(bool invalid);

  std::shared_ptr<engine::Material> OverlayMaterial;  // set by the prefab
  float FadeDuration = 0.5f;
  float FadeDelay = 1.0f;
  std::optional<CellArray> Cells;
  bool MeshDirty = false;
  std::shared_ptr<engine::Material> MaterialInstance;
  bool Visible = false;
  float StartAlpha = 1.0f;
  engine::Color ValidColour{1.0f, 1.0f, 1.0f, 0.5f};
  engine::Color InvalidColour{1.0f, 0.0f, 0.0f, 0.5f};
  engine::Color CurrentColour{0.0f, 0.0f, 0.0f, 0.0f};
  bool AutoHide = false;
  float ShowTime = 0.0f;

 private:
  void BuildMesh();
  std::shared_ptr<engine::Material> TakeMaterialInstance();
};

}  // namespace game

/*
 * Turns rows of cell flags into one mesh of rectangles and drives its tint, visibility and timed
 * fade. New cells only mark the mesh dirty; the rebuild waits until SetVisible shows the overlay.
 * Show stamps the time and sets the tint, and Update measures the fade from that stamp. Tint and
 * fade write to one cached material instance, while CurrentColour keeps the unfaded colour.
 */
#include "game/base/presentation/GridOverlay.h"

#include "engine/math/Mathf.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/base/presentation/AreaOutlineMesh.h"

namespace game {
namespace {

// The engine's hide-flag set for an object that is never saved with the scene.
constexpr int kDontSave = 52;

}  // namespace

void GridOverlay::Start() {
  if (auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(OverlayMaterial);
}

void GridOverlay::OnDestroy() {
  MaterialInstance.reset();
  if (auto* filter = gameObject()->GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(nullptr);
}

void GridOverlay::SetCells(CellArray cells) {
  Cells = std::move(cells);
  MeshDirty = true;
}

void GridOverlay::Show(bool visible, bool autoHide, bool invalid) {
  SetVisible(visible);
  AutoHide = autoHide;
  if (visible) {
    SetTint(invalid);
    ShowTime = engine::Time::time();
  }
}

void GridOverlay::SetVisible(bool visible) {
  Visible = visible;
  gameObject()->SetActive(visible);
  // Hiding leaves the dirty flag set, so cells changed while hidden, even several times, cost one
  // build at the next show.
  if (visible && MeshDirty) {
    MeshDirty = false;
    BuildMesh();
  }
}

void GridOverlay::StartAutoHide() {
  // A countdown already running keeps its start time, so repeated calls can't postpone the hiding.
  if (AutoHide) return;
  AutoHide = true;
  ShowTime = engine::Time::time();
}

std::shared_ptr<engine::Material> GridOverlay::TakeMaterialInstance() {
  if (!MaterialInstance) {
    if (auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>()) MaterialInstance = renderer->material();
  }
  return MaterialInstance;
}

void GridOverlay::SetTint(bool invalid) {
  CurrentColour = invalid ? InvalidColour : ValidColour;
  if (OverlayMaterial) {
    if (auto material = TakeMaterialInstance()) material->SetColor(CurrentColour);
  }
  // Recorded even without a material, because Update fades from this alpha.
  StartAlpha = CurrentColour.a;
}

void GridOverlay::BuildMesh() {
  if (!Cells) return;
  auto* filter = gameObject()->GetComponent<engine::MeshFilter>();
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetHideFlags(kDontSave);
  AreaOutlineMesh::SetSource(mesh);
  const CellArray& cells = *Cells;
  for (size_t r = 0; r < cells.size(); ++r) {
    const size_t columns = cells[r].size();
    size_t c = 0;
    while (c < columns) {
      if (!cells[r][c]) {
        ++c;
        continue;
      }
      // One rectangle per run of set cells, the run length as its height.
      size_t end = c;
      while (end < columns && cells[r][end]) ++end;
      AreaOutlineMesh::AddRect(static_cast<float>(r), static_cast<float>(c), 1.0f, static_cast<float>(end - c));
      c = end;
    }
  }
  std::shared_ptr<engine::Mesh> built = AreaOutlineMesh::BuildRects();
  if (filter != nullptr) filter->SetSharedMesh(built);
  AreaOutlineMesh::ClearSource();
}

void GridOverlay::Update() {
  if (!AutoHide || !Visible) return;
  const float t = engine::Time::time() - ShowTime;
  // Testing for the end first also keeps the division below from running with a FadeDuration of 0.
  if (t > FadeDelay + FadeDuration) {
    SetVisible(false);
    return;
  }
  if (t > FadeDelay) {
    engine::Color colour = CurrentColour;
    // With delay 1, duration 0.5 and start alpha 0.5, t = 1.25 gives a fraction of 0.5 and so
    // alpha 0.25.
    colour.a = engine::Mathf::Lerp(StartAlpha, 0.0f, (t - FadeDelay) / FadeDuration);
    if (auto material = TakeMaterialInstance()) material->SetColor(colour);
  }
}

}  // namespace game

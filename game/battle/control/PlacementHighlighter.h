#pragma once
// The companion component of every map object (MapObject adds it): all the
// feedback about where the object stands or may stand on the grid. It uses
// the scene's shared views (SceneRefs: the footprint view rectLayoutView, the
// validity view gridLayoutView and the footprint frame), which stand under one
// object at a time, and two private copies of the footprint view: the
// placement effect's preview and a companion preview.
//
// The validity grid is shared by all highlighters: the validity view's 50 x
// 50 entries, entry i * 50 + j for footprint cell (i, j) (i along x, j along
// y); 0 outside the footprint, ObjectLayoutView::kCellValid free (or the
// owner's own), ObjectLayoutView::kCellBlocked blocked. A footprint is clipped
// to the grid before its entries are written, and cells outside the map
// count as blocked.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace game {

class MapObject;
class ObjectLayoutView;

class PlacementHighlighter : public engine::MonoBehaviour {
 public:
  // The effect preview reaches this far beyond the footprint on every side.
  static constexpr float kPreviewMargin = 0.15f;

  engine::Color validColor{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Color invalidColor{0.929f, 0.219f, 0.219f, 1.0f};
  engine::Color groupColor{1.0f, 0.0f, 1.0f, 1.0f};

  void SetOwner(MapObject* owner);

  // The footprint view under the owner in the valid colour, and for a
  // building the footprint frame around it.
  void ShowSelection();
  // The footprint view and the frame go (also ends a group highlight).
  void HideSelection();
  // The footprint view under the owner in the group colour, no frame.
  void ShowGroupHighlight();

  // A valid effect drops in from 4 units up (staggered) or shrinks from
  // scale 2.5; an invalid one shrinks from 1.5 in red and fades. Ignored
  // while one runs.
  void PlayEffect(bool valid, bool staggered);
  // One frame of the running effect (scale, height, fade, in that order).
  void StepEffect();
  // Ends the effect and destroys its preview.
  void StopEffect();

  // Fills the owner's footprint entries with the value, or (0) computes
  // each cell free or blocked, and shows the validity view; the owner's
  // placement flag follows the computed cells.
  void ShowValidityGrid(int32_t fillValue);
  void HideValidityGrid();

  // The companion preview: made once, coloured by a check that accepts the
  // selection's companions as neighbours, destroyed.
  void CreateCompanionPreview();
  void CheckCompanionPlacement();
  void DestroyCompanionPreview();

  // The shared validity entries (empty until the first grid is shown).
  static const std::vector<uint8_t>& ValidityCells() { return validityCells_; }

  bool running() const { return running_; }
  bool fading() const { return fading_; }
  float delay() const { return delay_; }
  const engine::Vector3& position() const { return position_; }
  const engine::Vector3& scale() const { return scale_; }
  const engine::Color& shownColor() const { return shownColor_; }
  const engine::Color& effectColor() const { return effectColor_; }
  ObjectLayoutView* preview() const { return preview_.Get(); }
  ObjectLayoutView* companionPreview() const { return companionPreview_.Get(); }

 private:
  void ComputeFootprintValidity();
  void FillFootprint(int32_t value);
  void StepScale(float dt);
  void StepHeight(float dt);
  void StepFade(float dt);
  // A private copy of the shared footprint view, placed and parented like
  // it; null without a shared view.
  static ObjectLayoutView* CopyFootprintView();
  void PaintPreview();

  static inline std::vector<uint8_t> validityCells_;

  engine::Ref<MapObject> owner_;
  engine::Ref<ObjectLayoutView> preview_;
  engine::Color effectColor_;
  engine::Color shownColor_;
  engine::Vector3 basePosition_;
  engine::Vector3 position_;
  engine::Vector3 scale_{1.0f, 1.0f, 1.0f};
  bool fadeAfterScale_ = false;
  bool fading_ = false;
  float delay_ = 0.0f;
  bool valid_ = false;
  bool staggered_ = false;
  bool running_ = false;
  engine::Ref<ObjectLayoutView> companionPreview_;
};

}  // namespace game

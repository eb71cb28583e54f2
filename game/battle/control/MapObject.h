#pragma once
// Base component of everything placed on a base's map grid: buildings (the
// Building component derives from it) and obstacles. It joins the object's
// placement record, the battle entity that stands for it in a fight over the
// base, and the transform that shows it: the transform and the entity stay
// at the centre of the footprint. Its companion PlacementHighlighter draws
// the selection and placement feedback. The models read it as a
// PlacedObject.
//
// The grid is the base layout's: cell x along the map root's local x, cell
// y along its local z, one world unit each.
//
// The pending mark says that a command about this object is in flight and
// its result has not come back yet; the sender sets it, and the reply, or the
// transport dropping the command, clears it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/data/MapObjectData.h"
#include "game/models/PlacedObject.h"

namespace game {

class CombatEntity;
class PlacementHighlighter;

class MapObject : public engine::MonoBehaviour, public PlacedObject {
 public:
  // Caches the battle entity (giving it the scene's shared view when it has
  // none) and the transform, and adds the highlighter. Subclasses that
  // override it call it first.
  void Awake() override;

  // The record's id; 0 while no record is attached.
  int32_t GetDataId() const override { return record_ ? record_->id : 0; }
  // The record's object class: 1 building, 2 obstacle; 0 without a record.
  // (Building::GetKind is the building's behaviour kind.)
  int32_t GetMapKind() const { return record_ ? record_->objectClass : 0; }
  GridPoint GetFootprintSize() const { return record_ ? record_->footprint : GridPoint{}; }
  // The object's current cell (the lowest corner of its footprint).
  const GridPoint& GetCell() const { return cell_; }
  // The battle entity on the object (it comes with the object's model);
  // none for an object without one.
  CombatEntity* GetBattleEntity() const override;
  PlacementHighlighter* GetHighlighter() const { return highlighter_.Get(); }

  // Stores the cell and moves the object and its battle entity to the
  // centre of its footprint.
  void SetCell(int32_t x, int32_t y);
  // The live battle entity, looked up again, to the footprint's centre.
  void SyncBattleEntityPosition();
  // To the free placement the layout finds nearest to the cell.
  void MoveToFreeCellNear(int32_t x, int32_t y);
  // The logical cell to (x, y) while the transform follows visualCell
  // shifted by the offset's x and z; false, and nothing changes, when the
  // footprint at (x, y) leaves the buildable area.
  bool TryMoveTo(GridPoint visualCell, int32_t x, int32_t y, engine::Vector3 offset);

  // Selection hooks, idempotent: the overlay shows once per selection.
  virtual void OnSelected();
  virtual void OnDeselected();
  // Placement feedback, forwarded to the highlighter (nothing without one).
  virtual void PlayPlacementEffect(bool valid, bool staggered);
  virtual void UpdatePlacementEffect();
  virtual void StopPlacementEffect();
  virtual void ShowGroupHighlight();
  virtual void HideGroupHighlight();
  // The highlighter's grid of the footprint's cells, filled with the value,
  // and off again (nothing without a highlighter).
  void ShowValidityGrid(int32_t fillValue);
  void HideValidityGrid();

  static engine::Vector3 MakeGroundPoint(float x, float z) { return {x, 0.0f, z}; }
  // The cell under a world point (in the map root's local space), clamped
  // into the map.
  static GridPoint WorldToMapCell(const engine::Vector3& world);
  // (x, z) truncated toward zero and clamped into the map; y is not used.
  static GridPoint ClampToMapCell(float x, float y, float z);
  // (x, z) truncated toward zero; y is not used.
  static GridPoint TruncateToCell(float x, float y, float z);

  // True between OnSelected and OnDeselected.
  bool IsSelected() const { return selected_; }
  // The last validity check of the footprint; read before a placement is
  // confirmed.
  bool IsPlacementValid() const { return placementValid_; }
  void SetPlacementValid(bool valid) { placementValid_ = valid; }

  bool IsPending() const { return pending_; }
  void MarkPending() { pending_ = true; }
  void ClearPending() { pending_ = false; }

  const std::shared_ptr<MapObjectData>& record() const { return record_; }
  MapObjectData* GetRecord() const override { return record_.get(); }
  // Gives an object that has no record one (the base layout does for a new
  // building that came without); a record already attached stays.
  void AttachRecord(std::shared_ptr<MapObjectData> record) {
    if (!record_) record_ = std::move(record);
  }

 protected:
  std::shared_ptr<MapObjectData> record_;
  GridPoint cell_;
  bool pending_ = false;
  bool selected_ = false;
  bool placementValid_ = true;
  engine::Ref<PlacementHighlighter> highlighter_;
};

}  // namespace game

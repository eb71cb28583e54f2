#pragma once
// How the demo content's entities look in the world, for prefabs that carry
// no mesh of their own: flat-coloured boxes on the ground under the entity's
// root. A building stands on a dark footprint of its cells and takes its
// shape and colour from its building kind once the base names it (towers
// tall with a wider top, walls a post joined to the walls beside it,
// storages, producers and the main building roofed in steps); a destroyed
// one sinks to a flat dark box. A unit is an upright body in its side's hue
// (attackers blue, defenders red), a commander a larger one; a projectile
// is a streak along its flight. Only the boxes' own transforms are ever
// written: the entity and the battle are read, never changed.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/data/rows/BuildingKind.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CombatEntity;

enum class DemoBodyKind : int32_t { Tower, Repair, Wall, Structure, Target, Unit, Commander, Flyer, Figure, Pickup, Shot };

class DemoBody : public engine::MonoBehaviour {
 public:
  static constexpr const char* kChildName = "body";
  // The further boxes of a shape (a top, a roof, a wall's arms) and the
  // footprint, children of the root beside the body.
  static constexpr const char* kPartName = "body_part";
  static constexpr const char* kFootprintName = "footprint";
  static constexpr float kFootprintHeight = 0.04f;

  // Gives the root a body child of the kind (once).
  static void Attach(engine::GameObject& root, DemoBodyKind kind);
  // A building's body of a footprint known already (width x depth cells).
  static void AttachSized(engine::GameObject& root, DemoBodyKind kind, int width, int depth);
  // The building kind the base gives the building under the root: its
  // shape and colour from now on. Nothing for a root without a body.
  // A footprint given (width x depth cells, both above 0) sizes it too.
  static void SetBuildingKind(engine::GameObject& root, BuildingKind kind, int width = 0, int depth = 0);
  // The body under the root; null for none.
  static DemoBody* Of(const engine::GameObject& root);
  static engine::Color ColorOf(DemoBodyKind kind);
  static engine::Color ColorOf(BuildingKind kind);
  // Attackers blue, defenders red.
  static engine::Color UnitColor(bool defender, DemoBodyKind kind);
  static engine::Color FootprintColor();
  // A plain box drawn like the bodies' (its bottom face centred at the
  // point, in the parent's space): the demo effects and markers are made of
  // them.
  static engine::GameObject* AddBox(engine::Transform* parent, const char* name, const engine::Vector3& bottomCentre,
                                    const engine::Vector3& size, const engine::Color& color);

  DemoBodyKind kind = DemoBodyKind::Structure;

  // The colour the body's own box is drawn in now.
  engine::Color color() const { return color_; }
  // The building kind given, or none.
  bool hasBuildingKind() const { return hasBuildingKind_; }
  BuildingKind buildingKind() const { return buildingKind_; }
  // The height of the shape's top above the root (the roof or the top
  // included), for a look from above.
  float topHeight() const { return top_; }
  bool flattened() const { return flattened_; }

  void Start() override { Fit(); }
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Box {
    engine::Vector3 centre;  // of its bottom face, in the root's space
    engine::Vector3 size;
    engine::Color color;
  };

  // Sizes the boxes from the entity's footprint until it has one.
  void Fit();
  void FitTo(int width, int depth);
  // The boxes of the building's shape at the footprint; the first is the
  // body's own.
  std::vector<Box> BuildingBoxes() const;
  void Place(const std::vector<Box>& boxes);
  void PlaceFootprint();
  // Units: the side read once the entity stands; shots: the streak along
  // the last move.
  void FollowUnit();
  void FollowShot();
  // A wall's arms reach the walls beside it: those at one cell along x or z.
  std::vector<Box> WallArms() const;
  bool IsBuilding() const;
  engine::Transform* Root() const;

  bool fitted_ = false;
  bool hasBuildingKind_ = false;
  BuildingKind buildingKind_ = BuildingKind::None;
  int width_ = 0, depth_ = 0;
  float top_ = 1.0f;
  bool flattened_ = false;
  bool sided_ = false;
  uint64_t wallsSeen_ = 0;
  engine::Vector3 lastPosition_;
  bool moved_ = false;
  // A shot's heading, as last turned to; whether its root turns along its
  // flight itself, and the root's local rotation last seen.
  bool headed_ = false;
  engine::Vector3 heading_;
  bool rootTurns_ = false;
  engine::Quaternion rootTurn_;
  engine::Color color_{1.0f, 1.0f, 1.0f, 1.0f};
  std::vector<engine::Ref<engine::Transform>> parts_;
  engine::Ref<engine::Transform> footprint_;
  // The battle entity under the root, taken when the shape is first fitted.
  engine::Ref<CombatEntity> entity_;
  bool barLifted_ = false;
};

}  // namespace game

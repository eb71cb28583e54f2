#pragma once
// How the demo content's entities look in the world: a flat-coloured box on
// the ground under the entity's root, for prefabs that carry no mesh of
// their own. A building's box takes its footprint (read from the entity or
// its placement in the battle world once it is placed) and a height by its
// kind; a unit's is a small upright body. Only the box's own transform is
// ever written: the entity and the battle are read, never changed.

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/object/MonoBehaviour.h"

namespace engine {
class GameObject;
}

namespace game {

enum class DemoBodyKind : int32_t { Tower, Repair, Wall, Structure, Target, Unit, Commander, Flyer, Figure, Pickup, Shot };

class DemoBody : public engine::MonoBehaviour {
 public:
  static constexpr const char* kChildName = "body";

  // Gives the root a body child of the kind (once).
  static void Attach(engine::GameObject& root, DemoBodyKind kind);
  // A building's body of a footprint known already (width x depth cells).
  static void AttachSized(engine::GameObject& root, DemoBodyKind kind, int width, int depth);
  static engine::Color ColorOf(DemoBodyKind kind);

  DemoBodyKind kind = DemoBodyKind::Structure;

  void Start() override { Fit(); }
  void LateUpdate() override;

 private:
  // Sizes the box from the entity's footprint until it has one.
  void Fit();
  void FitTo(int width, int depth);
  bool fitted_ = false;
};

}  // namespace game

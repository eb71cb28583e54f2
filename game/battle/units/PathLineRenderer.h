#pragma once
// Draws each unit's current route as a line while a battle is shown: one
// line object per key (the unit's scene object), kept in the order the
// keys first asked for a line.

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

namespace game {

class PathLineRenderer {
 public:
  // Route lines are parented to the scene object of this name when it exists.
  static constexpr const char* kParentName = "PathLines";
  static constexpr const char* kLineName = "PathLine";

  static PathLineRenderer& Instance();
  static void ResetForTesting();

  // The key's line (made on first use) takes the points in order; a null key
  // draws nothing.
  void SetLine(engine::GameObject* key, const std::vector<engine::Vector3>& points);
  void RemoveLine(engine::GameObject* key);
  // Destroys every line.
  void ClearAll();

  // The key's line, or null.
  engine::LineRenderer* GetLine(engine::GameObject* key) const;
  int Count() const { return static_cast<int>(lines_.size()); }

 private:
  struct Entry {
    engine::Ref<engine::GameObject> key;
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::LineRenderer> line;
  };

  friend class Battle;
  PathLineRenderer() = default;
  engine::LineRenderer* CreateLine();

  std::vector<Entry> lines_;
};

}  // namespace game

#pragma once
// A path laid out in a scene: a name, a drawing colour, points and a
// visibility switch. While enabled it is registered under its name (ASCII
// case ignored), so game code fetches its points by name for a path move or
// the path utilities; the first path of a name keeps it. In the gizmo pass
// it draws itself as a smooth path.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"

namespace game {

class NamedPath : public engine::MonoBehaviour {
 public:
  std::string PathName;
  engine::Color PathColor{0.0f, 1.0f, 1.0f, 1.0f};
  std::vector<engine::Vector3> Points{engine::Vector3(), engine::Vector3()};
  bool Visible = true;

  // Lower-cased name to the enabled path that holds it.
  static std::unordered_map<std::string, NamedPath*>& Registry();

  void Register();
  void Unregister();
  void DrawGizmos();

  // A copy of the registered path's points (last first when reversed), or
  // none (with a log line) for a name no path holds.
  static std::optional<std::vector<engine::Vector3>> GetPoints(const std::string& name);
  static std::optional<std::vector<engine::Vector3>> GetPointsReversed(const std::string& name);

  void OnEnable() override { Register(); }
  void OnDisable() override { Unregister(); }
  void OnDrawGizmos() override { DrawGizmos(); }
};

}  // namespace game

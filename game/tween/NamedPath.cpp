/*
 * Keeps a process-wide table from lower-cased names to path components and hands out copies of
 * their points. Enabling a component enters it and disabling removes the name. The table does not
 * own the components.
 */
#include "game/tween/NamedPath.h"

#include <algorithm>

#include "engine/text/Ascii.h"
#include "game/core/DebugLog.h"
#include "game/tween/TweenEngine.h"

namespace game {

std::unordered_map<std::string, NamedPath*>& NamedPath::Registry() {
  static std::unordered_map<std::string, NamedPath*> registry;
  return registry;
}

// try_emplace leaves an existing holder in place. Unregister computes the key afresh, so PathName
// may change only while the path is disabled.
void NamedPath::Register() { Registry().try_emplace(engine::AsciiToLower(PathName), this); }

void NamedPath::Unregister() { Registry().erase(engine::AsciiToLower(PathName)); }

void NamedPath::DrawGizmos() {
  if (!Visible || Points.empty()) return;
  const std::vector<engine::Vector3> copy = Points;
  TweenEngine::DrawPath(copy, PathColor);
}

std::optional<std::vector<engine::Vector3>> NamedPath::GetPoints(const std::string& name) {
  const std::string key = engine::AsciiToLower(name);
  auto it = Registry().find(key);
  if (it == Registry().end()) {
    DebugLog::Debug("no path named '" + key + "' is registered");
    return std::nullopt;
  }
  return it->second->Points;
}

std::optional<std::vector<engine::Vector3>> NamedPath::GetPointsReversed(const std::string& name) {
  auto points = GetPoints(name);
  if (points) std::reverse(points->begin(), points->end());
  return points;
}

}  // namespace game

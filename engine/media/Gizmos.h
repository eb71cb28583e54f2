#pragma once
// Gizmo drawing: lines and icons that the scene view shows over a scene.
// Headless, a gizmo pass records what it would draw so tests can read it.
// Calls made outside a pass draw nothing, as the engine draws gizmos only
// while it runs the pass.

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class Gizmos {
 public:
  struct Line {
    Vector3 from;
    Vector3 to;
    Color color;
  };
  struct Icon {
    Vector3 center;
    std::string name;
    bool allowScaling = true;
    Color color;
  };

  static Color color();
  static void SetColor(const Color& color);
  static void DrawLine(const Vector3& from, const Vector3& to);
  static void DrawIcon(const Vector3& center, const std::string& name, bool allowScaling = true);

  // Runs OnDrawGizmos of every enabled behaviour on an active object, in
  // object creation order, after forgetting what the last pass drew. The
  // colour starts white.
  static void RunDrawPass();
  static bool drawing();

  // What the last pass drew.
  static const std::vector<Line>& lines();
  static const std::vector<Icon>& icons();
  static void ResetToStart();
};

}  // namespace engine

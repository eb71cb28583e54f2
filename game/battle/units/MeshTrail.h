#pragma once
// A ribbon behind a moving object, drawn with a mesh of its own: the object's
// recent positions, newest first, joined by quads that fade from the start
// colour to the end colour; a point older than the lifetime falls off the
// end. A TrailGroup switches a set of trails together (battle units start
// theirs while attacking and stop them otherwise).

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace game {

struct TrailPoint {
  engine::Vector3 position;  // world space
  engine::Vector3 up;
  float time = 0.0f;
};

class MeshTrail : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kColorProperty = "_TintColor";

  void Awake() override;
  void OnDestroy() override;

  // Records the object's position when it moved farther than the minimum
  // distance from the newest point.
  void AddPoint(float time);
  // Drops the points past the lifetime, rebuilds the mesh from the rest and
  // moves the lifetime towards its target.
  void Rebuild(float time, float dt);
  void SetTargetLifetime(float target, float seconds);
  void SetLifetime(float value) { lifetime = value; }
  void FadeOut(float seconds);
  void SetColor(float r, float g, float b, float a);
  // Idle: no points, lifetime 0, an empty mesh.
  void Reset();

  const std::vector<TrailPoint>& points() const { return points_; }
  engine::Mesh* mesh() const { return mesh_.get(); }

  float width = 0.5f;
  float lifetime = 2.0f;
  bool worldUp = false;
  float minimumDistance = 0.1f;
  float lifetimeRate = 1.0f;
  float targetLifetime = 2.0f;
  engine::Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  engine::Vector3 currentPosition;
  float currentTime = 0.0f;
  engine::Matrix4x4 worldToLocal;

 private:
  std::shared_ptr<engine::Mesh> mesh_;
  std::shared_ptr<engine::Material> material_;
  std::vector<TrailPoint> points_;  // newest first
};

class TrailGroup : public engine::MonoBehaviour {
 public:
  // Every trail long for an instant (0.5 s), then short (0.1 s within 0.1 s).
  void StartTrails();
  void StopTrails();
  void Update() override;

  std::vector<engine::Ref<MeshTrail>> trails;
  bool emitting = false;
};

}  // namespace game

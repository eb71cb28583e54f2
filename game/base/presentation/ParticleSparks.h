#pragma once
// Draws what a particle system shows, which the headless renderer cannot:
// the pieces under its object show only while the object's particle system
// is alive, each rising over one particle lifetime from its own place and
// starting again.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class ParticleSystem;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

class ParticleSparks : public engine::MonoBehaviour {
 public:
  void Start() override;
  void Update() override;

  // How far a piece rises in one lifetime.
  float rise = 1.0f;

 private:
  void SetShown(bool shown);

  engine::Ref<engine::ParticleSystem> system_;
  std::vector<engine::Ref<engine::Transform>> pieces_;
  std::vector<engine::Vector3> places_;
  std::vector<engine::Ref<engine::Renderer>> renderers_;
  bool shown_ = true;
  float clock_ = 0.0f;
};

}  // namespace game

#pragma once
// The component manager of a model assembly: the presentation components of
// the model's parts (outlines, effects) attach to the manager on their
// model's root and are run by it once a frame. A part that leaves it (a
// highlight detaches the outlines, a tint the effects) keeps its last look.
// With no effect to run and every outline drawn, its frame hook sleeps
// until a part comes, an outline's colour changes or a material it drew
// into changes.

#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace game {

class EffectComponent;
class OutlineComponent;

class ModelComponentManager : public engine::MonoBehaviour {
 public:
  // The manager of the model the part belongs to (on the part's object or
  // above it), or null.
  static ModelComponentManager* Of(const engine::Component& part);

  void LateUpdate() override;

  void Add(OutlineComponent& outline);
  void Add(EffectComponent& effect);
  void Remove(const OutlineComponent& outline);
  void Remove(const EffectComponent& effect);
  bool Holds(const OutlineComponent& outline) const;
  bool Holds(const EffectComponent& effect) const;

 private:
  std::vector<engine::Ref<OutlineComponent>> outlines_;
  std::vector<engine::Ref<EffectComponent>> effects_;
};

}  // namespace game

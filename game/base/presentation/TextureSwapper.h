#pragma once
// A scene component that lends one object's main texture to another: Apply
// gives the target's material the main texture of the source's material and
// remembers the target's own, Restore gives that back. Reached through the
// class-wide instance, set when it wakes.

#include <memory>

#include "engine/media/Texture.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace game {

class TextureSwapper : public engine::MonoBehaviour {
 public:
  // The scene's swapper; null in a scene that holds none.
  static inline engine::Ref<TextureSwapper> instance;

  // ---- scene settings ----
  engine::Ref<engine::Renderer> target;
  engine::Ref<engine::Renderer> source;

  void Awake() override;
  void OnDestroy() override;

  // Nothing without both renderers and their materials.
  void Apply();
  // Nothing until an Apply remembered the target's texture.
  void Restore();

 private:
  std::shared_ptr<engine::Texture> saved_;
  bool applied_ = false;
};

}  // namespace game

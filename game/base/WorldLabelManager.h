#pragma once
// Puts interface elements into the 3D scene: floating texts that rise from a
// point (resource gains, damage, notices). One lives on the interface root
// of the main scene and SceneRefs::worldLabels holds it.
//
// The text prefabs and their rising animation are not in the client
// yet: a floating text is kept as the request it was started with.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/MonoBehaviour.h"

namespace game {

// What a floating text is started with.
struct FloatingTextRequest {
  int32_t kind = 0;  // 1 to 13
  std::string text;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float delay = 0.0f;  // seconds before it appears
};

class WorldLabelManager : public engine::MonoBehaviour {
 public:
  // Starts a floating text of a kind at a world point, on the manager held by
  // SceneRefs; nothing while the main scene has none.
  static void ShowFloatingText(int32_t kind, std::string text, float x, float y, float z, float delay = 0.0f);

  const std::vector<FloatingTextRequest>& floatingTexts() const { return floatingTexts_; }

 private:
  std::vector<FloatingTextRequest> floatingTexts_;
};

}  // namespace game

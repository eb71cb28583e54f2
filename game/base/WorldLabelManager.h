#pragma once
// Puts interface elements into the 3D scene: floating texts that rise from a
// point (resource gains, damage, notices). One lives on the interface root
// of the main scene and SceneRefs::worldLabels holds it.
//
// A floating text is kept as the request it was started with; its text
// object and rising animation wait for their routine:
// pending(WorldLabelManager::FinishFloatingText).
//
// Labels (kinds 14 to 35) are objects built from the label prefab of their
// kind (kLabelPrefabPrefix and the kind) under the manager's object, each
// kept with the transform it belongs to; a label that follows its target
// (UILabel3D) is given the target and the base's camera.

#include <cstdint>
#include <string>
#include <vector>

#include <string_view>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ResourceBundle;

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

  // The same at the world position of the target's transform; nothing for
  // a missing target.
  static void ShowFloatingTextAt(int32_t kind, std::string text, const engine::GameObject* target, float delay);
  // One text per non-zero amount (resources 1 to 3, premium: kinds 1, 2, 3
  // and 5), each 0.4 s after the previous; the delay a following text should use.
  static float ShowBundleGain(const ResourceBundle& bundle, const engine::GameObject* target, float delay);
  static constexpr std::string_view kGainPrefix = "+";
  static constexpr float kGainStep = 0.4f;

  const std::vector<FloatingTextRequest>& floatingTexts() const { return floatingTexts_; }

  static constexpr std::string_view kLabelPrefabPrefix = "WorldLabels/Label";

  static constexpr int32_t kAlwaysAllowedKind = 35;
  static constexpr int32_t kVisitAllowedKind = 19;
  // A new label of the kind for the target, or null when the kind has no
  // prefab, the kind is outside 14..35, no base is shown (but kind 35) or a
  // visited base is shown (but kinds 19 and 35).
  engine::GameObject* CreateLabel(int32_t kind, engine::Transform* target);
  // Destroys the label and forgets it; null and unknown labels do nothing
  // (false).
  bool DestroyLabel(engine::GameObject* label);
  // The target a live label was made for; null for anything else.
  engine::Transform* GetLabelTarget(const engine::GameObject* label) const;
  size_t labelCount() const { return labels_.size(); }
  // Destroys every label of the manager held by SceneRefs.
  static void DestroyAllLabels();
  // Shows or hides every label; labels made later start that way too.
  static void SetAllVisible(bool visible);
  static inline bool labelsVisible = true;

 private:
  struct Label {
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Transform> target;
  };
  std::vector<Label> labels_;
  std::vector<FloatingTextRequest> floatingTexts_;
};

}  // namespace game

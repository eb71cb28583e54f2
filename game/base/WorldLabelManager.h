#pragma once
// Puts interface elements into the 3D scene: floating texts that rise from a
// point (resource gains, damage, notices). One lives on the interface root
// of the main scene and SceneRefs::worldLabels holds it.
//
// A floating text (kinds 1 to 13) is built from its kind's prefab
// (kFloatingTextPrefabPrefix and the kind) once its delay has passed, at its
// world point; its text element's animation end removes it again. Every
// request is also kept in the order asked (requestedTexts), prefab or not.
//
// Labels (kinds 14 to 35) are objects built from the label prefab of their
// kind (kLabelPrefabPrefix and the kind) under the manager's object, each
// kept with the transform it belongs to; a label that follows its target
// (UILabel3D) is given the target and the base's camera. A tap on the
// interactive element of a resource label (kinds 14 to 17) collects its
// building.

#include <cstdint>
#include <string>
#include <vector>

#include <string_view>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ResourceBundle;
class UiEvent;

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

  // Every text asked for, in order, whether or not its kind has a prefab.
  const std::vector<FloatingTextRequest>& requestedTexts() const { return requestedTexts_; }
  // The floating-text objects now shown.
  std::vector<engine::GameObject*> floatingTexts() const;
  // How many texts the managers of this thread have built, and the last:
  // the main scene's manager is made anew with every base it shows.
  static int32_t shownTextCount() { return shownTextCount_; }
  static const FloatingTextRequest& lastShownText() { return lastShownText_; }
  // A floating text's end: the text element that raised it leaves with its
  // object.
  void FinishFloatingText(const UiEvent& event);

  static constexpr std::string_view kFloatingTextPrefabPrefix = "WorldLabels/Text";
  static constexpr std::string_view kLabelPrefabPrefix = "WorldLabels/Label";
  // The text shown when a tapped producer's storage is full.
  static constexpr int32_t kStorageFullText = 95;

  // A tap on a resource label: a ready producer (kind 3) under it is
  // collected when its storage has room, else a notice says it is full.
  // Nothing while a message box stands or the item placement mode is on.
  void CollectFromLabel(const UiEvent& event);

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
  engine::IEnumerator FloatingTextRoutine(FloatingTextRequest request);

  std::vector<Label> labels_;
  std::vector<FloatingTextRequest> requestedTexts_;
  std::vector<engine::Ref<engine::GameObject>> floatingTexts_;
  static inline thread_local int32_t shownTextCount_ = 0;
  static inline thread_local FloatingTextRequest lastShownText_;
};

}  // namespace game

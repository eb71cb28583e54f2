#pragma once
// The look of a combat entity's model: colour tints, shader swaps, level
// materials, the highlight that every view follows through one switch, the
// unit ring and badge under a unit, and the range ring of a unit's view. A
// tint and a shader swap are independent: each keeps its own saved values
// and is undone only by its own restore. Presentation only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/core/Fixed.h"

namespace engine {
class Material;
class Renderer;
class Shader;
}  // namespace engine

namespace game {

class BattleUnit;
class CombatEntity;
class EffectComponent;
class UnitRing;
enum class VariantStatGroup : int32_t;

class EntityModelView : public engine::MonoBehaviour {
 public:
  // 1: highlighted by a shader swap; 2: by switching the renderers off.
  static constexpr int32_t kHighlightByShader = 1;
  static constexpr int32_t kHighlightByHiding = 2;
  // The view kind that shows the unit ring and badge (4 is highlighted alike).
  static constexpr int32_t kUnitView = 3;
  static constexpr int32_t kMarkerView = 4;
  // The slot value that shows a badge in place of a ring.
  static constexpr int32_t kBadgeSlotValue = 18;
  // Shader cache indices: the highlight of a view with a parent, of one
  // without (or a unit's), and the two status shaders.
  static constexpr int32_t kHighlightShader = 5;
  static constexpr int32_t kHighlightShaderAlone = 6;
  static constexpr int32_t kStatusShaderA = 7;
  static constexpr int32_t kStatusShaderB = 8;
  static constexpr int32_t kLevelShader = 7;
  static constexpr const char* kMainColourProperty = "_Color";
  static constexpr const char* kSecondColourProperty = "_RimColor";
  static constexpr const char* kSwapColourProperty = "_OutlineColor";
  static constexpr std::string_view kFallbackMaterial = "model_level_fallback";
  static constexpr std::string_view kBadgePrefab = "Effects/unit_badge";
  // Shown on a unit while an ability links another entity to it.
  static constexpr std::string_view kLinkPrefab = "Effects/unit_link";
  // Stands on the ground under a defending unit's model, telling its side.
  static constexpr std::string_view kSideMarkerPrefab = "Effects/unit_side_marker";
  // Left where a unit's model ends.
  static constexpr std::string_view kEndEffectPrefab = "Effects/unit_end";
  // Ring objects opened at 1.1 (others at 0.7).
  static constexpr std::array<std::string_view, 2> kLargeRingNames = {"unit_ring_large(Clone)",
                                                                      "unit_ring_wide(Clone)"};
  // Badge heights by the name of the object the badge stands under.
  struct BadgeHeight {
    std::string_view name;
    float height;
  };
  static constexpr std::array<BadgeHeight, 6> kBadgeHeights = {{{"tower_small", 3.5f},
                                                                {"tower_medium", 3.5f},
                                                                {"tower_wide", 3.5f},
                                                                {"tower_tall", 6.0f},
                                                                {"unit_ring_large(Clone)", 2.5f},
                                                                {"tower_high", 5.0f}}};
  static constexpr float kBadgeHeight = 2.0f;
  static constexpr float kRingHeight = 0.01f;
  static constexpr float kMarkerLinger = 0.5f;

  // The display flag its building passes on its first tick: whether the
  // scene's effect mode runs the first effect.
  bool displayFlag = false;

  // The switch every view follows when it syncs.
  static bool HighlightOn() { return highlightOn_; }
  static void SetHighlightOnForTesting(bool on) { highlightOn_ = on; }

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  void Init(int32_t kind, int32_t value);

  // ---- tints ----
  void Tint(const engine::Color& colour);
  void RestoreTint();
  void TintGreen();
  void TintWarning();
  void RestoreStoredTint() { RestoreStoredTint(0); }
  void RestoreStoredTint(int32_t index);
  bool IsTinted() const { return tinted_; }

  // ---- parts, shaders, highlight ----
  void SetModelPartsActive(bool active);
  void ApplyShader();
  void SwapShader(int32_t index);
  void RestoreShaders();
  bool IsSwapped() const { return swapped_; }
  void SyncHighlight();
  void ApplyHighlight();
  void RemoveHighlight();
  bool IsHighlighted() const { return highlighted_; }
  void SetStatusFlags() { statusFlagA_ = statusFlagB_ = true; }
  void ClearStatusFlags() { statusFlagA_ = statusFlagB_ = false; }
  void SetRenderersFlag(bool enabled);

  // ---- level materials ----
  void ApplyLevelMaterial();
  void SetLevel(int32_t level);

  // ---- unit ring, badge and range ring ----
  void ShowUnitMarker(bool show, const BattleUnit& unit);
  void HideUnitMarker();
  void BuildUnitMarker(const BattleUnit& unit);
  void ShowRangeRing(bool show, Fixed radius, const BattleUnit& unit, int32_t variant);
  void ReleaseObjects();
  // The marker kind of the unit's variant row; 0 without one.
  static VariantStatGroup GetVariantKind(const BattleUnit& unit);

  // ---- links, hiding, the end effect ----
  // The link marker stands on the view for the linked entity; one marker
  // serves every link, the last entity shown owns it.
  void ShowLink(const CombatEntity& linked);
  // Takes the marker away when it stands for that entity.
  void HideLink(const CombatEntity& linked);
  engine::GameObject* GetLinkMarker() const { return linkMarker_.Get(); }
  int32_t GetLinkedId() const { return linkedId_; }
  // A hidden unit of the defending side is not drawn; the player's own
  // hidden units stay in sight. Showing again brings the view's object and
  // renderers back.
  void SetHidden(bool hidden, bool defendingSide);
  bool IsHidden() const { return hidden_; }
  // The side marker under the model: made once from its pooled prefab,
  // shown again when it was hidden. Nothing without the prefab.
  void ShowSideMarker();
  engine::GameObject* GetSideMarker() const { return sideMarker_.Get(); }
  // The pooled end effect at the model's place, left in the world.
  void PlayEndEffect();
  // Plays the clip numbered so on the view's animation player (the clip
  // named by the number); one already playing goes on. Nothing without the
  // player or the clip.
  void PlayAnimation(int32_t number);

  UnitRing* GetUnitRing() const { return unitRing_.Get(); }
  engine::GameObject* GetBadge() const { return badge_.Get(); }
  engine::GameObject* GetRangeRing() const { return rangeRing_.Get(); }
  int32_t GetShownUnitId() const { return shownUnitId_; }
  int32_t GetViewKind() const { return viewKind_; }
  int32_t GetViewValue() const { return viewValue_; }

  // ---- prefab data ----
  std::vector<engine::Ref<engine::Renderer>> renderers;
  std::vector<engine::Ref<engine::GameObject>> extraParts;
  bool useShader = false;
  int32_t shaderIndex = 0;
  bool levelMaterials = false;
  int32_t maxLevel = 6;
  std::string materialPrefix;
  int32_t shownLevel = 1;
  bool useStoredColour = false;
  std::vector<engine::Color> storedColours{engine::Color(1.0f, 0.0f, 0.0f, 1.0f)};
  int32_t highlightKind = kHighlightByShader;
  engine::Color colourA{0.95f, 0.95f, 0.95f, 1.0f};
  engine::Color colourB{0.0f, 1.0f, 0.0f, 1.0f};

 private:
  engine::Renderer* OwnRenderer() const;
  // Every live renderer's shared material, and the own renderer's.
  void ShareMaterial(const std::shared_ptr<engine::Material>& material);
  void SetMarkersActive(bool active);
  // The outline of every renderer (the own one's too) leaves its manager.
  void DetachOutlines();
  std::shared_ptr<engine::Material> LevelMaterial(int32_t level) const;

  static inline thread_local bool highlightOn_ = false;

  std::vector<std::shared_ptr<engine::Material>> savedMaterials_;
  std::shared_ptr<engine::Material> ownMaterial_;
  engine::Color ownColour_{1.0f, 1.0f, 1.0f, 1.0f};
  std::vector<engine::Color> savedColours_;
  std::vector<std::shared_ptr<engine::Shader>> savedShaders_;
  // The effects a tint paused, started again by its restore.
  std::vector<engine::Ref<EffectComponent>> pausedComponents_;
  bool swapped_ = false;
  bool tinted_ = false;
  int32_t viewKind_ = 0;
  int32_t viewValue_ = 0;
  bool statusFlagA_ = false;
  bool statusFlagB_ = false;
  int32_t shownUnitId_ = -1;
  engine::Ref<UnitRing> unitRing_;
  engine::Ref<engine::GameObject> badge_;
  engine::Ref<engine::GameObject> rangeRing_;
  bool highlighted_ = false;
  engine::Ref<engine::GameObject> linkMarker_;
  engine::Ref<engine::GameObject> sideMarker_;
  int32_t linkedId_ = -1;
  bool hidden_ = false;
};

}  // namespace game

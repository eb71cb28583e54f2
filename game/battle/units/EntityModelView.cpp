/*
 * Changes how an entity's model looks and keeps what is needed to undo it. Tints save colours by
 * renderer index, while shader swaps save shaders in visiting order, so the renderer list should
 * not change between a change and its restore. The highlight follows a static switch, one per
 * thread, that views read when they sync. Rings, badges and markers are separate objects held by
 * Ref, which is tested before use because the object may be gone. Materials taken by tints and
 * swaps are destroyed when the view is.
 */
#include "game/battle/units/EntityModelView.h"

#include <algorithm>

#include "engine/media/Animation.h"
#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/media/Shader.h"
#include "engine/object/Transform.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/UnitRing.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/CommanderLevelTableRegistry.h"
#include "game/battle/units/EffectComponent.h"
#include "game/battle/units/OutlineComponent.h"
#include "game/battle/units/ShaderCache.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"

namespace game {

namespace {

// The colour of the bytes (r, g, b) at full alpha.
constexpr engine::Color Bytes(int r, int g, int b) {
  return engine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                       static_cast<float>(b) / 255.0f, 1.0f);
}

// Tints one material, keeping its former main colour in `saved`.
void TintMaterial(engine::Material& m, const engine::Color& colour, engine::Color& saved) {
  // A material without the main colour leaves the saved value untouched.
  if (m.HasProperty(EntityModelView::kMainColourProperty)) {
    saved = m.GetColor(EntityModelView::kMainColourProperty);
    m.SetColor(EntityModelView::kMainColourProperty, colour);
  }
  if (m.HasProperty(EntityModelView::kSecondColourProperty)) m.SetColor(EntityModelView::kSecondColourProperty, colour);
}

// The variant row of the unit's commander, or null (a commander without
// variant rows, or a variant missing from them).
std::shared_ptr<const CommanderVariantRow> VariantRow(int32_t commanderId, int32_t variant) {
  const auto variants = GameDataRegistry::Instance().GetCommanderVariants(commanderId);
  if (!variants) return nullptr;
  const auto* row = variants->find(variant);
  return row != nullptr ? *row : nullptr;
}

void DestroyLater(engine::GameObject* go, float delay) {
  if (go != nullptr) engine::Object::Destroy(go, delay);
}

}  // namespace

// The sync runs both here and on enabling, so a view that was inactive while the switch changed
// catches up.
void EntityModelView::Start() { SyncHighlight(); }

void EntityModelView::OnEnable() { SyncHighlight(); }

void EntityModelView::OnDestroy() { ReleaseObjects(); }

void EntityModelView::Init(int32_t kind, int32_t value) {
  viewKind_ = kind;
  viewValue_ = value;
}

engine::Renderer* EntityModelView::OwnRenderer() const { return GetComponent<engine::Renderer>(); }

// ---- tints ----

void EntityModelView::Tint(const engine::Color& colour) {
  if (!renderers.empty()) {
    // Index i means the same renderer in all three lists. A slot whose renderer or material is
    // gone keeps its white default, and the loop moves on without shifting the others.
    if (savedMaterials_.size() != renderers.size()) savedMaterials_.assign(renderers.size(), nullptr);
    savedColours_.assign(renderers.size(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    for (size_t i = 0; i < renderers.size(); ++i) {
      engine::Renderer* r = renderers[i].Get();
      if (r == nullptr) continue;
      std::shared_ptr<engine::Material> m = r->material();
      if (!m) continue;
      TintMaterial(*m, colour, savedColours_[i]);
      // Held so that ReleaseObjects can destroy it with the view.
      savedMaterials_[i] = std::move(m);
    }
  }
  if (engine::Renderer* own = OwnRenderer()) {
    if (std::shared_ptr<engine::Material> m = own->material()) {
      TintMaterial(*m, colour, ownColour_);
      ownMaterial_ = std::move(m);
    }
  }
  // The model's effects rest while it wears the tint; its restore runs them
  // again.
  pausedComponents_.clear();
  for (EffectComponent* effect : gameObject()->GetComponentsInChildren<EffectComponent>()) {
    pausedComponents_.push_back(effect);
    EffectComponent::Detach(effect);
  }
  tinted_ = true;
}

void EntityModelView::RestoreTint() {
  // Without a tint the saved colours are only defaults, and writing them would paint the model
  // white.
  if (!tinted_) return;
  // If the renderer count changed since the tint, the indices no longer match, so only the own
  // renderer gets its colour back.
  if (savedColours_.size() == renderers.size()) {
    for (size_t i = 0; i < renderers.size(); ++i) {
      engine::Renderer* r = renderers[i].Get();
      if (r == nullptr) continue;
      if (auto m = r->material()) m->SetColor(kMainColourProperty, savedColours_[i]);
    }
  }
  if (engine::Renderer* own = OwnRenderer()) {
    if (auto m = own->material()) m->SetColor(kMainColourProperty, ownColour_);
  }
  for (const engine::Ref<EffectComponent>& effect : pausedComponents_) {
    // Enabling runs the effect's OnEnable, which adds it to its manager again.
    if (EffectComponent* e = effect.Get()) e->SetEnabled(true);
  }
  pausedComponents_.clear();
  tinted_ = false;
}

// Bytes are divided by 255, so this is about (0.58, 0.81, 0.59).
void EntityModelView::TintGreen() { Tint(Bytes(149, 206, 151)); }

void EntityModelView::TintWarning() { Tint(Bytes(247, 44, 4)); }

void EntityModelView::RestoreStoredTint(int32_t index) {
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one.
  if (index < 0 || static_cast<size_t>(index) >= storedColours.size()) return;
  // This puts on a new tint rather than removing one; RestoreTint is what takes it off again.
  Tint(storedColours[static_cast<size_t>(index)]);
}

// ---- parts, shaders, highlight ----

void EntityModelView::SetModelPartsActive(bool active) {
  for (auto& part : extraParts) {
    if (engine::GameObject* go = part.Get()) go->SetActive(active);
  }
}

void EntityModelView::ShareMaterial(const std::shared_ptr<engine::Material>& material) {
  for (auto& renderer : renderers) {
    if (engine::Renderer* r = renderer.Get()) r->SetSharedMaterial(material);
  }
  if (engine::Renderer* own = OwnRenderer()) own->SetSharedMaterial(material);
}

void EntityModelView::ApplyShader() {
  const std::shared_ptr<engine::Shader> shader = ShaderCache::Instance().Get(shaderIndex);
  // Views with level materials are left out, as SetLevel gives those their shader.
  if (useShader && !levelMaterials && shader) {
    auto apply = [&](engine::Renderer* r) {
      if (r == nullptr) return;
      // This writes to the shared material and saves nothing, so others using that material change
      // too and RestoreShaders does not undo it.
      if (const auto m = r->sharedMaterial()) m->SetShader(shader);
    };
    for (auto& renderer : renderers) apply(renderer.Get());
    apply(OwnRenderer());
  }
  // The extra parts are switched off whether or not a shader was applied.
  SetModelPartsActive(false);
}

void EntityModelView::SwapShader(int32_t index) {
  const std::shared_ptr<engine::Shader> shader = ShaderCache::Instance().Get(index);
  // Leaving before the list is cleared keeps the shaders of an earlier swap restorable.
  if (!shader) return;
  savedShaders_.clear();
  auto swap = [&](engine::Renderer* r) -> std::shared_ptr<engine::Material> {
    std::shared_ptr<engine::Material> m = r->material();
    if (!m) return nullptr;
    // Only renderers with a material add an entry, so the list has no gaps: with three renderers
    // of which the second is gone, the own renderer's shader sits at index 2.
    savedShaders_.push_back(m->shader());
    m->SetShader(shader);
    m->SetColor(kSwapColourProperty, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    return m;
  };
  if (savedMaterials_.size() != renderers.size()) savedMaterials_.assign(renderers.size(), nullptr);
  for (size_t i = 0; i < renderers.size(); ++i) {
    if (engine::Renderer* r = renderers[i].Get()) {
      if (auto m = swap(r)) savedMaterials_[i] = std::move(m);
    }
  }
  if (engine::Renderer* own = OwnRenderer()) {
    if (auto m = swap(own)) ownMaterial_ = std::move(m);
  }
  swapped_ = true;
}

void EntityModelView::RestoreShaders() {
  if (!swapped_) return;
  // Walks the renderers in the same order as SwapShader, the own one last. The position advances
  // only where a material exists, matching how the entries were added; changing either order would
  // hand shaders to the wrong renderers.
  size_t next = 0;
  auto restore = [&](engine::Renderer* r) {
    if (r == nullptr || next >= savedShaders_.size()) return;
    if (auto m = r->material()) m->SetShader(savedShaders_[next++]);
  };
  for (auto& renderer : renderers) restore(renderer.Get());
  restore(OwnRenderer());
  savedShaders_.clear();
  swapped_ = false;
}

void EntityModelView::SetMarkersActive(bool active) {
  if (engine::GameObject* ring = rangeRing_.Get()) ring->SetActive(active);
  if (UnitRing* ring = unitRing_.Get()) ring->gameObject()->SetActive(active);
  if (engine::GameObject* badge = badge_.Get()) badge->SetActive(active);
}

void EntityModelView::ApplyHighlight() {
  // Comes before the early return so that a repeated call also hides markers built since the first
  // one.
  SetMarkersActive(false);
  if (highlighted_) return;
  // The switch is shared, so highlighting one view directly makes others follow at their next
  // sync.
  highlightOn_ = true;
  highlighted_ = true;
  if (highlightKind == kHighlightByHiding) {
    SetRenderersFlag(false);
  } else if (highlightKind == kHighlightByShader) {
    // A view without a parent, or of kind 3 or 4, gets shader 6; the rest get shader 5.
    const bool alone = transform()->parent() == nullptr || viewKind_ == kUnitView || viewKind_ == kMarkerView;
    SwapShader(alone ? kHighlightShaderAlone : kHighlightShader);
    // The highlight's outline colour stays: the parts' own outlines stop.
    if (!alone) DetachOutlines();
    if (engine::Renderer* own = OwnRenderer()) ownMaterial_ = own->material();
  }
}

void EntityModelView::RemoveHighlight() {
  if (highlighted_) {
    highlightOn_ = false;
    highlighted_ = false;
    if (highlightKind == kHighlightByHiding) {
      SetRenderersFlag(true);
    } else if (highlightKind == kHighlightByShader) {
      if (statusFlagA_) {
        SwapShader(kStatusShaderA);
      } else if (statusFlagB_) {
        SwapShader(kStatusShaderB);
      } else {
        RestoreShaders();
      }
    }
  }
  // Runs even when this view was not highlighted, so each sync with the switch off brings the
  // existing markers back.
  SetMarkersActive(true);
}

void EntityModelView::SyncHighlight() {
  if (highlightOn_) {
    ApplyHighlight();
  } else {
    RemoveHighlight();
  }
}

void EntityModelView::SetRenderersFlag(bool enabled) {
  for (auto& renderer : renderers) {
    if (engine::Renderer* r = renderer.Get()) r->SetEnabled(enabled);
  }
  if (engine::Renderer* own = OwnRenderer()) own->SetEnabled(enabled);
  // Outlines are detached in both directions, also when the renderers are switched on.
  DetachOutlines();
}

void EntityModelView::DetachOutlines() {
  for (auto& renderer : renderers) {
    if (engine::Renderer* r = renderer.Get()) OutlineComponent::Detach(r->GetComponent<OutlineComponent>());
  }
  if (engine::Renderer* own = OwnRenderer()) OutlineComponent::Detach(own->GetComponent<OutlineComponent>());
}

// ---- level materials ----

std::shared_ptr<engine::Material> EntityModelView::LevelMaterial(int32_t level) const {
  // The level number is appended to the prefix: "tower_" at level 3 loads "tower_3".
  return PrefabSpawner::LoadMaterial(materialPrefix + std::to_string(level));
}

void EntityModelView::ApplyLevelMaterial() {
  std::shared_ptr<engine::Material> m = LevelMaterial(shownLevel);
  if (!m) {
    // The level is set back to 1 even if the fallback material cannot be loaded either.
    shownLevel = 1;
    m = PrefabSpawner::LoadMaterial(kFallbackMaterial);
  }
  if (!m) return;
  // Uses the fixed level shader whatever useShader says, unlike SetLevel, which takes shaderIndex
  // and only when useShader is set.
  if (const auto shader = ShaderCache::Instance().Get(kLevelShader)) {
    m->SetShader(shader);
    if (useStoredColour && !storedColours.empty()) m->SetColor(storedColours[0]);
  }
  ShareMaterial(m);
}

void EntityModelView::SetLevel(int32_t level) {
  if (!levelMaterials) return;
  // Only the upper end is clamped: with the default maximum of 6, level 9 becomes 6. A level below
  // 1 is tried as it is and falls back to 1 when it has no material.
  shownLevel = std::min(maxLevel, level);
  std::shared_ptr<engine::Material> m = LevelMaterial(shownLevel);
  if (!m) {
    shownLevel = 1;
    m = LevelMaterial(1);
  }
  if (!m) return;
  if (const auto shader = ShaderCache::Instance().Get(shaderIndex); useShader && shader) {
    m->SetShader(shader);
    if (useStoredColour && !storedColours.empty()) m->SetColor(storedColours[0]);
  }
  ShareMaterial(m);
}

// ---- unit ring, badge and range ring ----

void EntityModelView::ShowUnitMarker(bool show, const BattleUnit& unit) {
  if (highlightOn_ || !show) {
    // The id is cleared here and not in HideUnitMarker, so the next show builds a marker even for
    // the same unit.
    shownUnitId_ = -1;
    HideUnitMarker();
    return;
  }
  if (unit.GetId() == shownUnitId_) return;
  HideUnitMarker();
  BuildUnitMarker(unit);
  // Stored even when nothing was built, so a unit without a marker is not looked up again on each
  // call.
  shownUnitId_ = unit.GetId();
}

void EntityModelView::HideUnitMarker() {
  if (UnitRing* ring = unitRing_.Get()) {
    ring->Hide();
    // The old objects linger for half a second while the references are dropped at once, so a new
    // marker can be built beside them.
    DestroyLater(ring->gameObject(), kMarkerLinger);
  }
  DestroyLater(badge_.Get(), kMarkerLinger);
  unitRing_.Reset();
  badge_.Reset();
}

void EntityModelView::BuildUnitMarker(const BattleUnit& unit) {
  if (viewKind_ != kUnitView) return;
  const auto row = VariantRow(unit.commanderId, unit.commanderVariant);
  if (!row) return;
  const auto table = CommanderLevelTableRegistry::Instance().GetTable();
  const auto entry = table ? CommanderLevelTableRegistry::Find(*table, unit.commanderId, unit.GetLevel()) : nullptr;
  if (!entry) return;
  // The variant row decides which column of the level entry counts. The value 18 leads to a badge,
  // any other to a ring.
  const int32_t value = row->markerKind == VariantStatGroup::First ? entry->kind : entry->value;
  engine::Transform* parent = transform()->parent();
  const engine::Vector3 at = transform()->localPosition();
  if (value == kBadgeSlotValue) {
    engine::GameObject* badge = PrefabSpawner::GetPooled(kBadgePrefab);
    if (badge == nullptr) return;
    badge->transform()->SetParent(parent, false);
    float height = kBadgeHeight;
    // The conditional yields a string of its own, and binding it to the reference keeps it alive
    // to the end of the block. No parent gives an empty name, which matches no entry and leaves
    // the height at 2.0.
    const std::string& under = parent != nullptr ? parent->gameObject()->name() : std::string();
    for (const BadgeHeight& h : kBadgeHeights) {
      if (under == h.name) {
        height = h.height;
        break;
      }
    }
    // The badge hangs under the view's parent, beside the view, so the view's local x and z can be
    // used unchanged.
    badge->transform()->SetLocalPosition({at.x, height, at.z});
    badge_ = badge;
    return;
  }
  engine::GameObject* ringObject = FixedMath::Instance().CreateUnitModel(unit.commanderId, unit.commanderVariant);
  if (ringObject == nullptr) return;
  ringObject->transform()->SetParent(parent, false);
  ringObject->transform()->SetLocalPosition({at.x, 0.0f, at.z});
  UnitRing* ring = ringObject->GetComponent<UnitRing>();
  unitRing_ = ring;
  if (ring == nullptr) return;
  const std::string& name = ringObject->name();
  // The whole name must match, "(Clone)" included.
  const bool large = std::find(kLargeRingNames.begin(), kLargeRingNames.end(), name) != kLargeRingNames.end();
  ring->Show(at.x, kRingHeight, at.z, large ? 1.1f : 0.7f);
}

void EntityModelView::ShowRangeRing(bool show, Fixed radius, const BattleUnit& unit, int32_t variant) {
  // A radius of zero or less hides the ring even when show is true.
  if (show && radius > Fixed::Zero) {
    // The unit and variant matter only when the ring is created; later calls reuse it and change
    // just the radius.
    if (!rangeRing_) {
      engine::GameObject* ring = FixedMath::Instance().CreateUnitModel(unit.commanderId, variant);
      if (ring == nullptr) return;
      ring->transform()->SetParent(transform()->parent(), false);
      ring->transform()->SetLocalPosition(engine::Vector3::zero);
      rangeRing_ = ring;
    }
    if (UnitRing* ring = rangeRing_->GetComponent<UnitRing>()) ring->Show(0.0f, kRingHeight, 0.0f, radius.ToFloat());
    return;
  }
  if (engine::GameObject* ring = rangeRing_.Get()) {
    if (UnitRing* component = ring->GetComponent<UnitRing>()) component->Hide();
  }
  // Dropping the reference makes the next show create a new ring.
  rangeRing_.Reset();
}

void EntityModelView::ReleaseObjects() {
  for (auto& m : savedMaterials_) {
    // The alive test keeps a material that is already gone from being destroyed a second time.
    if (m && m->alive()) engine::Object::DestroyImmediate(m.get());
  }
  savedMaterials_.clear();
  if (ownMaterial_ && ownMaterial_->alive()) engine::Object::DestroyImmediate(ownMaterial_.get());
  ownMaterial_.reset();
  if (engine::GameObject* ring = rangeRing_.Get()) {
    if (ring->GetComponent<UnitRing>() == nullptr) engine::Object::DestroyImmediate(ring);
  }
}

VariantStatGroup EntityModelView::GetVariantKind(const BattleUnit& unit) {
  const auto row = VariantRow(unit.commanderId, unit.commanderVariant);
  return row ? row->markerKind : VariantStatGroup{};
}

// ---- links, hiding, the end effect ----

void EntityModelView::ShowLink(const CombatEntity& linked) {
  if (!linkMarker_) {
    engine::GameObject* marker = PrefabSpawner::GetPooled(kLinkPrefab);
    if (marker == nullptr) return;
    marker->transform()->SetParent(transform(), false);
    marker->transform()->SetLocalPosition(engine::Vector3::zero);
    linkMarker_ = marker;
  }
  linkMarker_->SetActive(true);
  // A later link takes the marker over: after showing 7 and then 9, hiding 7 does nothing and
  // hiding 9 removes it.
  linkedId_ = linked.GetId();
}

void EntityModelView::ShowSideMarker() {
  if (!sideMarker_) {
    engine::GameObject* marker = PrefabSpawner::GetPooled(kSideMarkerPrefab);
    if (marker == nullptr) return;
    marker->transform()->SetParent(transform(), false);
    marker->transform()->SetLocalPosition(engine::Vector3{0.0f, kRingHeight, 0.0f});
    sideMarker_ = marker;
  }
  sideMarker_->SetActive(true);
}

void EntityModelView::HideLink(const CombatEntity& linked) {
  if (linked.GetId() != linkedId_) return;
  if (engine::GameObject* marker = linkMarker_.Get()) engine::Object::Destroy(marker);
  linkMarker_.Reset();
  linkedId_ = -1;
}

void EntityModelView::SetHidden(bool hidden, bool defendingSide) {
  // The former state must be read before it is overwritten, as the show path below depends on it.
  const bool wasHidden = hidden_;
  hidden_ = hidden;
  if (hidden) {
    // For the other side only the flag is kept and the renderers stay on.
    if (defendingSide) SetRenderersFlag(false);
    return;
  }
  // Showing a view that was not hidden changes nothing, so renderers switched off for another
  // reason stay off.
  if (!wasHidden) return;
  gameObject()->SetActive(true);
  // A highlight that hides the renderers keeps them off.
  if (!(highlighted_ && highlightKind == kHighlightByHiding)) SetRenderersFlag(true);
}

void EntityModelView::PlayEndEffect() {
  engine::GameObject* effect = PrefabSpawner::GetPooled(kEndEffectPrefab);
  if (effect == nullptr) return;
  // Placed by world position and given no parent here, so it does not follow the model.
  effect->transform()->SetPosition(transform()->position());
  effect->SetActive(true);
}

void EntityModelView::PlayAnimation(int32_t number) {
  auto* player = GetComponent<engine::Animation>();
  const std::string name = std::to_string(number);
  // Number 3 looks for the clip "3"; the lookup is tested first so that a missing clip is skipped.
  if (player == nullptr || (*player)[name] == nullptr) return;
  player->Play(name);
}

}  // namespace game

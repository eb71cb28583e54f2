/*
 * Serves the battle with three kinds of helpers: spawning of marker and effect objects, range
 * tests, and easing curves. Most spawners turn a slot number into an asset name and ask the prefab
 * spawner for it, while the spawn markers also get a texture. The fixed-point range tests share a
 * box check and a squared length, so no square root is needed; the float versions repeat the same
 * rules in plain floats.
 */
#include "game/battle/core/FixedMath.h"

#include <cmath>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/media/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/media/Shader.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleSettings.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"

namespace game {

// The instance belongs to the current battle, so fetch it anew instead of keeping the reference
// across battles.
FixedMath& FixedMath::Instance() { return Battle::Current().fixedMath(); }

engine::GameObject* FixedMath::CreateHealthBar() { return PrefabSpawner::SpawnModel(kHealthBarPrefab); }

engine::GameObject* FixedMath::CreateSpawnMarkerA() {
  return CreateSpawnMarker(kSpawnMarkerAPrefab, kSpawnMarkerATexture);
}

engine::GameObject* FixedMath::CreateSpawnMarkerB() {
  return CreateSpawnMarker(kSpawnMarkerBPrefab, kSpawnMarkerBTexture);
}

// Spawns the marker and puts the texture on the material of its first child. A marker without a
// child, renderer or material is still returned, just without the new texture.
engine::GameObject* FixedMath::CreateSpawnMarker(std::string_view prefab, std::string_view texture) {
  engine::GameObject* marker = PrefabSpawner::SpawnModel(prefab);
  if (marker == nullptr || marker->transform()->childCount() == 0) return marker;
  auto* renderer = marker->transform()->GetChild(0)->gameObject()->GetComponent<engine::Renderer>();
  if (renderer == nullptr) return marker;
  if (const std::shared_ptr<engine::Material> material = renderer->sharedMaterial()) {
    // This is the shared material, so the texture shows on whatever else uses the same material
    // object.
    material->SetMainTexture(LoadMarkerTexture(texture));
  }
  return marker;
}

// Tries the texture of the current material variant first, then the default variant; the second
// result is returned as it is, found or not.
std::shared_ptr<engine::Texture> FixedMath::LoadMarkerTexture(std::string_view name) {
  if (auto texture = LoadTexture(name, BattleSettings::MaterialVariant)) return texture;
  return LoadTexture(name, BattleSettings::kDefaultMaterialVariant);
}

std::shared_ptr<engine::Texture> FixedMath::LoadTexture(std::string_view name, std::string_view suffix) {
  std::string path(kTexturePrefix);
  path.append(name).append(kTextureSeparator).append(suffix);
  return engine::Resources::Load<engine::Texture>(path);
}

namespace {

engine::GameObject* SpawnSlot(int32_t slot) { return PrefabSpawner::SpawnModel(FixedMath::AssetName(slot)); }

}  // namespace

// Gives null during the battle phase, so callers must test the result even when the prefab exists.
engine::GameObject* FixedMath::CreateRangeRing() {
  if (BattleHost::Current().InBattlePhase()) return nullptr;
  return SpawnSlot(2);
}

engine::GameObject* FixedMath::CreateStructureRing() { return SpawnSlot(3); }
engine::GameObject* FixedMath::CreateStructureMarker() { return SpawnSlot(4); }
engine::GameObject* FixedMath::CreateSelectionEffect() { return SpawnSlot(5); }

// The id becomes the end of the asset name, so the range is checked first and an id outside it
// never reaches the spawner.
engine::GameObject* FixedMath::CreateLevelMarker(int32_t id) {
  if (id < kFirstLevelMarkerId || id > kLastLevelMarkerId) return nullptr;
  std::string name(AssetName(6));
  name.append(std::to_string(id));
  return PrefabSpawner::SpawnModel(name);
}

engine::GameObject* FixedMath::CreateFeatureMarker() { return SpawnSlot(7); }
engine::GameObject* FixedMath::CreateProjectileRoot() { return SpawnSlot(8); }
engine::GameObject* FixedMath::CreateBuildingMarkerA() { return SpawnSlot(9); }
engine::GameObject* FixedMath::CreateBuildingMarkerB() { return SpawnSlot(10); }
engine::GameObject* FixedMath::CreateBuildingMarkerC() { return SpawnSlot(11); }
engine::GameObject* FixedMath::CreateDeployEffect() { return SpawnSlot(12); }
engine::GameObject* FixedMath::CreatePing() { return SpawnSlot(13); }
engine::GameObject* FixedMath::CreateOrderLine() { return SpawnSlot(14); }
engine::GameObject* FixedMath::CreateAbilityLine() { return SpawnSlot(15); }
engine::GameObject* FixedMath::CreateAbilityMarker() { return SpawnSlot(16); }
engine::GameObject* FixedMath::CreateOrderPoint() { return SpawnSlot(17); }
engine::GameObject* FixedMath::CreateMoveHint() { return SpawnSlot(18); }

// Kind 0 takes slot 19 and kind 1 slot 20; any other value, negative ones included, falls to slot
// 21.
engine::GameObject* FixedMath::CreateIndicator(int32_t kind) { return SpawnSlot(kind == 0 ? 19 : kind == 1 ? 20 : 21); }

engine::GameObject* FixedMath::CreateCornerMarker() { return SpawnSlot(24); }

engine::GameObject* FixedMath::CreateUnitModel(int32_t commanderId, int32_t variant) {
  // A commander or variant without a row has no ring object; callers test
  // the result as they do for a missing prefab.
  const auto variants = GameDataRegistry::Instance().GetCommanderVariants(commanderId);
  if (!variants) return nullptr;
  const auto* row = variants->find(variant);
  if (row == nullptr) return nullptr;
  // A row may be found and yet hold no record; the spawner then gets an empty name instead of a
  // read through null.
  return PrefabSpawner::SpawnModel(*row ? (*row)->ringPrefabName : std::string());
}

// Looks the shader up by name once and keeps it. A held shader that is no longer alive is searched
// for again, and so is one that was not found last time.
std::shared_ptr<engine::Shader> FixedMath::GetSharedShader() {
  if (sharedShader_ && sharedShader_->alive()) return sharedShader_;
  sharedShader_ = engine::Shader::Find(std::string(kSharedShaderName));
  return sharedShader_;
}

engine::GameObject* FixedMath::TakePooledMarker(bool flag) {
  return PrefabSpawner::GetPooled(flag ? kPooledMarkerA : kPooledMarkerB);
}

namespace {

// Steps shared by WithinRange and Falloff: the offset, or false outside the
// box of half-size limit.
bool InBox(Fixed ax, Fixed ay, Fixed bx, Fixed by, Fixed limit, Fixed& dx, Fixed& dy) {
  // dy stays unset when dx already fails, so callers may use the offsets only after a true result.
  dx = ax - bx;
  if (dx > limit) return false;
  dy = ay - by;
  const Fixed negativeLimit = -limit;
  return !(dy > limit || dx < negativeLimit || dy < negativeLimit);
}

Fixed SquaredLength(Fixed dx, Fixed dy) { return Fixed::Multiply(dx, dx) + Fixed::Multiply(dy, dy); }

}  // namespace

// The limit is the radius and rangeSquared its square, passed in so that a loop over many targets
// squares it once; the two must match, or the box cuts the circle. The box test also keeps far
// offsets from being squared. With radius 2, an offset of (2, 0) gives 4 and is in, while (2, 0.5)
// gives 4.25 and is out.
bool FixedMath::WithinRange(Fixed ax, Fixed ay, Fixed bx, Fixed by, Fixed limit, Fixed rangeSquared) const {
  Fixed dx;
  Fixed dy;
  if (!InBox(ax, ay, bx, by, limit, dx, dy)) return false;
  return rangeSquared >= SquaredLength(dx, dy);
}

// Weight of a point by its squared distance: one at the centre, zero at the edge and beyond. With
// rangeSquared 4, a point at distance 1 gives 1 - 1/4 = 0.75, not the 0.5 a linear falloff would
// give.
Fixed FixedMath::Falloff(Fixed ax, Fixed ay, Fixed bx, Fixed by, Fixed limit, Fixed rangeSquared) const {
  Fixed dx;
  Fixed dy;
  if (!InBox(ax, ay, bx, by, limit, dx, dy)) return Fixed::Zero;
  const Fixed s = SquaredLength(dx, dy);
  if (s > rangeSquared) return Fixed::Zero;
  // With a zero range only a squared length of zero gets this far; it skips the division and
  // yields the full weight.
  const Fixed f = rangeSquared != Fixed::Zero ? Fixed::Divide(s, rangeSquared) : Fixed::Zero;
  return Fixed::FromRaw(Fixed::kOneRaw) - f;
}

// Has no box test, so offsets of any size are squared; the edge counts as inside.
bool FixedMath::InCircle(Fixed ax, Fixed ay, Fixed bx, Fixed by, Fixed r) const {
  return Fixed::Multiply(r, r) >= SquaredLength(ax - bx, ay - by);
}

bool FixedMath::WithinRangeFloat(float ax, float ay, float bx, float by, float limit,
                                 float rangeSquared) const {
  const float dx = ax - bx;
  const float dy = ay - by;
  return std::fabs(dx) <= limit && std::fabs(dy) <= limit && dx * dx + dy * dy <= rangeSquared;
}

bool FixedMath::InCircleFloat(float ax, float ay, float bx, float by, float r) const {
  const float dx = ax - bx;
  const float dy = ay - by;
  return dx * dx + dy * dy <= r * r;
}

// The easing methods run from start at t = 0 to end at t = 1 and do not clamp t, so callers keep
// it in that range. From 0 to 10, t = 0.5 gives 2.5 here.
float FixedMath::EaseInQuad(float start, float end, float t) const {
  const float d = end - start;
  return start + d * t * t;
}

// Mirror of EaseInQuad, fast first and slow at the end: from 0 to 10, t = 0.5 gives 7.5.
float FixedMath::EaseOutQuad(float start, float end, float t) const {
  const float d = end - start;
  return start - d * t * (t - 2.0f);
}

// Doubling t gives each half its own curve over half the distance. From 0 to 10, t = 0.25 gives
// 1.25 and t = 0.75 gives 8.75.
float FixedMath::EaseInOutQuad(float start, float end, float t) const {
  const float d = end - start;
  const float u = 2.0f * t;
  if (u < 1.0f) return start + d / 2.0f * u * u;
  // At u = 1 the bracket is -1, which gives exactly the midpoint, so the halves join without a
  // jump.
  return start - d / 2.0f * ((u - 1.0f) * (u - 3.0f) - 1.0f);
}

float FixedMath::EaseInCubic(float start, float end, float t) const {
  const float d = end - start;
  return start + d * t * t * t;
}

// Shifting t by one makes the cube run from -1 to 0, and adding 1 turns that into 0 to 1; from 0
// to 10, t = 0.5 gives 8.75.
float FixedMath::EaseOutCubic(float start, float end, float t) const {
  const float d = end - start;
  const float v = t - 1.0f;
  return start + d * (v * v * v + 1.0f);
}

float FixedMath::EaseInOutCubic(float start, float end, float t) const {
  const float d = end - start;
  const float u = 2.0f * t;
  if (u < 1.0f) return start + d / 2.0f * u * u * u;
  // Runs from -1 to 0 over the second half, so the factor below goes from 1 to 2 and carries on
  // from the midpoint; from 0 to 10, t = 0.75 gives 9.375.
  const float v = u - 2.0f;
  return start + d / 2.0f * (v * v * v + 2.0f);
}

}  // namespace game

#include "game/battle/core/FixedMath.h"

#include <cmath>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/media/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleSettings.h"
#include "game/data/PrefabSpawner.h"

namespace game {

FixedMath& FixedMath::Instance() { return Battle::Current().fixedMath(); }

engine::GameObject* FixedMath::CreateHealthBar() { return PrefabSpawner::SpawnModel(kHealthBarPrefab); }

engine::GameObject* FixedMath::CreateSpawnMarkerA() {
  return CreateSpawnMarker(kSpawnMarkerAPrefab, kSpawnMarkerATexture);
}

engine::GameObject* FixedMath::CreateSpawnMarkerB() {
  return CreateSpawnMarker(kSpawnMarkerBPrefab, kSpawnMarkerBTexture);
}

engine::GameObject* FixedMath::CreateSpawnMarker(std::string_view prefab, std::string_view texture) {
  engine::GameObject* marker = PrefabSpawner::SpawnModel(prefab);
  if (marker == nullptr || marker->transform()->childCount() == 0) return marker;
  auto* renderer = marker->transform()->GetChild(0)->gameObject()->GetComponent<engine::Renderer>();
  if (renderer == nullptr) return marker;
  if (const std::shared_ptr<engine::Material> material = renderer->sharedMaterial()) {
    material->SetMainTexture(LoadMarkerTexture(texture));
  }
  return marker;
}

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

// Steps shared by WithinRange and Falloff: the offset, or false outside the
// box of half-size limit.
bool InBox(Fixed ax, Fixed ay, Fixed bx, Fixed by, Fixed limit, Fixed& dx, Fixed& dy) {
  dx = ax - bx;
  if (dx > limit) return false;
  dy = ay - by;
  const Fixed negativeLimit = -limit;
  return !(dy > limit || dx < negativeLimit || dy < negativeLimit);
}

Fixed SquaredLength(Fixed dx, Fixed dy) { return Fixed::Multiply(dx, dx) + Fixed::Multiply(dy, dy); }

}  // namespace

bool FixedMath::WithinRange(Fixed ax, Fixed ay, Fixed bx, Fixed by, Fixed limit, Fixed rangeSquared) const {
  Fixed dx;
  Fixed dy;
  if (!InBox(ax, ay, bx, by, limit, dx, dy)) return false;
  return rangeSquared >= SquaredLength(dx, dy);
}

Fixed FixedMath::Falloff(Fixed ax, Fixed ay, Fixed bx, Fixed by, Fixed limit, Fixed rangeSquared) const {
  Fixed dx;
  Fixed dy;
  if (!InBox(ax, ay, bx, by, limit, dx, dy)) return Fixed::Zero;
  const Fixed s = SquaredLength(dx, dy);
  if (s > rangeSquared) return Fixed::Zero;
  const Fixed f = rangeSquared != Fixed::Zero ? Fixed::Divide(s, rangeSquared) : Fixed::Zero;
  return Fixed::FromRaw(Fixed::kOneRaw) - f;
}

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

float FixedMath::EaseInQuad(float start, float end, float t) const {
  const float d = end - start;
  return start + d * t * t;
}

float FixedMath::EaseOutQuad(float start, float end, float t) const {
  const float d = end - start;
  return start - d * t * (t - 2.0f);
}

float FixedMath::EaseInOutQuad(float start, float end, float t) const {
  const float d = end - start;
  const float u = 2.0f * t;
  if (u < 1.0f) return start + d / 2.0f * u * u;
  return start - d / 2.0f * ((u - 1.0f) * (u - 3.0f) - 1.0f);
}

float FixedMath::EaseInCubic(float start, float end, float t) const {
  const float d = end - start;
  return start + d * t * t * t;
}

float FixedMath::EaseOutCubic(float start, float end, float t) const {
  const float d = end - start;
  const float v = t - 1.0f;
  return start + d * (v * v * v + 1.0f);
}

float FixedMath::EaseInOutCubic(float start, float end, float t) const {
  const float d = end - start;
  const float u = 2.0f * t;
  if (u < 1.0f) return start + d / 2.0f * u * u * u;
  const float v = u - 2.0f;
  return start + d / 2.0f * (v * v * v + 2.0f);
}

}  // namespace game

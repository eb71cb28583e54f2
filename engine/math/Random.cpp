#include "engine/math/Random.h"

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr Random::State Seeded(int32_t seed) {
  uint32_t s[4] = {static_cast<uint32_t>(seed), 0, 0, 0};
  for (uint32_t i = 1; i < 4; ++i) s[i] = 1812433253u * (s[i - 1] ^ (s[i - 1] >> 30)) + i;
  return {s[0], s[1], s[2], s[3]};
}

// Constant-initialised, so it is ready before any static constructor runs.
// Each thread draws from its own, as each runs its own runtime.
constinit thread_local Random::State g_state = Seeded(0);

}  // namespace

void Random::InitState(int32_t seed) { g_state = Seeded(seed); }

Random::State Random::state() { return g_state; }

void Random::SetState(const State& state) { g_state = state; }

uint32_t Random::Next() {
  uint32_t t = g_state.s0 ^ (g_state.s0 << 11);
  g_state.s0 = g_state.s1;
  g_state.s1 = g_state.s2;
  g_state.s2 = g_state.s3;
  g_state.s3 = g_state.s3 ^ (g_state.s3 >> 19) ^ t ^ (t >> 8);
  return g_state.s3;
}

float Random::value() { return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f; }

float Random::Range(float min, float max) {
  float t = value();
  // Keep the result inside the range even where rounding would step past an end.
  float result = min + (max - min) * t;
  float low = Mathf::Min(min, max);
  float high = Mathf::Max(min, max);
  return t == 1.0f ? max : Mathf::Clamp(result, low, high);
}

int32_t Random::Range(int32_t min, int32_t max) {
  if (min == max) return min;
  // Unsigned arithmetic: the span of the whole int range does not overflow.
  uint32_t n = Next();
  if (min < max) {
    uint32_t span = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
    return static_cast<int32_t>(static_cast<uint32_t>(min) + n % span);
  }
  uint32_t span = static_cast<uint32_t>(min) - static_cast<uint32_t>(max);
  return static_cast<int32_t>(static_cast<uint32_t>(min) - n % span);
}

Vector2 Random::insideUnitCircle() {
  float angle = Range(0.0f, 2.0f * Mathf::PI);
  // The square root makes the area, not the radius, uniform.
  float radius = Mathf::Sqrt(value());
  return {radius * Mathf::Cos(angle), radius * Mathf::Sin(angle)};
}

Vector3 Random::onUnitSphere() {
  // Archimedes: z uniform in [-1, 1] gives a uniform point on the sphere.
  float z = Range(-1.0f, 1.0f);
  float angle = Range(0.0f, 2.0f * Mathf::PI);
  float ring = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - z * z));
  return {ring * Mathf::Cos(angle), ring * Mathf::Sin(angle), z};
}

Vector3 Random::insideUnitSphere() {
  Vector3 direction = onUnitSphere();
  // The cube root makes the volume, not the radius, uniform.
  return direction * std::cbrt(value());
}

Quaternion Random::rotation() {
  // Shoemake's uniform random unit quaternion.
  float u1 = value();
  float a = 2.0f * Mathf::PI * value();
  float b = 2.0f * Mathf::PI * value();
  float low = Mathf::Sqrt(1.0f - u1);
  float high = Mathf::Sqrt(u1);
  return Quaternion::Normalize({low * Mathf::Sin(a), low * Mathf::Cos(a), high * Mathf::Sin(b), high * Mathf::Cos(b)});
}

}  // namespace engine

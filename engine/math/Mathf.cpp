#include "engine/math/Mathf.h"

#include <stdexcept>

#include "engine/math/Convert.h"

namespace engine {

int32_t Mathf::Abs(int32_t value) {
  if (value == std::numeric_limits<int32_t>::min()) {
    throw std::overflow_error("Mathf::Abs: negating the smallest int overflows");
  }
  return value < 0 ? -value : value;
}

int32_t Mathf::CeilToInt(float f) { return SaturateToInt32(std::ceil(f)); }
int32_t Mathf::FloorToInt(float f) { return SaturateToInt32(std::floor(f)); }
int32_t Mathf::RoundToInt(float f) { return SaturateToInt32(std::nearbyint(f)); }

float Mathf::LerpAngle(float a, float b, float t) {
  float delta = Repeat(b - a, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return a + delta * Clamp01(t);
}

float Mathf::InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (Abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
  // A zero smoothing time would divide by zero; treat it as a very stiff spring.
  smoothTime = Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Cheap approximation of exp(-x), accurate for the step sizes of a frame.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never pass the target: snap onto it and stop.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    // The spring is at rest on the target. (Dividing the zero offset by the
    // step, as the textbook form does, gives NaN for a zero step.)
    currentVelocity = 0.0f;
  }
  return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

int32_t Mathf::NextPowerOfTwo(int32_t value) {
  if (value <= 0) return 0;
  uint32_t v = static_cast<uint32_t>(value) - 1u;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return static_cast<int32_t>(v + 1u);
}

int32_t Mathf::ClosestPowerOfTwo(int32_t value) {
  if (value <= 0) return 0;
  // Work in 64 bits so that values above 2^30 find 2^31 as the upper power.
  int64_t next = 1;
  while (next < value) next <<= 1;
  int64_t previous = next >> 1;
  if (previous == 0) return 1;
  int64_t chosen = (value - previous < next - value) ? previous : next;
  // 2^31 has no int32; the largest power that has one is the closest there is.
  return chosen > (int64_t{1} << 30) ? (1 << 30) : static_cast<int32_t>(chosen);
}

}  // namespace engine

/*
 * Wraps the engine's global generator in one service that is created on first use and seeds that
 * generator from the clock in its constructor. The draws keep no state of their own: they advance
 * the engine's generator, so other code that seeds it or draws from it changes what comes next
 * here. Dropping the service leaves the generator as it is until the next Instance call seeds it
 * again.
 */
#include "game/core/RandomService.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/math/Random.h"
#include "engine/runtime/WallClock.h"
#include "game/core/ClientSession.h"

namespace game {
namespace {

// A function-local static is constructed at first use, whatever the order of static
// initialization.
std::unique_ptr<RandomService>& Slot() {
  static std::unique_ptr<RandomService> instance;
  return instance;
}

// Milliseconds from 0001-01-01 to 1970-01-01.
constexpr uint64_t kEpochOffsetMillis = 62135596800000ull;

}  // namespace

RandomService::RandomService() { engine::Random::InitState(ClockSeed()); }

RandomService& RandomService::Instance() {
  auto& slot = Slot();
  // The constructor is private, so std::make_unique could not call it.
  if (!slot) slot.reset(new RandomService());
  return *slot;
}

bool RandomService::Exists() { return Slot() != nullptr; }

int32_t RandomService::ClockSeed() {
  // Unsigned: only the low 32 bits matter, and they wrap by design.
  uint64_t ticks = (static_cast<uint64_t>(engine::WallClock::LocalNowMillis()) + kEpochOffsetMillis) * 10000u;
  return static_cast<int32_t>(static_cast<uint32_t>(ticks));
}

float RandomService::Range(float min, float max) { return engine::Random::Range(min, max); }

int32_t RandomService::RangeInt(int32_t min, int32_t max) { return engine::Random::Range(min, max); }

void RandomService::FillBytes(std::span<uint8_t> bytes) {
  for (size_t i = 0; i < bytes.size(); i += 4) {
    auto draw = static_cast<uint32_t>(
        RangeInt(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    size_t n = std::min<size_t>(4, bytes.size() - i);
    for (size_t k = 0; k < n; ++k) bytes[i + k] = static_cast<uint8_t>(draw >> (8 * k));
  }
}

void RandomService::ResetToStart() { Slot().reset(); }

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::RandomService, &RandomService::ResetToStart);
}  // namespace

}  // namespace game

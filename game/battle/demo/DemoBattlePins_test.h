#pragma once
// The pinned states of the demo battles, shared by every test that plays
// them. Any change to the simulation that alters a battle changes them; the
// Debug build with sanitizers and the release build must both reach them.

#include <cstdint>

namespace game {

struct DemoBattlePins {
  // The state after the last tick of the recorded demo battle.
  static constexpr uint64_t kDemoFinalHash = 0xb29eb608609b0fcdu;
  // The final hashes of the generated battles of seeds 1 to 20 and 1 to
  // 100, folded in seed order (Fold).
  static constexpr uint64_t kGeneratedDigestOf20 = 0x58ea17571c0e340fu;
  static constexpr uint64_t kGeneratedDigestOf100 = 0x54a0a51f5db4a7eau;
  // The same of the proving pool's battles of seeds 1 to 30.
  static constexpr uint64_t kProvingDigestOf30 = 0x30c7974e3d42139au;

  static constexpr uint64_t kDigestStart = 14695981039346656037u;
  // One hash into the digest, byte by byte (64-bit FNV-1a).
  static uint64_t Fold(uint64_t digest, uint64_t hash) {
    for (int i = 0; i < 8; ++i) {
      digest ^= (hash >> (8 * i)) & 0xFFu;
      digest *= 1099511628211u;
    }
    return digest;
  }
};

}  // namespace game

#pragma once
// The featured commander offer a feature popup keeps and the commander
// screens read: which commander it features and whether it is closed. The
// offer list's reply names the commander (its last entry); the offer reply's
// kind opens it (kinds 1 to 7) or closes it (any other).

#include <cstdint>

#include "game/core/ClientSession.h"

namespace game {

struct FeaturedCommanderOffer {
  static constexpr int32_t kDefaultCommanderId = 7;
  static constexpr int32_t kFirstOpenKind = 1;
  static constexpr int32_t kLastOpenKind = 7;

  static inline int32_t commanderId = kDefaultCommanderId;
  static inline bool closed = false;

  static void TakeOfferKind(int32_t kind) { closed = kind < kFirstOpenKind || kind > kLastOpenKind; }
  // The offer stands for that commander and is open.
  static bool Features(int32_t id) { return !closed && id == commanderId; }
  static void ResetToStart() {
    commanderId = kDefaultCommanderId;
    closed = false;
  }
};

// Enters the client session.
inline const ClientSession::Part kFeaturedCommanderOfferSessionPart(SessionPart::FeaturedCommanderOffer,
                                                                  &FeaturedCommanderOffer::ResetToStart);

}  // namespace game

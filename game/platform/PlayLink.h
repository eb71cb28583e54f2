#pragma once
// What the services' replies and schedules ask of the play level: the
// base's data loader loads a data set again, the kind of a building the
// base holds, the base's ends that the notifications are scheduled for,
// the reward inbox hears of a purchase, the main scene's sound player
// plays a sound. Each owner gives its step as the program loads, so the
// services hold this small door instead of the base's, the flow's and the
// scene's classes; a program without an owner leaves its step empty, and
// asking it then does nothing (or finds nothing: 0, none), as it would
// while the scene holds none.

#include <cstdint>
#include <optional>
#include <string>

#include "game/data/rows/BuildingKind.h"

namespace game {

struct PlayLink {
  // The base's data loader (PlayerDataLoader) asks for the keyed lists or
  // the owned items again.
  static inline void (*requestKeyedLists)() = nullptr;
  static inline void (*requestItems)() = nullptr;
  // ... or the timer sets.
  static inline void (*requestTimerSets)() = nullptr;
  // The kind of the own base's building of that placement id, none while
  // the base holds no such building (BaseView).
  static inline std::optional<BuildingKind> (*buildingKindOf)(int32_t buildingId) = nullptr;
  // When the storages are full (Unix milliseconds), the seconds until the army
  // is full (PlayerDataLoader), and the soonest end of the base's work
  // under way (PlayerProfile).
  static inline int64_t (*latestFullTime)() = nullptr;
  static inline int32_t (*secondsUntilArmyFull)() = nullptr;
  static inline int32_t (*soonestWorkRemaining)() = nullptr;
  // The reward inbox (RewardInboxModel): a product was bought.
  static inline void (*productPurchased)(const std::string& productId) = nullptr;
  // The main scene's sound player, when the scene has one.
  static inline void (*playSound)(int32_t soundId) = nullptr;

  static void RequestKeyedLists() {
    if (requestKeyedLists != nullptr) requestKeyedLists();
  }
  static void RequestItems() {
    if (requestItems != nullptr) requestItems();
  }
  static void RequestTimerSets() {
    if (requestTimerSets != nullptr) requestTimerSets();
  }
  static std::optional<BuildingKind> BuildingKindOf(int32_t buildingId) {
    return buildingKindOf != nullptr ? buildingKindOf(buildingId) : std::nullopt;
  }
  static int64_t LatestFullTime() { return latestFullTime != nullptr ? latestFullTime() : 0; }
  static int32_t SecondsUntilArmyFull() { return secondsUntilArmyFull != nullptr ? secondsUntilArmyFull() : 0; }
  static int32_t SoonestWorkRemaining() { return soonestWorkRemaining != nullptr ? soonestWorkRemaining() : 0; }
  static void ProductPurchased(const std::string& productId) {
    if (productPurchased != nullptr) productPurchased(productId);
  }
  static void PlaySound(int32_t soundId) {
    if (playSound != nullptr) playSound(soundId);
  }
};

}  // namespace game

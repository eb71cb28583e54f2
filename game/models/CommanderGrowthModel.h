#pragma once
// Growth of commanders along growth tracks: the track's level statistics cut
// the growth points into stages, and each stage of the commander's growth
// table gives two bonus percentages. Holds the growth entries the server
// sends for the commanders on the entry board; the player's own commanders
// take points and track from their progress record (counters A and B).
// Missing data gives a neutral answer and a logged error, never a crash.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/ModelBase.h"

namespace game {

struct GrowthEntry {
  int32_t commanderId = 0;
  int32_t points = 0;
  int32_t trackId = 0;
};

struct GrowthBonus {
  float first = 0.0f;
  float second = 0.0f;
};

class CommanderGrowthModel : public ModelBase {
 public:
  static constexpr int32_t kMaxedTextId = 87;
  static constexpr std::string_view kProgressSeparator = "/";

  static CommanderGrowthModel& Instance() { return InstanceOf<CommanderGrowthModel>(); }
  void Reset() override { entries_.reset(); }

  // Replaces the entries; a later entry of a commander replaces an earlier one.
  void Load(const std::vector<GrowthEntry>& entries);
  bool IsLoaded() const { return entries_.has_value(); }
  // The commander's entry, or null (also before the load).
  const GrowthEntry* FindEntry(int32_t commanderId) const;
  // The two percentages of the commander's stage; zero (and a logged error)
  // before the load, for a commander without entry and without table rows.
  GrowthBonus GetGrowthBonus(int32_t commanderId) const;
  // Load, then both percentages summed over the list in its order (a
  // commander listed twice counts twice).
  GrowthBonus LoadAndSumBonuses(const std::vector<GrowthEntry>& entries);

  // The queries below read points and track from the commander's progress
  // record; without the record they answer false, 0 or "".
  // Whether `points` has no stage row or lies in another stage than
  // `points` - `added` (also when that has no row).
  bool WillStageChange(int32_t commanderId, int32_t points, int32_t added) const;
  // The fraction of the current stage reached; 1.0 without a stage row and
  // for a stage that spans no points.
  float GetGrowthProgress(int32_t commanderId) const;
  // "reached/span" of the current stage, or the maxed text on the last one.
  std::string GetGrowthProgressText(int32_t commanderId) const;
  bool IsGrowthMaxed(int32_t commanderId, int32_t points) const;
  // The most growth points the commander's track holds: the points of the
  // top stage of the track its current points reach. Without the record or
  // a stage row, no cap (the largest int32).
  int32_t GetGrowthCap(int32_t commanderId) const;

 private:
  friend class ModelBase;
  CommanderGrowthModel() = default;

  std::optional<std::map<int32_t, GrowthEntry>> entries_;
};

}  // namespace game

#pragma once
// The building of the base's resource producers (kind 3). Each produces one
// resource (1, 2 or 3, by its level row) at a rate per hour up to a
// capacity, shows a collect indicator once 100 units wait and is collected
// by a tap. Production is computed from time stamps (the production record
// the player data loader keeps per building id); nothing accumulates frame
// by frame. Its steps run inside the building's own per-frame step, so the
// work timer and the busy visuals of every building go on as they do.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/base/Building.h"
#include "game/data/rows/ExtraValuesLevelRow.h"
#include "game/base/ProducedResource.h"

namespace game {

struct ResourceCollectState;

class ResourceBuilding : public Building {
 public:
  static constexpr int32_t kTickInterval = 11;
  static constexpr int32_t kProducingEntityState = 6;
  // Waiting amount from which the building is ready to collect.
  static constexpr int32_t kReadyAmount = 100;
  // Collect indicator kinds of resources 1, 2 and 3.
  static constexpr int32_t kCollectIndicator1 = 15;
  static constexpr int32_t kCollectIndicator2 = 16;
  static constexpr int32_t kCollectIndicator3 = 17;
  // Bonus kinds of the active bonus list and sounds, by resource.
  static constexpr int32_t kBonusKind1 = 100;
  static constexpr int32_t kBonusKind2 = 300;
  static constexpr int32_t kBonusKind3 = 500;
  static constexpr int32_t kCollectSound1 = 86;
  static constexpr int32_t kCollectSound2 = 87;
  static constexpr int32_t kCollectSound3 = 117;
  // Build switch that keeps the bonus out of the reported amounts.
  static constexpr int kBonusUnreportedSwitch = 80;
  static constexpr float kBonusGainDelay = 0.5f;
  static constexpr const char* kCollectOwner = "resource_collect";
  static constexpr std::string_view kCollectEvent = "resource_collect";
  static constexpr std::string_view kCollectLabel = "collect";
  static constexpr std::array<std::string_view, 3> kResourceCategories = {"resource_1", "resource_2", "resource_3"};
  // The indicator's child that carries the full-storage animation and effect.
  static constexpr std::string_view kFullAnimationChild = "Full";

  // The producer columns of the level row: resource type, rate per hour,
  // capacity.
  using ProducerRow = Type9LevelRow;

  // The building's production record, fetched from the player data loader
  // once per building object.
  std::shared_ptr<ResourceCollectState> GetCollectState();
  // The level row of the current level when it is a producer row; null
  // otherwise (the building then produces nothing).
  std::shared_ptr<const ProducerRow> GetProducerRow() const;

  // Every eleventh call: an idle building's production brought up to date
  // and its entity shown producing.
  void Tick();
  // The waiting amount from the time stamps, the boost timers and the bonus.
  virtual void UpdateProduction();
  // Credits what waits (within the storage limits), shows the gains and
  // reports the collection (command 140010).
  void Collect();
  bool IsReady() const { return ready; }
  // The wallet still has room for the building's resource.
  bool CheckStorage() const;
  // The share of the waiting amount the production bonus adds.
  int32_t GetBonusAmount();
  // Every eleventh call: the work timer while under work, else the collect
  // indicator once ready.
  void UpdateIndicator();
  void ShowReadyIndicator();
  // The ready indicator's effect switched off and on, so it plays again.
  void ReplayReadyIndicator();
  void SetProductionStart(int64_t milliseconds);
  void RestartProduction();
  // The production display started over after the base was edited: the
  // counters and the full marker's state forgotten, the waiting amount
  // worked out again from the kept stamp (nothing waiting is lost, unlike
  // RestartProduction), and a ready building's marker shown again.
  void RestartProductionDisplay();
  void RestartProductionIfBuilt();

  int32_t callCounter() const { return callCounter_; }

  bool ready = false;
  int32_t storedAmount = 0;
  bool fullAnimationOn = false;

 protected:
  // Inside the building's step: production, then the busy visuals of a
  // producer with a running timer; the indicator step replaces the general
  // status tick.
  void MidTick() override;
  void LateTick() override { UpdateIndicator(); }

 private:
  ProducedResource ResourceType() const;
  std::shared_ptr<ResourceCollectState> collectState_;
  int32_t callCounter_ = 0;
  int32_t indicatorCounter_ = 0;
};

}  // namespace game

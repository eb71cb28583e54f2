/*
 * Works out what a building has produced from the time since its last collection, and moves that
 * into the player's wallet. MidTick drives a throttled recalculation that fills storedAmount and
 * raises ready, and UpdateIndicator turns ready into the marker above the building. Collect
 * recalculates first, credits the wallet, restarts the period and then reports to the server. The
 * period's start and offset live in a collect state obtained from the player data loader by
 * building id, so they must be read before Collect resets them.
 */
#include "game/base/ResourceBuilding.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Convert.h"
#include "engine/media/Animation.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/BuildingCalls.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/PlayerProfile.h"
#include "game/base/SoundPlayer.h"
#include "game/base/TimerRegistry.h"
#include "game/base/WorldLabelManager.h"
#include "game/battle/core/BattleEntity.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/EnumCode.h"
#include "game/core/GameClock.h"
#include "game/models/InventoryCounts.h"
#include "game/models/SceneRefs.h"
#include "game/core/BuildConfig.h"
#include "game/models/PlayerWallet.h"
#include "game/models/PlayerData.h"
#include "game/models/BonusItemList.h"

namespace game {
namespace {

constexpr int64_t kSecondsPerHour = 3600;

// How a collection of resource 1, 2 or 3 shows and what bonus it takes.
struct CollectStyle {
  int32_t bonusKind;
  int32_t sound;
  bool effectA;
};
// Indexed by resource code counted from Resource1, so the order must follow the enum.
constexpr std::array<CollectStyle, 3> kCollectStyles = {
    CollectStyle{ResourceBuilding::kBonusKind1, ResourceBuilding::kCollectSound1, true},
    CollectStyle{ResourceBuilding::kBonusKind2, ResourceBuilding::kCollectSound2, false},
    CollectStyle{ResourceBuilding::kBonusKind3, ResourceBuilding::kCollectSound3, false}};

using R = ProducedResource;

void SetResource(ResourceBundle& bundle, R resource, int32_t amount) {
  if (resource == R::Resource1) bundle.SetResource1(amount);
  if (resource == R::Resource2) bundle.SetResource2(amount);
  if (resource == R::Resource3) bundle.SetResource3(amount);
}

// Anything but Resource1 and Resource2 reads the third resource, so callers settle what an unknown
// type means beforehand.
int32_t WalletAmount(R resource) {
  const ResourceBundle& wallet = PlayerWallet::GetWallet();
  return resource == R::Resource1   ? wallet.GetResource1()
         : resource == R::Resource2 ? wallet.GetResource2()
                                    : wallet.GetResource3();
}

int32_t StorageLimit(R resource) {
  return resource == R::Resource1   ? PlayerData::GetCapacity1()
         : resource == R::Resource2 ? PlayerData::GetCapacity2()
                                    : PlayerData::GetCapacity3();
}

}  // namespace

// Fetched from the loader on first use and then kept, so later calls work on the same state
// object.
std::shared_ptr<ResourceCollectState> ResourceBuilding::GetCollectState() {
  if (!collectState_) collectState_ = PlayerDataLoader::Instance().GetCollectState(GetDataId());
  return collectState_;
}

// Level 0 reads the row of level 1. In the row, values[0] is the resource code, values[1] the
// hourly rate and values[2] the capacity.
std::shared_ptr<const ResourceBuilding::ProducerRow> ResourceBuilding::GetProducerRow() const {
  return PlayerProfile::Instance().GetLevelRowOf<ProducerRow>(GetTypeId(), std::max(GetLevel(), 1));
}

ProducedResource ResourceBuilding::ResourceType() const {
  const auto row = GetProducerRow();
  return static_cast<ProducedResource>(row ? row->values[0] : 0);
}

void ResourceBuilding::Tick() {
  // Lets every kTickInterval-th call through. The counter restarts even when the building turns
  // out not to be idle, so the next attempt is a whole interval away.
  if (callCounter_++ < kTickInterval - 1) return;
  callCounter_ = 0;
  if (GetState() != kStateIdle) return;
  UpdateProduction();
  if (auto* entity = gameObject()->GetComponent<BattleEntity>()) {
    if (entity->GetState() != kProducingEntityState) entity->ChangeState(kProducingEntityState);
  }
}

void ResourceBuilding::MidTick() {
  Tick();
  UpdateBusyVisuals();
}

void ResourceBuilding::UpdateProduction() {
  const auto row = GetProducerRow();
  ResourceCollectState& state = *GetCollectState();
  // A start of 0 means no period is running. The return leaves storedAmount and ready as they
  // were.
  if (!row || state.collectStartMs == 0) return;
  const int64_t rate = row->values[1];
  const int32_t capacity = row->values[2];
  const int64_t elapsed = GameClock::SecondsSince(state.collectStartMs);
  // Overlapping boosts do not add up: the longest boosted span counts.
  int64_t boost = 0;
  const int64_t start = state.collectStartMs / 1000;
  const int64_t now = GameClock::NowSeconds();
  for (const BuildingTimer& timer : TimerRegistry::Instance().GetTimersOfBuilding(GetDataId())) {
    const int64_t timerStart = timer.GetStart();
    const int64_t timerEnd = timer.GetEnd();
    int64_t span = 0;
    // The timer was already running when the period began, so only the part from the period's
    // start counts, up to now or the timer's end.
    if (start >= timerStart && timerEnd >= start) {
      span = now < timerEnd ? now - start : timerEnd - start;
    } else if (timerStart >= start) {
      // The timer began within the period: it counts from its own start, and with its whole
      // duration once it is over.
      span = now < timerEnd ? now - timerStart : timer.GetDuration();
    } else {
      // The timer ended before this period began and adds nothing to it.
      continue;
    }
    boost = std::max(boost, rate * span / kSecondsPerHour);
  }
  // Boosted time pays the rate a second time on top of this. At 3600 an hour, 100 s elapsed with
  // 40 s boosted give 100 + 40 = 140.
  const int64_t base = rate * elapsed / kSecondsPerHour;
  const int32_t percent = InventoryCounts::Instance().GetProductionBonus(this);
  int64_t amount = boost + base;
  if (percent > 0) {
    // The percentage applies to the base alone, not to the boost: 10 percent on a base of 100 and
    // a boost of 40 gives 150, not 154.
    const float bonus = static_cast<float>(base) * static_cast<float>(percent) / 100.0f;
    amount = engine::SaturateToInt32(std::ceil(static_cast<float>(boost + base) + bonus));
  }
  // storedValue is an amount to leave out of this period's production: 150 produced with an offset
  // of 30 leaves 120 to collect.
  const int64_t waiting = amount - state.storedValue;
  if (waiting < 0) {
    storedAmount = 0;
  } else {
    storedAmount = static_cast<int32_t>(std::min<int64_t>(waiting, capacity));
    // ready is only raised here, never lowered; Collect clears it.
    if (storedAmount >= kReadyAmount) ready = true;
  }
  // In 64 bits: a large capacity times 3600 overflows 32.
  if (rate != 0) state.fullAtMs = state.collectStartMs + int64_t{capacity} * kSecondsPerHour / rate * 1000;
}

// Only the percentage's share of the current period, by the same formula as in UpdateProduction;
// timer boosts, the offset and the capacity play no part.
int32_t ResourceBuilding::GetBonusAmount() {
  const auto row = GetProducerRow();
  const std::shared_ptr<ResourceCollectState> state = GetCollectState();
  const int32_t percent = InventoryCounts::Instance().GetProductionBonus(this);
  if (!row || state->collectStartMs == 0 || percent <= 0) return 0;
  const int64_t base = int64_t{row->values[1]} * GameClock::SecondsSince(state->collectStartMs) / kSecondsPerHour;
  return engine::SaturateToInt32(std::ceil(static_cast<float>(base) * static_cast<float>(percent) / 100.0f));
}

bool ResourceBuilding::CheckStorage() const {
  const R type = ResourceType();
  const R resource = type == R::Resource1 || type == R::Resource2 ? type : R::Resource3;
  // True while there is any room at all; the waiting amount is not compared. A wallet of 990 with
  // a limit of 1000 passes even if 50 are waiting.
  return WalletAmount(resource) < StorageLimit(resource);
}

void ResourceBuilding::Collect() {
  // The last throttled tick may be several calls old, so the amount is brought up to date before
  // it is tested and taken.
  UpdateProduction();
  if (storedAmount <= 0) return;
  ready = false;
  RemoveIndicator();
  ResourceBundle collected{std::string(kCollectOwner)};
  ResourceBundle bonus{std::string(kCollectOwner)};
  const R type = ResourceType();
  // The range check also guards the index into kCollectStyles, since a building without a row has
  // type 0.
  if (type >= R::Resource1 && type <= R::Resource3) {
    const CollectStyle& style = kCollectStyles[static_cast<size_t>(Code(type) - Code(R::Resource1))];
    SetResource(collected, type, storedAmount);
    // The bonus stays in a bundle of its own so that it can be shown separately and left out of
    // the wallet credit.
    SetResource(bonus, type, BonusItemList::Instance().SumForKind(storedAmount, style.bonusKind));
    if (style.effectA) {
      ShowEffectA();
    } else {
      ShowEffectB();
    }
    if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(style.sound);
  }
  // The analytics hear what fitted into the storage, of the first resource collected.
  const int32_t amounts[] = {collected.GetResource1(), collected.GetResource2(), collected.GetResource3()};
  int32_t creditedResource = 0;
  int32_t credited = 0;
  for (int32_t resource = 1; resource <= 3 && creditedResource == 0; ++resource) {
    const int32_t amount = amounts[resource - 1];
    if (amount <= 0) continue;
    // Has to be read before AddBundle changes the wallet. With 950 held, a limit of 1000 and 80
    // collected, 50 are credited; a wallet already over its limit gives negative room, which
    // becomes 0.
    const int64_t room = int64_t{StorageLimit(static_cast<R>(resource))} - WalletAmount(static_cast<R>(resource));
    credited = static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(amount, room)));
    creditedResource = resource;
  }
  ResourceOps::AddBundle(collected);
  if (creditedResource != 0) {
    AnalyticsBridge::TrackEvent(kCollectEvent, kCollectLabel,
                                kResourceCategories[static_cast<size_t>(creditedResource - 1)], credited,
                                std::to_string(GetTypeId()));
  }
  ResourceCollectState& state = *GetCollectState();
  // The server call at the end sends the old start and offset, so both are saved before the reset
  // below.
  const int64_t oldStart = state.collectStartMs;
  const int32_t oldOffset = state.storedValue;
  const auto row = GetProducerRow();
  const int32_t rate = row ? row->values[1] : 0;
  state.collectStartMs = GameClock::NowMilliseconds();
  state.storedValue = 0;
  storedAmount = 0;
  // Shown before the bonus may be merged into collected; afterwards this label would include the
  // bonus too.
  WorldLabelManager::ShowBundleGain(collected, gameObject(), 0.0f);
  WorldLabelManager::ShowBundleGain(bonus, gameObject(), kBonusGainDelay);
  // The wallet is not credited with the bonus here: the server's reply brings it.
  if (!BuildConfig::switches[kBonusUnreportedSwitch]) collected.AddBundle(bonus);
  ServerApi::CollectResources(*this, collected, oldStart, state.collectStartMs, oldOffset, rate);
}

// Counts separately from Tick, so the marker can lag behind ready by up to one interval. A work
// timer on display takes precedence over it.
void ResourceBuilding::UpdateIndicator() {
  if (indicatorCounter_++ < kTickInterval - 1) return;
  indicatorCounter_ = 0;
  if (!ShowWorkTimerWhileWorking() && ready) ShowReadyIndicator();
}

void ResourceBuilding::ShowReadyIndicator() {
  const R type = ResourceType();
  SetIndicator(true, type == R::Resource2   ? kCollectIndicator2
                     : type == R::Resource3 ? kCollectIndicator3
                                            : kCollectIndicator1);
  engine::GameObject* indicator = indicatorLabel();
  if (indicator == nullptr) {
    // Without a label nothing is playing, so forgetting the state lets the next label start its
    // animation if the storage is full.
    fullAnimationOn = false;
    return;
  }
  const R resource = type == R::Resource2 || type == R::Resource3 ? type : R::Resource1;
  const bool full = WalletAmount(resource) >= StorageLimit(resource);
  // Play and Stop are called only when fullness changes, not on each refresh of the marker.
  if (fullAnimationOn == full) return;
  // Recorded before the child is looked up, so a label without the animation is not searched again
  // until fullness changes.
  fullAnimationOn = full;
  engine::Transform* child = indicator->transform()->Find(std::string(kFullAnimationChild));
  engine::Animation* animation = child != nullptr ? child->gameObject()->GetComponent<engine::Animation>() : nullptr;
  if (animation == nullptr) return;
  if (full) {
    animation->Play();
  } else {
    animation->Stop();
  }
}

void ResourceBuilding::ReplayReadyIndicator() {
  engine::GameObject* indicator = indicatorLabel();
  if (indicator == nullptr) return;
  engine::Transform* child = indicator->transform()->Find(std::string(kFullAnimationChild));
  auto* effect = child != nullptr ? child->gameObject()->GetComponent<engine::Animation>() : nullptr;
  if (effect == nullptr) return;
  effect->SetEnabled(false);
  effect->SetEnabled(true);
}

// Moves the start only: storedValue stays, and storedAmount follows at the next UpdateProduction.
// Passing 0 halts the calculation there.
void ResourceBuilding::SetProductionStart(int64_t milliseconds) { GetCollectState()->collectStartMs = milliseconds; }

void ResourceBuilding::RestartProduction() { GetCollectState()->collectStartMs = GameClock::NowMilliseconds(); }

void ResourceBuilding::RestartProductionDisplay() {
  callCounter_ = 0;
  indicatorCounter_ = 0;
  // Forgetting the animation state makes ShowReadyIndicator treat a full storage as a change and
  // call Play again.
  fullAnimationOn = false;
  // Comes before the test of ready, because this calculation may be what raises it.
  UpdateProduction();
  if (!ready) return;
  ShowReadyIndicator();
  ReplayReadyIndicator();
}

void ResourceBuilding::RestartProductionIfBuilt() {
  // At level 0 the start time is left alone, so no new period begins.
  if (GetLevel() > 0) RestartProduction();
}

}  // namespace game

#include "game/base/SpawnManager.h"
#include "game/core/ClientSession.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/platform/ClientSettings.h"
#include "game/base/presentation/MotionManager.h"
#include "game/platform/PurchaseListener.h"
#include "game/scene/MainSceneController.h"
#include "game/core/SceneObjectCache.h"

#include "game/net/ServerCallParams.h"
#include "game/models/NoticeModel.h"
#include "game/flow/MusicPlayer.h"
#include "game/platform/LocalNotificationScheduler.h"
#include "game/base/presentation/EffectModeSwitch.h"
#include "game/scene/FrameGuard.h"
#include "game/scene/MainSceneScreens.h"
#include "game/models/SlotEntryModel.h"
#include "game/data/PrefabSpawner.h"
#include "game/flow/FlowBattleView.h"
#include "game/flow/FlowScreens.h"
#include "game/models/FlowLink.h"
#include "game/models/PlayerWallet.h"
#include "game/models/SceneLink.h"
#include "game/scene/RewardDrop.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "game/base/BuildingCalls.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiNetwork.h"
#include "game/api/ServerApiStore.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarPoller.h"
#include "game/models/ClanWarState.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/WorldLabelManager.h"
#include "game/models/StateFlowMachine.h"
#include "game/flow/TutorialManager.h"
#include "game/flow/RewardInboxModel.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/control/BattleInputController.h"
#include "game/models/BattleState.h"
#include "game/battle/control/SelectionState.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/net/NetworkManager.h"
#include "game/battle/core/BattleWorld.h"
#include "game/core/DeferredCallRunner.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/models/PlayerStateModel.h"
#include "game/core/ServerConfig.h"
#include "game/platform/ActionQueue.h"
#include "game/models/BaseLayout.h"
#include "game/models/ChatModel.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/PlayerProfile.h"
#include "game/base/SoundPlayer.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DebugLog.h"
#include "game/platform/AccountSession.h"
#include "game/core/GameClock.h"
#include "game/models/KeyedListRegistry.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/ArmyCapacityLevelRow.h"
#include "game/data/rows/CapacityLevelRow.h"
#include "game/data/rows/MainBuildingLevelRow.h"
#include "game/data/rows/PriceStepRow.h"
#include "game/data/rows/ProductionLevelRow.h"
#include "game/models/BuffModel.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/messages/items/KeyedListRequest.h"
#include "game/scene/BootstrapService.h"
#include "game/core/BuildConfig.h"
#include "game/models/PlayerData.h"
#include "game/platform/AccountWatcher.h"
#include "game/platform/AccountSession.h"
#include "game/ui/windows/PopupManager.h"
#include "game/battle/core/BattleClock.h"
#include "game/scene/ScreenFader.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/EnumCode.h"
#include "game/core/EffectMode.h"

namespace game {
namespace {

// Destroys the objects of one of the spawner's lists (the list itself is
// forgotten with the rest by ClearSpawned).
void DestroySpawnedList(int32_t list) {
  for (const engine::Ref<engine::GameObject>& spawned : PrefabSpawner::SpawnedList(list)) {
    if (engine::GameObject* object = spawned.Get()) engine::Object::Destroy(object);
  }
}

// The scene's spawns are gone: the battle's registries of them first, then
// the spawner's lists, clip cache and pool.
void ClearSpawned() {
  ProjectileFactory::Instance().Clear();
  BattleWorld::Instance().Clear();
  CombatDataRegistry::Instance().Clear();
  CombatDataRegistry::Instance().ResetEntries();
  PrefabSpawner::ClearAll();
}

// Icon names of the offers (in the resource loader's first icon folder).
constexpr const char* kResourceIcons[3] = {"resource1", "resource2", "resource3"};
constexpr const char* kPairIcons[3] = {"resource12", "resource13", "resource23"};
constexpr const char* kCappedPointsIcon = "capped_points";
// The owner text of an offer's shortfall bundle.
constexpr const char* kOfferOwner = "offer";

template <class Row>
std::shared_ptr<const Row> LevelRow(int32_t type, int32_t level) {
  return PlayerProfile::Instance().GetLevelRowOf<Row>(type, level);
}

std::shared_ptr<const MainBuildingLevelRow> MainRow() {
  return LevelRow<MainBuildingLevelRow>(MainSceneController::kMainBuildingType, PlayerProfile::Instance().GetValue(1));
}

int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t Sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

int32_t Capacity(int32_t resource) {
  switch (resource) {
    case 1:
      return PlayerData::GetCapacity1();
    case 2:
      return PlayerData::GetCapacity2();
    default:
      return PlayerData::GetCapacity3();
  }
}

void SetCapacity(int32_t resource, int32_t value) {
  switch (resource) {
    case 1:
      PlayerData::SetCapacity1(value);
      break;
    case 2:
      PlayerData::SetCapacity2(value);
      break;
    case 3:
      PlayerData::SetCapacity3(value);
      break;
    default:
      break;
  }
}

int32_t Price(int32_t list, int32_t amount) {
  if (amount <= 0) return 0;
  const auto table = GameDataRegistry::Instance().GetPriceTable();
  return table ? table->GetPrice(list, amount) : 0;
}

int32_t WalletAmount(const ResourceBundle& bundle, int32_t resource) {
  switch (resource) {
    case 1:
      return bundle.GetResource1();
    case 2:
      return bundle.GetResource2();
    case 3:
      return bundle.GetResource3();
    default:
      return bundle.GetPremium();
  }
}

std::string TextOf(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

engine::IEnumerator RunAfter(float seconds, std::function<void()> action) {
  co_await engine::WaitForSeconds{seconds};
  if (action) action();
}

}  // namespace

// ---- storage capacities ----

std::array<int32_t, 3> MainSceneController::StorageSums() {
  std::array<int32_t, 3> sums{};
  for (const engine::Ref<Building>& ref : BaseView::Instance().GetBuildings()) {
    Building* building = ref.Get();
    if (building == nullptr || building->GetLevel() < 1 || building->GetKind() != BuildingKind::Storage) continue;
    if (auto row = LevelRow<CapacityLevelRow>(building->GetTypeId(), building->GetLevel())) {
      if (row->resourceType >= 1 && row->resourceType <= 3) {
        auto& sum = sums[static_cast<size_t>(row->resourceType - 1)];
        sum = Add(sum, row->amount);
      }
    }
  }
  return sums;
}

int32_t MainSceneController::GetStorageCapacity(int32_t resource) const {
  if (resource < 1 || resource > 3) return 0;
  return StorageSums()[static_cast<size_t>(resource - 1)];
}

void MainSceneController::RecalculateCapacities() {
  std::array<int32_t, 3> sums = StorageSums();
  int32_t army = 0;
  for (const engine::Ref<Building>& ref : BaseView::Instance().GetBuildings()) {
    Building* building = ref.Get();
    if (building == nullptr || building->GetLevel() < 1) continue;
    const int32_t type = building->GetTypeId();
    const int32_t level = building->GetLevel();
    switch (static_cast<BuildingKind>(building->GetKind())) {
      case BuildingKind::MainBuilding:
        if (auto row = LevelRow<MainBuildingLevelRow>(type, level)) {
          for (size_t i = 0; i < sums.size(); ++i) sums[i] = Add(sums[i], row->resourceLimits[i]);
        }
        break;
      case BuildingKind::ArmyCamp:
        if (auto row = LevelRow<ArmyCapacityLevelRow>(type, level)) army = Add(army, row->armyCapacity);
        break;
      default:
        break;
    }
  }
  if (BuildConfig::NoNetwork) sums.fill(kOfflineCapacity);
  PlayerData::SetCapacity1(sums[0]);
  PlayerData::SetCapacity2(sums[1]);
  PlayerData::SetCapacity3(sums[2]);
  UnitStatsModel::Instance().SetArmyCapacity(army);
}

void MainSceneController::AddStorageCapacity(int32_t buildingType, int32_t level) {
  const auto row = LevelRow<CapacityLevelRow>(buildingType, level);
  if (!row) return;
  SetCapacity(row->resourceType, Add(Capacity(row->resourceType), row->amount));
  RefreshCurrencyCounters();
}

void MainSceneController::AddStorageCapacityDifference(int32_t buildingType, int32_t newLevel, int32_t oldLevel) {
  const auto now = LevelRow<CapacityLevelRow>(buildingType, newLevel);
  const auto before = LevelRow<CapacityLevelRow>(buildingType, oldLevel);
  if (!now || !before) return;
  SetCapacity(before->resourceType, Add(Capacity(before->resourceType), Sub(now->amount, before->amount)));
  RefreshCurrencyCounters();
}

void MainSceneController::ApplyCapacityChange(int32_t buildingType, int32_t newLevel, int32_t oldLevel) {
  const auto now = LevelRow<MainBuildingLevelRow>(buildingType, newLevel);
  const auto before = LevelRow<MainBuildingLevelRow>(buildingType, oldLevel);
  if (!now || !before) return;
  for (int32_t r = 1; r <= 3; ++r) {
    const auto i = static_cast<size_t>(r - 1);
    SetCapacity(r, Add(Capacity(r), Sub(now->resourceLimits[i], before->resourceLimits[i])));
  }
  RefreshCurrencyCounters();
}

void MainSceneController::RemoveStorageCapacity(int32_t buildingType, int32_t level) {
  const auto row = LevelRow<CapacityLevelRow>(buildingType, level);
  if (!row) return;
  if (row->resourceType >= 1 && row->resourceType <= 3) {
    SetCapacity(row->resourceType, Sub(Capacity(row->resourceType), row->amount));
  }
  RefreshCurrencyCounters();
}

int32_t MainSceneController::GetCapacity1() { return PlayerData::GetCapacity1(); }
int32_t MainSceneController::GetCapacity2() { return PlayerData::GetCapacity2(); }
int32_t MainSceneController::GetCapacity3() { return PlayerData::GetCapacity3(); }

int32_t MainSceneController::GetHourlyProduction(int32_t index) {
  static constexpr int32_t kTypes[3] = {9, 10, 60};
  if (index < 1 || index > 3) return 0;
  const int32_t type = kTypes[index - 1];
  int32_t total = 0;
  for (const engine::Ref<Building>& ref : BaseView::Instance().GetBuildings()) {
    Building* building = ref.Get();
    if (building == nullptr || building->GetTypeId() != type || building->GetLevel() < 1) continue;
    if (auto row = LevelRow<ProductionLevelRow>(type, building->GetLevel())) total = Add(total, row->productionValue);
  }
  return total;
}

// ---- how much a storage holds ----

std::map<int32_t, int32_t> MainSceneController::DistributeInOrder(std::vector<StorageShare> candidates,
                                                                  int32_t amount) {
  std::map<int32_t, int32_t> shares;
  // Ids are unique on a base; equal ids keep their list order.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const StorageShare& a, const StorageShare& b) { return a.buildingId < b.buildingId; });
  int32_t remaining = amount;
  for (const StorageShare& c : candidates) {
    if (remaining <= 0) break;
    if (c.limit >= remaining) {
      shares[c.buildingId] = remaining;
      remaining = 0;
      break;
    }
    shares[c.buildingId] = c.limit;
    remaining -= c.limit;
  }
  return shares;
}

std::map<int32_t, int32_t> MainSceneController::DistributeEven(const std::vector<StorageShare>& candidates,
                                                               int32_t amount) {
  std::map<int32_t, int32_t> shares;
  if (amount <= 0) return shares;
  std::vector<StorageShare> open = candidates;
  int64_t remaining = amount;
  int64_t share = 0;
  while (!open.empty()) {
    share = remaining / static_cast<int64_t>(open.size());
    bool removed = false;
    for (size_t i = open.size(); i-- > 0;) {
      if (open[i].limit <= share) {
        shares[open[i].buildingId] = open[i].limit;
        remaining -= open[i].limit;
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
      }
    }
    if (!removed) break;
  }
  if (open.empty()) return shares;
  // No candidate left fits under the even share: each gets the share, the
  // first ones taking the remainder of the division too.
  remaining -= static_cast<int64_t>(open.size()) * share;
  for (const StorageShare& c : open) {
    remaining += share;
    if (remaining <= c.limit) {
      shares[c.buildingId] = static_cast<int32_t>(remaining);
      remaining = 0;
    } else {
      shares[c.buildingId] = c.limit;
      remaining -= c.limit;
    }
  }
  return shares;
}

std::vector<MainSceneController::StorageShare> MainSceneController::StorageCandidates(int32_t kind) {
  std::vector<StorageShare> candidates;
  const auto mainRow = MainRow();
  const int32_t mainLimit = mainRow ? mainRow->resourceLimits[static_cast<size_t>(kind - 1)] : 0;
  for (const engine::Ref<Building>& ref : BaseView::Instance().GetBuildings()) {
    Building* building = ref.Get();
    if (building == nullptr) continue;
    if (building->GetKind() == BuildingKind::MainBuilding) {
      candidates.push_back({building->GetDataId(), mainLimit});
    } else if (building->GetKind() == BuildingKind::Storage && building->GetLevel() >= 1) {
      const auto row = LevelRow<CapacityLevelRow>(building->GetTypeId(), building->GetLevel());
      if (row && row->resourceType == kind) candidates.push_back({building->GetDataId(), row->amount});
    }
  }
  return candidates;
}

int32_t MainSceneController::StoredAmount(int32_t buildingId, int32_t kind, bool even) {
  if (kind != 1 && kind != 2) kind = 3;  // a resource number (wallet index 1..3); any other reads as 3
  const int32_t amount = WalletAmount(GetWallet(), kind);
  DistributionCache& cache = distribution_[even ? 1 : 0][static_cast<size_t>(kind - 1)];
  if (amount != cache.lastDistributedAmount) {
    cache.lastDistributedAmount = amount;
    cache.storedByBuilding.clear();
    if (amount > 0) {
      const std::vector<StorageShare> candidates = StorageCandidates(kind);
      cache.storedByBuilding = even ? DistributeEven(candidates, amount) : DistributeInOrder(candidates, amount);
    }
  }
  auto it = cache.storedByBuilding.find(buildingId);
  return it == cache.storedByBuilding.end() ? 0 : it->second;
}

int32_t MainSceneController::GetStoredAmountInOrder(int32_t buildingId, int32_t kind) {
  return StoredAmount(buildingId, kind, false);
}

int32_t MainSceneController::GetStoredAmountEven(int32_t buildingId, int32_t kind) {
  return StoredAmount(buildingId, kind, true);
}

// ---- prices ----

int32_t MainSceneController::GetResource1ShortfallCost(int32_t amount) { return Price(PriceTable::kResource1, amount); }
int32_t MainSceneController::GetResource2ShortfallCost(int32_t amount) { return Price(PriceTable::kResource2, amount); }
int32_t MainSceneController::GetResource3ShortfallCost(int32_t amount) { return Price(PriceTable::kResource3, amount); }
int32_t MainSceneController::GetCappedPointsShortfallCost(int32_t amount) {
  return Price(PriceTable::kCappedPoints, amount);
}
int32_t MainSceneController::GetFifthListCost(int32_t amount) { return Price(PriceTable::kUnusedList, amount); }

// ---- counters ----

void MainSceneController::AddCappedPoints(int32_t points) {
  PlayerData::SetCappedPoints(Add(PlayerData::GetCappedPoints(), points));
  const int32_t limit = GetCappedPointsLimit();
  if (PlayerData::GetCappedPoints() > limit) PlayerData::SetCappedPoints(limit);
}

bool MainSceneController::CheckCappedPoints(int32_t points) {
  if (PlayerData::GetCappedPoints() >= points) return true;
  PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, 4326, 4327);
  return false;
}

int32_t MainSceneController::GetCappedPointsLimit() {
  const auto row = MainRow();
  return row ? row->cappedPointsCap : 0;
}

int32_t MainSceneController::GetCappedPointsLimitFromBase() {
  const int32_t level = BaseView::Instance().GetHighestLevelOfKind(BuildingKind::MainBuilding);
  const auto row = LevelRow<MainBuildingLevelRow>(kMainBuildingType, level);
  return row ? row->cappedPointsCap : 0;
}

void MainSceneController::OnKeyedLists(KeyedListRequest& reply) {
  // Each entry's item, made for its key (the reader kept only keys with a row).
  std::vector<OwnedItemEntryPtr> entries;
  entries.reserve(reply.keyedEntries.size());
  for (const KeyedListEntry& read : reply.keyedEntries) {
    std::unique_ptr<DataItem> item = read.reward ? DataItem::CreateReward(read.itemKey, read.rewardId, read.rewardAmount)
                                                 : DataItem::Create(read.itemKey);
    auto* game = dynamic_cast<GameItem*>(item.get());
    if (game == nullptr) continue;
    item.release();
    entries.push_back(std::make_shared<OwnedItemEntry>(
        OwnedItemEntry{std::shared_ptr<GameItem>(game), read.count, read.second, read.entryKey}));
  }
  KeyedListRegistry& registry = KeyedListRegistry::Instance();
  registry.Clear();
  registry.Merge(entries);
  // The HUD's item list waits for these lists to open.
  if (MainSceneScreens::itemListsArrived) MainSceneScreens::itemListsArrived();
}

// ---- payment checks and offers ----

MainSceneController::OfferTexts MainSceneController::ChooseOfferTexts(const ResourceBundle& shortfall,
                                                                      int32_t premiumCost) {
  const int32_t m1 = shortfall.GetResource1(), m2 = shortfall.GetResource2(), m3 = shortfall.GetResource3();
  const bool has1 = m1 > 0, has2 = m2 > 0, has3 = m3 > 0;
  // All three missing name the first two; the price covers all three.
  if (has1 && has2) return {4332, 4333, {m1, m2, premiumCost}, kPairIcons[0]};
  if (has1 && has3) return {4332, 4334, {m1, m3, premiumCost}, kPairIcons[1]};
  if (has2 && has3) return {4332, 4335, {m2, m3, premiumCost}, kPairIcons[2]};
  if (has1) return {572, 97, {m1, premiumCost}, kResourceIcons[0]};
  if (has2) return {573, 98, {m2, premiumCost}, kResourceIcons[1]};
  if (has3) return {4200, 4199, {m3, premiumCost}, kResourceIcons[2]};
  return {};
}

bool MainSceneController::CheckPremiumAmount(int32_t amount, Screen2DHandler* window) {
  if (GetWallet().HasPremium(amount)) return true;
  auto offer = std::make_shared<Offer>();
  offer->callerWindow = window;
  offer_ = offer;
  PopupManager::Instance().ShowMessageBoxById(
      MessageBoxStyle::TwoButtons, 574, 94, [this, offer](const UiEvent&) { OnGoToPremiumShop(offer); },
      [this, offer](const UiEvent&) { OnPremiumShopDeclined(offer); });
  return false;
}

bool MainSceneController::FindFirstShortfall(const ResourceBundle& cost, int32_t& kind) {
  const ResourceBundle& wallet = GetWallet();
  for (int32_t r = 1; r <= 4; ++r) {
    if (WalletAmount(wallet, r) < WalletAmount(cost, r)) {
      kind = r;
      return false;
    }
  }
  kind = 0;
  return true;
}

bool MainSceneController::CanAfford(const ResourceBundle* cost) {
  if (cost == nullptr) return true;
  if (cost->GetPremium() > 0) return GetWallet().HasPremium(cost->GetPremium());
  int32_t kind = 0;
  return FindFirstShortfall(*cost, kind);
}

int32_t MainSceneController::PrepareResourceOffer(const ResourceBundle* cost, Screen2DHandler* window,
                                                  int32_t textId) {
  if (cost == nullptr) return 1;
  // A cost with premium is checked for its premium only.
  if (cost->GetPremium() > 0) return CheckPremiumAmount(cost->GetPremium(), window) ? 1 : -1;
  int32_t kind = 0;
  if (FindFirstShortfall(*cost, kind)) return 1;
  for (int32_t r = 1; r <= 3; ++r) {
    if (WalletAmount(*cost, r) > Capacity(r)) {
      PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::nullopt, TextOf(textId < 0 ? 96 : textId));
      return -1;
    }
  }
  auto offer = std::make_shared<Offer>();
  offer->shortfallBundle = ResourceBundle(kOfferOwner);
  const ResourceBundle& wallet = GetWallet();
  static constexpr int32_t (*kPrices[3])(int32_t) = {&GetResource1ShortfallCost, &GetResource2ShortfallCost,
                                                     &GetResource3ShortfallCost};
  for (int32_t r = 1; r <= 3; ++r) {
    const int32_t have = WalletAmount(wallet, r), need = WalletAmount(*cost, r);
    if (have >= need) continue;
    offer->shortfallBundle.SetByType(r, Sub(need, have));
    offer->premiumCost = Add(offer->premiumCost, kPrices[r - 1](Sub(need, have)));
  }
  offer_ = std::move(offer);
  return 0;
}

bool MainSceneController::ShowResourceOffer(std::shared_ptr<Offer> offer, Screen2DHandler* window,
                                            std::function<void()> followUp, bool tracked) {
  if (offer->premiumCost == 0) {
    // The price lists give nothing: no offer, the follow-up is dropped.
    offer_.reset();
    return false;
  }
  offer->callerWindow = window;
  offer->followUp = std::move(followUp);
  offer->tracked = tracked;
  const OfferTexts texts = ChooseOfferTexts(offer->shortfallBundle, offer->premiumCost);
  std::vector<FormatArg> args(texts.arguments.begin(), texts.arguments.end());
  PopupManager::Instance().ShowChoiceDialog(
      offer->premiumCost, TextOf(texts.title), SafeFormat::FormatArgs(TextOf(texts.format), args),
      ResourceLoader::Instance().LoadCategory0Icon(texts.icon), false,
      [this, offer](const UiEvent&) { OnBuyShortfall(offer); },
      [this, offer](const UiEvent&) { OnPaymentCancelled(offer); }, true);
  return false;
}

bool MainSceneController::RequestPayment(const ResourceBundle* cost, Screen2DHandler* window,
                                         std::function<void()> followUp, int32_t textId) {
  const int32_t step = PrepareResourceOffer(cost, window, textId);
  if (step != 0) return step > 0;
  return ShowResourceOffer(offer_, window, std::move(followUp), false);
}

bool MainSceneController::RequestPaymentWithTracking(const ResourceBundle* cost, Screen2DHandler* window,
                                                     std::function<void()> followUp, int32_t textId) {
  const int32_t step = PrepareResourceOffer(cost, window, textId);
  if (step != 0) return step > 0;
  return ShowResourceOffer(offer_, window, std::move(followUp), true);
}

bool MainSceneController::RequestPaymentAllResources(const ResourceBundle* cost, Screen2DHandler* window,
                                                     std::function<void()> followUp, int32_t textId) {
  const int32_t step = PrepareResourceOffer(cost, window, textId);
  if (step != 0) return step > 0;
  std::shared_ptr<Offer> offer = offer_;
  if (offer->premiumCost == 0) {
    offer_.reset();
    return false;
  }
  offer->callerWindow = window;
  offer->followUp = std::move(followUp);
  std::array<MainSceneScreens::ConfirmResource, 3> resources;
  for (int32_t r = 1; r <= 3; ++r) {
    auto& resource = resources[static_cast<size_t>(r - 1)];
    resource.icon = ResourceLoader::Instance().LoadCategory0Icon(kResourceIcons[r - 1]);
    resource.amount = std::to_string(WalletAmount(offer->shortfallBundle, r));
  }
  if (MainSceneScreens::confirmResources) {
    MainSceneScreens::confirmResources(
        TextOf(1304), SafeFormat::Format(TextOf(2415), offer->premiumCost), resources,
        [this, offer](const UiEvent&) { OnBuyShortfall(offer); },
        [this, offer](const UiEvent&) { OnPaymentCancelled(offer); });
  }
  return false;
}

bool MainSceneController::RequestCappedPointsPayment(int32_t amount, Screen2DHandler* window,
                                                     std::function<void()> followUp) {
  const int32_t have = PlayerData::GetCappedPoints();
  if (have >= amount) return true;
  auto offer = std::make_shared<Offer>();
  offer->cappedShortfall = amount - have;
  offer->premiumCost = GetCappedPointsShortfallCost(offer->cappedShortfall);
  if (offer->premiumCost == 0) {
    offer_.reset();
    return false;
  }
  offer->callerWindow = window;
  offer->followUp = std::move(followUp);
  offer_ = offer;
  PopupManager::Instance().ShowChoiceDialog(
      offer->premiumCost, TextOf(4133),
      SafeFormat::Format2(TextOf(4134), offer->cappedShortfall, offer->premiumCost),
      ResourceLoader::Instance().LoadCategory0Icon(kCappedPointsIcon), false,
      [this, offer](const UiEvent&) { OnBuyCappedPoints(offer); },
      [this, offer](const UiEvent&) { OnCappedPaymentCancelled(offer); }, true);
  return false;
}

void MainSceneController::BuyOffer(const std::shared_ptr<Offer>& offer, int32_t cappedPoints) {
  ResourceOps::SpendPremium(offer->premiumCost);
  std::function<void()> completion = std::move(offer->followUp);
  if (offer->tracked && completion) {
    // The battle's variant: the follow-up runs a moment after the reply.
    engine::Ref<MainSceneController> self(this);
    completion = [self, followUp = std::move(completion)]() mutable {
      if (MainSceneController* scene = self.Get()) {
        scene->StartCoroutine(RunAfter(kTrackedCompletionDelay, std::move(followUp)));
      }
    };
  }
  const ResourceBundle& bought = offer->shortfallBundle;
  if (cappedPoints > 0) {
    ServerApi::BuyMissingAmounts(0, 0, 0, std::move(completion), cappedPoints);
  } else {
    ServerApi::BuyMissingAmounts(bought.GetResource1(), bought.GetResource2(), bought.GetResource3(),
                                 std::move(completion), 0);
  }
  if (offer->tracked) {
    std::string names;
    for (int32_t r = 1; r <= 3; ++r) {
      const int32_t amount = WalletAmount(bought, r);
      if (amount <= 0) continue;
      AnalyticsBridge::TrackEvent("offer_resource", kResourceIcons[r - 1], "battle", amount, {});
      if (!names.empty()) names += "|";
      names += kResourceIcons[r - 1];
    }
    AnalyticsBridge::TrackEvent("offer_premium", names, "battle", offer->premiumCost, {});
  }
}

void MainSceneController::OnBuyShortfall(const std::shared_ptr<Offer>& offer) {
  if (offer_ == offer) offer_.reset();
  // The player may have spent premium currency since the dialog opened.
  if (!CheckPremiumAmount(offer->premiumCost, offer->callerWindow.Get())) {
    offer->followUp = nullptr;
    return;
  }
  BuyOffer(offer, 0);
  offer->callerWindow = nullptr;
}

void MainSceneController::OnBuyCappedPoints(const std::shared_ptr<Offer>& offer) {
  if (offer_ == offer) offer_.reset();
  if (CheckPremiumAmount(offer->premiumCost, offer->callerWindow.Get())) {
    BuyOffer(offer, offer->cappedShortfall);
    offer->callerWindow = nullptr;
  }
  offer->followUp = nullptr;
}

void MainSceneController::OnPaymentCancelled(const std::shared_ptr<Offer>& offer) {
  if (offer_ == offer) offer_.reset();
  offer->callerWindow = nullptr;
  offer->followUp = nullptr;
  if (MainSceneScreens::paymentCancelled) MainSceneScreens::paymentCancelled();
}

void MainSceneController::OnCappedPaymentCancelled(const std::shared_ptr<Offer>& offer) {
  if (offer_ == offer) offer_.reset();
  offer->callerWindow = nullptr;
  offer->followUp = nullptr;
}

void MainSceneController::OnGoToPremiumShop(const std::shared_ptr<Offer>& offer) {
  if (offer_ == offer) offer_.reset();
  if (Screen2DHandler* window = offer->callerWindow.Get()) window->Close();
  offer->callerWindow = nullptr;
  // A war result left open would keep its pending action over the shop.
  FlowScreens::Run(FlowScreens::steps.clearMatchResultPending);
  if (MainSceneScreens::openPremiumShop) MainSceneScreens::openPremiumShop();
}

void MainSceneController::OpenPremiumShop() {
  if (MainSceneScreens::openPremiumShop) MainSceneScreens::openPremiumShop();
  FlowScreens::Run(FlowScreens::steps.clearMatchResultPending);
}

void MainSceneController::OnPremiumShopDeclined(const std::shared_ptr<Offer>& offer) {
  if (offer_ == offer) offer_.reset();
  // The army window goes back to the page it showed before its purchase.
  if (MainSceneScreens::premiumShopDeclined) MainSceneScreens::premiumShopDeclined(offer->callerWindow.Get());
  offer->callerWindow = nullptr;
}

int32_t MainSceneController::WorkFinishPrice(int32_t remainingSeconds) {
  const int32_t price = BootstrapService::Instance().GetTimeSkipCost(remainingSeconds);
  return price > 0 ? BuffModel::Instance().ApplyDiscount(price) : 0;
}

bool MainSceneController::EnsureFreeWorker(Screen2DHandler* window, std::function<void()> followUp) {
  PlayerProfile& profile = PlayerProfile::Instance();
  if (profile.HasFreeWorkSlot()) return true;
  if (Building* entry = profile.GetLastInWorkList()) {
    const PlayerData::Info& info = PlayerData::GetInfo();
    const int32_t left = entry->GetRemainingWorkSeconds();
    auto offer = std::make_shared<WorkOffer>();
    offer->workWindow = window;
    offer->workFollowUp = std::move(followUp);
    if (info.freeFinishActive > 0 && info.freeFinishLimit >= left &&
        entry->GetMapKind() == MapObjectData::kClassBuilding) {
      // The caller's own follow-up runs, not one an earlier offer left.
      FinishWorkForFree(offer);
    } else {
      const int32_t price = WorkFinishPrice(left);
      if (price > 0) {
        workOffer_ = offer;
        PopupManager::Instance().ShowMessageBoxWithOption(
            price, TextOf(570), TextOf(101), [this, offer](const UiEvent&) { OnPayToFinishWork(offer); },
            [this, offer](const UiEvent&) { OnFinishWorkDeclined(offer); });
      }
    }
  }
  if (SoundPlayer* sound = SceneRefs::soundPlayer.Get()) sound->Play(kBusyWorkerSound);
  return false;
}

void MainSceneController::FinishWorkForFree(const std::shared_ptr<WorkOffer>& offer) {
  Building* entry = PlayerProfile::Instance().GetLastInWorkList();
  if (entry == nullptr || entry->GetMapKind() != MapObjectData::kClassBuilding) return;
  ServerApi::RequestLinkedEntry(*entry);
  BaseView::Instance().FinishBuildingWork(*entry);
  std::function<void()> followUp = std::move(offer->workFollowUp);
  offer->workWindow = nullptr;
  if (workOffer_ == offer) workOffer_.reset();
  if (followUp) followUp();
}

void MainSceneController::OnPayToFinishWork(const std::shared_ptr<WorkOffer>& offer) {
  if (workOffer_ == offer) workOffer_.reset();
  if (Building* entry = PlayerProfile::Instance().GetLastInWorkList()) {
    const int32_t price = WorkFinishPrice(entry->GetRemainingWorkSeconds());
    if (price > 0 && CheckPremiumAmount(price, offer->workWindow.Get())) {
      if (entry->GetMapKind() == MapObjectData::kClassBuilding) {
        ResourceOps::SpendPremium(price);
        ServerApi::SkipBuildingTime(*entry, price, 0);
        BaseView::Instance().FinishBuildingWork(*entry);
      } else if (entry->GetMapKind() == MapObjectData::kClassObstacle) {
        if (ServerApi::FinishTimedRemovalNow(*entry, price)) ResourceOps::SpendPremium(price);
      }
      if (offer->workFollowUp) offer->workFollowUp();
    }
  }
  offer->workWindow = nullptr;
  offer->workFollowUp = nullptr;
}

void MainSceneController::OnFinishWorkDeclined(const std::shared_ptr<WorkOffer>& offer) {
  if (workOffer_ == offer) workOffer_.reset();
  offer->workWindow = nullptr;
  offer->workFollowUp = nullptr;
}

void MainSceneController::ClearOffers() {
  offer_.reset();
  workOffer_.reset();
}

// ---- ResourceOps ----

// ---- frame loop ----

namespace {

// A stamp of 0 is never: the first check is due at once.
bool Due(float now, float stamp, float interval) { return stamp == 0.0f || now - stamp > interval; }

}  // namespace

void MainSceneController::Update() {
  if (BattleEntity::simulationRunning) {
    // While a battle is recorded or replayed the body runs once at the
    // runner's own step. A runner made just now takes its first step in the
    // next frame, after this controller's: this frame's body runs here, or
    // the battle would skip a frame and tick twice in the next.
    if (DeferredCallRunner::EnsureExists() != nullptr) {
      Tick();
    } else if (engine::Ref<DeferredCallRunner> runner = DeferredCallRunner::Instance()) {
      engine::Ref<MainSceneController> self(this);
      runner->AddB(MakeDeferredCall([self] {
        if (self) self->Tick();
      }));
    }
  } else {
    Tick();
  }
  ActionQueue::Instance().RunAll();
}

namespace {

// The tutorial's machine runs in the context the scene shows: the battle in
// campaign and attack modes and while a battle state runs, else the home
// base when the own base is shown.
void StepTutorial() {
  if (BuildConfig::SkipTutorial) return;
  TutorialManager& tutorial = TutorialManager::Instance();
  const FlowLink& flow = FlowLink::Get();
  if (flow.IsCampaignMode() || flow.IsAttackMode() || BattleState::IsInBattle()) {
    tutorial.SetContext(TutorialManager::kContextBattle);
  } else if (MainSceneController::baseView && !MainSceneController::visitView) {
    tutorial.SetContext(TutorialManager::kContextHome);
  }
  tutorial.Update();
}

}  // namespace

void MainSceneController::Tick() {
  const float unscaledNow = engine::Time::unscaledTime();
  if (engine::Input::touchCount() > 0) lastTouchTime = unscaledNow;
  if (!BuildConfig::NoNetwork) ServerApi::NetworkUpdate();

  if (resumeMode) {
    ResumeStep();
    return;
  }
  if (setupPending) {
    // A window closed or a set-up begun in this frame holds it back.
    if (FrameGuard* guard = SceneRefs::frameGuard.Get(); guard != nullptr && guard->IsBusy()) return;
    if (PlayerDataLoader::Instance().GetPendingMask() != 0) return;
    setupPending = false;
    SetupScene();
    return;
  }
  // The game flow steps only on a scene that stands.
  FlowLink::Get().Update();

  BattleCommandLog& log = BattleCommandLog::Instance();
  BattleWorld& world = BattleWorld::Instance();
  if (!baseView) {
    if (log.IsRecording() || log.IsReplaying()) log.Step();
    if (slowMotion) {
      const float realNow = engine::Time::realtimeSinceStartup();
      slowMotionElapsed += realNow - slowMotionRealStamp_;
      slowMotionRealStamp_ = realNow;
      if (slowMotionElapsed >= kSlowMotionSeconds) {
        slowMotion = false;
        engine::Time::SetTimeScale(1.0f);
      }
    }
  }
  if (BattleEntity::simulationRunning) {
    if (!world.stopped) {
      AbilityRegistry::Instance().Update();
    } else {
      AbilityRegistry::Instance().UpdateWhileWorldStopped();
    }
  }
  world.Tick();
  // What the step showed is played before anything else of the frame looks.
  FlowBattleView::ShowPending();

  if (!baseView && log.IsReplaying()) {
    // Watching a replay counts as activity.
    if (!world.stopped) lastTouchTime = unscaledNow;
    const ReplaySpeed speed = log.GetSpeedMode();
    const int32_t steps = speed == ReplaySpeed::Double ? 2 : speed == ReplaySpeed::Quadruple ? 4 : 0;
    // A world stopped by one of the extra steps ends this frame's rest.
    for (int32_t i = 1; i < steps; ++i) {
      log.ForgetFrame();
      const bool ran = BattleStep::Run();
      FlowBattleView::ShowPending();
      if (!ran) break;
    }
  }

  const bool ownBase = baseView && !visitView;
  if (ownBase) SpawnManager::Instance().UpdateBuildingModels();
  housekeepingElapsed += engine::Time::unscaledDeltaTime();
  if (housekeepingElapsed >= housekeepingInterval) {
    housekeepingElapsed = 0.0f;
    if (ownBase) {
      CheckDailyRollover();
      SpawnManager::Instance().Tick();
    }
    if (unscaledNow - lastTouchTime >= ServerConfig::idleReportTime()) {
      // The next report is due an idle period from now, so a player who
      // stays idle is reported once per period.
      ServerCallParams::Instance().SendUserReport();
      lastTouchTime = unscaledNow;
    }
    // A build with switch 8 off keeps the reward inbox asked for; the
    // shipped one leaves it to the purchases.
    if (!BuildConfig::NoRequestPump && !RewardInboxModel::Instance().requested) {
      RewardInboxModel::Instance().RequestInbox();
    }
  }
  StepTutorial();

  const float gameNow = engine::Time::time();
  if (Due(gameNow, clanDetailsStamp, static_cast<float>(clanDetailsInterval))) {
    clanDetailsStamp = gameNow;
    // The members' details matter only while the clan window shows them.
    if (MainSceneScreens::clanDetailsDue) MainSceneScreens::clanDetailsDue();
  }
  if (Due(gameNow, noticeStamp, static_cast<float>(noticeInterval))) {
    noticeStamp = gameNow;
    NoticeModel::Instance().PollLatestId();
  }
  ChatModel::Instance().PollClanLatestId();

  const float realNow = engine::Time::realtimeSinceStartup();
  PlayerData::ExpireBoost(realNow);
  const float refreshSeconds = PlayerStateModel::Instance().active
                                   ? static_cast<float>(stateRefreshMinutes)
                                   : static_cast<float>(stateRefreshMinutes) * 60.0f;
  if (realNow - stateRefreshStamp > refreshSeconds) {
    // No stamp-0 case: the first refresh waits one interval of run time.
    stateRefreshStamp = realNow;
    ServerApi::RequestBoardFlags();
  }

  if (BattleState::IsInBattle()) BattleState::Instance().Tick();
  // The battle state's own casts show at once, as the step's do.
  FlowBattleView::ShowPending();
  if (BattleState::IsInBattle() && BattleState::Instance().phase == 4) lastTouchTime = unscaledNow;

  ClanWarState& war = ClanWarState::Instance();
  if (war.IsSearching() && Due(unscaledNow, countdownStamp, countdownInterval)) {
    countdownStamp = unscaledNow;
    const std::optional<int32_t> seconds = war.TickSearchCountdown();
    if (seconds && MainSceneScreens::warSearchSeconds) MainSceneScreens::warSearchSeconds(*seconds);
  }
  if (war.IsPhaseStarted() && Due(unscaledNow, countdownStamp, countdownInterval)) {
    countdownStamp = unscaledNow;
    const std::optional<int32_t> seconds = war.TickPhaseCountdown();
    if (seconds && MainSceneScreens::warPhaseSeconds) MainSceneScreens::warPhaseSeconds(*seconds);
  }
  if (ClanModel::Instance().GetClanId() >= 1) {
    if (const ClanWarTiming* timing = war.GetTiming()) {
      // An interval of 0 or less would poll every frame.
      warPollSeconds = timing->pollSeconds > 0 ? static_cast<float>(timing->pollSeconds) : kDefaultPollSeconds;
      if (Due(gameNow, warPollStamp, warPollSeconds)) {
        warPollStamp = gameNow;
        ClanWarPoller::Poll();
      }
    }
  }

  PlayerData::Info& info = PlayerData::GetInfo();
  if (info.freeFinishActive > 0 && realNow - info.freeFinishReceivedAt > static_cast<float>(info.freeFinishLifetime)) {
    info.freeFinishActive = 0;
  }
}

void MainSceneController::ResumeStep() {
  if (!resumePending) return;
  if (restartRequired) {
    SceneSwitcher::Instance().SetCurrentScene(0);
    if (std::optional<std::string> name = SceneSwitcher::GetSceneName(0)) engine::SceneManager::LoadScene(*name);
    return;
  }
  BattleWorld& world = BattleWorld::Instance();
  if (waitingForResumeData) {
    if (PlayerData::GetPendingFlags() != 0 || PlayerDataLoader::Instance().GetPendingMask() != 0) return;
    waitingForResumeData = false;
    resumeMode = false;
    world.stopped = savedWorldStopped;
    resumePending = false;
    if (resumeIndicatorShown) {
      PopupManager::Instance().HideWaitIndicator();
      resumeIndicatorShown = false;
    }
    if (signInAfterResume) AccountSession::Instance().BeginPlatformSignIn(&MainSceneController::OnResumeSignIn);
    return;
  }
  if (SceneSwitcher::Instance().GetPendingScene() == SceneSwitcher::NoScene) {
    PlayerData::RefreshServerTime();
    waitingForResumeData = true;
    return;
  }
  resumeMode = false;
  world.stopped = savedWorldStopped;
  resumePending = false;
}

void MainSceneController::OnResumeSignIn(const std::string& result) {
  if (result != AccountSession::AcceptedTextA) {
    ClearResumeSignIn();
    return;
  }
  // No watcher in the scene: no check can run to clear the flag.
  AccountWatcher* watcher = AccountWatcher::Instance().Get();
  if (watcher == nullptr) {
    ClearResumeSignIn();
    return;
  }
  // Forgetting the platform id it saw last makes the forced check run.
  watcher->ResetStoredId();
  watcher->CheckAccountChange(true, &MainSceneController::ClearResumeSignIn);
}

void MainSceneController::CheckDailyRollover() {
  if (periodSeconds <= 0) return;
  const int64_t start = GameClock::GetMark();
  // No period start before the server sent one.
  if (start <= 0) return;
  const int64_t elapsed = GameClock::SecondsSince(GameClock::GetMarkMilliseconds());
  if (periodSeconds >= elapsed) return;
  // Whole periods only, however many have passed.
  const int64_t next = start + elapsed - elapsed % periodSeconds;
  GameClock::SetMark(next);
  BattleState::RequestDailyReset();
  ServerApi::RequestDailyUsage();
}

void MainSceneController::StartSlowMotion() {
  slowMotion = true;
  slowMotionElapsed = 0.0f;
  slowMotionRealStamp_ = engine::Time::realtimeSinceStartup();
  engine::Time::SetTimeScale(kSlowMotionScale);
  if (SoundPlayer* sound = SceneRefs::soundPlayer.Get()) sound->Play(kSlowMotionSound);
}

namespace {

// The heads-up display over a base, made on first use.
void OpenHeadsUpDisplay() {
  if (MainSceneScreens::openHud) MainSceneScreens::openHud();
}

// The scene's set-up over the HUD: back from a lobby battle its start button
// is pressed for the player; on a visited base the action bar offers the
// visit's buttons (the way home among them); the battle hub is made ahead
// of its first opening and parked.
void ShowBaseScreens(bool visiting) {
  OpenHeadsUpDisplay();
  if (FeatureLobbyModel::Instance().battleEnded && MainSceneScreens::pressHudStart) MainSceneScreens::pressHudStart();
  if (visiting && MainSceneScreens::showVisitButtons) MainSceneScreens::showVisitButtons();
  if (MainSceneScreens::parkBattleHub) MainSceneScreens::parkBattleHub();
}

}  // namespace

void MainSceneController::SetupScene() {
  BattleWorld::Instance().stopped = false;
  if (baseView) {
    facingFlag = true;
    BaseLayout::Instance().Load(true);
    ShowBaseScreens(visitView);
    // The wait that covered the rebuild is over, and the home music it
    // stopped plays again.
    if (MainSceneScreens::endWait && MainSceneScreens::endWait()) ToggleMusicTrack();
  } else if (visitView) {
    // A battle or a replay the flow loaded: its set-up follows on the
    // scene that now stands.
    FlowLink::Get().OnSceneLoaded();
  } else if (!ownBaseBattle && BattleState::IsInBattle()) {
    // No base, no visit and no own-base battle: the wave-defence run, the
    // only battle set up on this scene by its own state. The wait that
    // carried its start is over.
    FinishServerWait();
    if (MainSceneScreens::resetWait) MainSceneScreens::resetWait();
    BattleState::Instance().SetupBattle();
  }
  if (baseView && !visitView && ClientSettings::Instance().GetGraphicsLevel() == 0) {
    SpawnManager::Instance().SpawnWalkerGroups(2);
    SpawnManager::Instance().StartWalkers();
  }
}

void MainSceneController::TearDownScene(bool leavingBattle) {
  // The heads-up display goes with the scene; the next base's set-up opens
  // it again.
  if (MainSceneScreens::closeHud) MainSceneScreens::closeHud();
  StateFlowMachine::Instance().ResetCycle();
  if (leavingBattle) {
    BattleCommandLog::Instance().Reset();
    FlowBattleView::ShowAbilityEnds();
    // A wave-defence stage's replay ends with its scene.
    BattleState::Instance().EndStageReplay();
  }
  WorldLabelManager::DestroyAllLabels();
  MotionManager::Instance().Clear();
  SpawnManager::Instance().Clear();
  if (leavingBattle) {
    AbilityRegistry::Instance().DestroyAll();
    FlowBattleView::ShowAbilityEnds();
    // The battle is over: every battle singleton goes back to its start, so
    // the next battle (or replay) begins on a clean world. Not earlier: a
    // battle's own set-up fills the world and a replay's start loads the
    // log before its scene is built. The unit model's army and unit ids go
    // with it.
    ResetBattleState();
    UnitStatsModel::ResetToStart();
  }
  // The base's buildings go with the scene, as every object of a reloaded
  // scene would: the next scene lays out its own base or map.
  SelectionState::Instance().Clear();
  BaseView::Instance().DestroyAll();
  // The spawned units, commanders and effects of the scene go with it; the
  // battle's own spawns too when it is left.
  for (int32_t list : {1, 3, 4, 8}) {
    if (list == 1 && !leavingBattle) continue;
    DestroySpawnedList(list);
  }
  ResetTimeEffects();
  ClearSpawned();
  // Back home from a battle the base's data sets are asked for again; the
  // set-up waits for all of them.
  if (leavingBattle && !BuildConfig::NoNetwork) PlayerDataLoader::Instance().RequestAll();
  BeginSceneSetup();
}

void MainSceneController::BeginSceneSetup() {
  if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
  setupPending = true;
}

void MainSceneController::BeginVisitView() {
  if (!baseView) return;
  SetSceneFlags(true, true, false);
  TearDownScene(false);
}

void MainSceneController::BeginBattleScene() {
  if (!baseView) return;
  SetSceneFlags(false, false, false);
  TearDownScene(false);
}

void MainSceneController::RebuildAfterResult() {
  SetSceneFlags(false, false, false);
  TearDownScene(false);
}

void MainSceneController::RebuildAfterRefresh() { TearDownScene(false); }

void MainSceneController::RebuildAfterBoardSync() {
  if (returnScheduled || setupPending) return;
  if (baseView && !visitView) {
    FinishServerWait();
    return;
  }
  BeginReturnHome();
}

void MainSceneController::ShowReturnNotice() {
  // No tutorial state of this client asks for a notice on the way home, and
  // none names a text for one: the return shows nothing.
}

void MainSceneController::BeginOwnBaseBattle() {
  SetSceneFlags(false, false, true);
  StartCoroutine(RebuildAfter(1.0f));
}

void MainSceneController::BeginReturnHome() {
  if (baseView && !visitView) {
    // Already home, no rebuild follows: a wait left open would never end.
    if (MainSceneScreens::endWait) MainSceneScreens::endWait();
    return;
  }
  // The return's wait covers the rebuild; the base's set-up ends it.
  if (MainSceneScreens::showWait) MainSceneScreens::showWait();
  SetSceneFlags(true, false, false);
  returnScheduled = true;
  StartCoroutine(ReturnToBaseAfter(1.0f));
}

void MainSceneController::FinishServerWait() {
  if (MainSceneScreens::finishWait) MainSceneScreens::finishWait();
}

void MainSceneController::ShowSceneWait() {
  // The short wait would finish itself after its first second; the
  // scene's set-up ends this one.
  if (MainSceneScreens::showWait) MainSceneScreens::showWait();
}

void MainSceneController::RebuildForReplay() {
  SetSceneFlags(false, true, false);
  // A replay may start over a battle that still stands (one watched again):
  // that battle's own spawns, its map's triggers among them, go as well, or
  // they would stand in the new battle's world.
  DestroySpawnedList(1);
  TearDownScene(false);
}

void MainSceneController::ClearForBattle() {
  RebuildForReplay();
  // The battle scene's loading takes over: no set-up here.
  setupPending = false;
}

engine::IEnumerator MainSceneController::RebuildAfter(float delaySeconds) {
  co_await engine::WaitForSeconds{delaySeconds};
  TearDownScene(false);
}

engine::IEnumerator MainSceneController::ReturnToBaseAfter(float delaySeconds) {
  co_await engine::WaitForSeconds{delaySeconds};
  returnScheduled = false;
  TearDownScene(true);
}

void MainSceneController::EndSlowMotion() {
  slowMotion = false;
  engine::Time::SetTimeScale(1.0f);
}

void MainSceneController::ResetTimeEffects() {
  EndSlowMotion();
  slowMotionElapsed = 0.0f;
  ClearOffers();
  if (SceneRefs::soundPlayer) SoundPlayer::ClearClipCache();
}

void MainSceneController::ResetSceneFlags() { SetSceneFlags(true, false, false); }

void MainSceneController::SetSceneFlags(bool base, bool visit, bool ownBattle) {
  baseView = base;
  visitView = visit;
  ownBaseBattle = ownBattle;
}

void MainSceneController::RequestPostBattlePrompt(int32_t kind) {
  promptPending = true;
  if (MainSceneController* scene = SceneRefs::sceneController.Get()) scene->promptKind = kind;
}

void MainSceneController::ShowPromptOnce() {
  if (TutorialManager::Instance().IsDone() && promptPending && !promptShown) {
    const int32_t title = promptKind == 0 ? 4137 : promptKind == 1 ? 4139 : 0;
    const int32_t text = promptKind == 0 ? 4138 : promptKind == 1 ? 4140 : 0;
    if (engine::Time::frameCount() % 3 == 1) {
      if (title != 0) {
        // The first button leads to the shop; the second only closes.
        PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::TwoButtons, title, text,
                                                    [this](const UiEvent&) { OpenPremiumShop(); });
      } else {
        PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, std::string(), std::string());
      }
    }
    promptShown = true;
  }
  promptPending = false;
}

void MainSceneController::Awake() {
  housekeepingElapsed = 0.0f;
  resumeMode = false;
  savedWorldStopped = false;
  // The switcher stops this controller when the scene is left.
  SceneSwitcher::Instance().SetSceneController(this);
  // The first tutorial battle starts under a cover its own reveal lifts.
  if (FlowLink::Get().IsFirstTutorialBattle()) {
    ScreenFader::Instance().ShowCover();
  } else {
    SceneSwitcher::Instance().FadeIn();
  }
}

void MainSceneController::Start() {
  startedOnce = true;
  chatBadgesHeld = false;
  // What an earlier scene kept is gone with it.
  SceneObjectCache::ReleaseAll();
  SceneObjectCache::RegisterDefaultNames();
  AccountSession::Instance().OnSceneStart(0);
  RequestStoreProducts();
  if (auto listener = PurchaseListener::Instance()) listener->ResendPending();
  if (!FlowLink::Get().IsCampaignMode()) {
    BaseLayout::Instance().Load(baseView);
    // Entering a base the scene was loaded on: its display opens as after
    // a rebuild.
    if (baseView) OpenHeadsUpDisplay();
  }
  ToggleMusicTrack();
  lastTouchTime = engine::Time::unscaledTime();
  if (!visitView) ClanModel::Instance().noticePending = false;
  if (EffectModeSwitch* effects = EffectModeSwitch::instance.Get()) {
    const bool presetOne = SlotEntryModel::Instance().GetCounterA() == 1 && BuildConfig::PresetOneEffect;
    effects->SetMode(presetOne ? EffectMode::SecondEffect : EffectMode::Off, kEffectModeValue);
  }
  // Strollers on the home base, unless the first tutorial battle follows.
  // Only over the own base: a battle's world takes no strollers.
  if (!FlowLink::Get().IsFirstTutorialBattle() && baseView && !visitView) {
    SpawnManager::Instance().SpawnWalkerGroups(kStartWalkerGroups);
    SpawnManager::Instance().StartWalkers();
  }
}

void MainSceneController::RequestStoreProducts() {
  if (productsRequested) return;
  if (PurchaseListener::GetProducts() != nullptr || !PurchaseListener::CanMakePayments()) return;
  productsRequested = true;
  PurchaseListener::SetProductIds(PurchaseListener::PackageProductIds());
}

void MainSceneController::OnApplicationQuit() { LocalNotificationScheduler::Instance().ScheduleAll(); }

void MainSceneController::OnDestroy() {
  SelectionState::Instance().Clear();
  BaseView::Instance().ResetState();
  BaseLayout::Instance().ClearLayout();
  StateFlowMachine::Instance().ResetCycle();
  ClearSpawned();
  ResourceLoader::Instance().ReleaseAll();
  ResetTimeEffects();
}

void MainSceneController::ToggleMusicTrack() {
  MusicPlayer* player = MusicPlayer::Instance.Get();
  if (player == nullptr) return;
  if (!baseView) {
    player->PlayTrack(2);
    return;
  }
  player->PlayTrack(musicTrackFlag ? 0 : 1);
  musicTrackFlag = !musicTrackFlag;
}

namespace {

// How many times the server's background limit a return from the
// background may take, by what was open when the player left.
float AllowedAwayFactor() {
  // What was open when the player left says how long a return may take:
  // each window that sends the player out of the game, or that the player
  // may well leave for a while, stretches the allowed time.
  const MainSceneScreens::AwayStretches& stretches = MainSceneScreens::awayStretches;
  float factor = 1.0f;
  for (const std::function<float()>* stretch :
       {&stretches.options, &stretches.catalogue, &stretches.accountForm, &stretches.chat, &stretches.hud,
        &stretches.battleResult, &stretches.clan}) {
    if (*stretch) factor *= (*stretch)();
  }
  if (AnalyticsBridge::PurchaseBusy) factor *= 15.0f;
  return factor;
}

}  // namespace

void MainSceneController::OnApplicationFocus(bool hasFocus) {
  if (BattleInputController* input = SceneRefs::inputController.Get()) input->EndDragOnFocus(!hasFocus);
  if (BuildConfig::NoNetwork) return;
  BattleWorld& world = BattleWorld::Instance();
  if (AccountSession::trackingSwitch) AccountSession::inForeground = hasFocus;
  if (!hasFocus) {
    // The account check looks at the platform user afresh on the way back.
    if (auto watcher = AccountWatcher::Instance()) watcher->ResetStoredId();
    if (!resumeMode) {
      resumeMode = true;
      savedWorldStopped = world.stopped;
      world.stopped = true;
      resumePending = false;
      focusLostMs = GameClock::NowMilliseconds();
    }
    LocalNotificationScheduler::Instance().ScheduleAll();
    return;
  }
  if (ClanModel::Instance().GetClanId() > 0) ClanWarState::RequestStatus();
  GameDataRegistry::Instance().PreloadBattleTables();
  LocalNotificationScheduler::Instance().CancelAll();
  LocalNotificationScheduler::Instance().ClearBadge();
  if (!resumeMode) return;
  resumePending = true;
  waitingForResumeData = false;
  restartRequired = false;
  if (SceneSwitcher::Instance().GetPendingScene() != SceneSwitcher::NoScene) return;
  if (focusLostMs <= 0) {
    // No leave time to measure: what the store has not confirmed goes again.
    if (auto listener = PurchaseListener::Instance()) listener->ResendPending();
    return;
  }
  const int32_t secondsAway = GameClock::SecondsSince(focusLostMs);
  const float allowed = ServerConfig::backgroundLimit() * AllowedAwayFactor();
  if (MainSceneScreens::focusLost) MainSceneScreens::focusLost(focusLostMs);
  if (static_cast<float>(secondsAway) > allowed) {
    // Away longer than the allowed time: the session is started afresh.
    restartRequired = true;
    NetworkManager::Instance().Disable();
  }
  // The battle's clock counts the time away as the battle's.
  BattleClock::AddTime(Fixed::FromRaw(static_cast<int64_t>(secondsAway) * Fixed::kOneRaw));
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::SceneFlags, &MainSceneController::ResetSceneFlags, &MainSceneController::ResetSceneFlags);

// The door the models, the base and the battle's control ask the main scene through.
class ControllerSceneLink final : public SceneLink {
 public:
  bool IsSlowMotion() const override {
    const MainSceneController* scene = SceneRefs::sceneController.Get();
    return scene != nullptr && scene->IsSlowMotion();
  }
  bool RequestPayment(const ResourceBundle& cost, std::function<void()> followUp) override {
    MainSceneController* scene = SceneRefs::sceneController.Get();
    return scene != nullptr && scene->RequestPayment(&cost, nullptr, std::move(followUp));
  }
  bool EnsureFreeWorker(std::function<void()> followUp) override {
    MainSceneController* scene = SceneRefs::sceneController.Get();
    return scene != nullptr && scene->EnsureFreeWorker(nullptr, std::move(followUp));
  }
  void AddCappedPoints(int32_t points) override { MainSceneController::AddCappedPoints(points); }
  int32_t CappedPointsLimit() const override { return MainSceneController::GetCappedPointsLimit(); }
  void RecalculateCapacities() override { MainSceneController::RecalculateCapacities(); }
  void AddStorageCapacity(int32_t buildingType, int32_t level) override {
    MainSceneController::AddStorageCapacity(buildingType, level);
  }
  void AddStorageCapacityDifference(int32_t buildingType, int32_t newLevel, int32_t oldLevel) override {
    MainSceneController::AddStorageCapacityDifference(buildingType, newLevel, oldLevel);
  }
  void RemoveStorageCapacity(int32_t buildingType, int32_t level) override {
    MainSceneController::RemoveStorageCapacity(buildingType, level);
  }
  void ApplyCapacityChange(int32_t buildingType, int32_t newLevel, int32_t oldLevel) override {
    MainSceneController::ApplyCapacityChange(buildingType, newLevel, oldLevel);
  }
  std::optional<int32_t> StoredAmountOf(int32_t buildingId, int32_t kind) override {
    MainSceneController* scene = SceneRefs::sceneController.Get();
    if (scene == nullptr) return std::nullopt;
    return MainSceneController::evenStorageShares ? scene->GetStoredAmountEven(buildingId, kind)
                                                  : scene->GetStoredAmountInOrder(buildingId, kind);
  }
  void ApplyKeyedLists(KeyedListRequest& reply) override { MainSceneController::OnKeyedLists(reply); }
  bool CheckPremiumAmount(int32_t amount) override {
    MainSceneController* scene = SceneRefs::sceneController.Get();
    return scene != nullptr ? scene->CheckPremiumAmount(amount, nullptr) : PlayerWallet::GetWallet().HasPremium(amount);
  }
  void StartSlowMotion() override {
    if (MainSceneController* scene = SceneRefs::sceneController.Get()) scene->StartSlowMotion();
  }
  void BeginReturnHome() override {
    if (MainSceneController* scene = SceneRefs::sceneController.Get()) scene->BeginReturnHome();
  }
  void MarkDrop(engine::GameObject& object, int32_t dropId) override {
    RewardDrop* pickup = object.GetComponent<RewardDrop>();
    if (pickup == nullptr) pickup = object.AddComponent<RewardDrop>();
    pickup->dropId = dropId;
  }
};

SceneLink& TheSceneLink() {
  static ControllerSceneLink link;
  return link;
}

[[maybe_unused]] const bool kSceneLinkGiven = (SceneLink::getStep = &TheSceneLink, true);
}  // namespace

}  // namespace game

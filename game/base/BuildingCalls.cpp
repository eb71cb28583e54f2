// The base's server calls on its placed buildings and objects, the
// garrison presets and the catalogue objects placed, with their reply
// handlers, and the base's steps in the replies of the api's own calls.

#include "game/base/BuildingCalls.h"

#include <optional>
#include <string>

#include "engine/text/NumberText.h"
#include "game/platform/PlayLink.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerCall.h"
#include "game/base/BaseView.h"
#include "game/base/BattleSetup.h"
#include "game/base/Building.h"
#include "game/base/ClearableObstacle.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/ProductionQueue.h"
#include "game/base/SquadPresets.h"
#include "game/battle/control/MapObject.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DebugLog.h"
#include "game/data/ResourceBundle.h"
#include "game/data/TimeSkipCost.h"
#include "game/models/PlayerData.h"
#include "game/models/PlayerWallet.h"
#include "game/models/UnitCountEntry.h"
#include "game/models/UnitEntry.h"
#include "game/models/UnitProductionModel.h"
#include "game/net/messages/base/BuildingFinishNowRequest.h"
#include "game/net/messages/base/BuildingGroupMoveRequest.h"
#include "game/net/messages/base/BuildingInstantUpgradeRequest.h"
#include "game/net/messages/base/BuildingMoveRequest.h"
#include "game/net/messages/base/BuildingRemoveRequest.h"
#include "game/net/messages/base/BuildingTaskStartRequest.h"
#include "game/net/messages/base/BuildingWorkCancelRequest.h"
#include "game/net/messages/base/BuildingWorkCompleteRequest.h"
#include "game/net/messages/base/BuildingWorkDoneRequest.h"
#include "game/net/messages/base/BuildingWorkStartRequest.h"
#include "game/net/messages/base/CatalogueObjectPlaceRequest.h"
#include "game/net/messages/base/ResourceCollectRequest.h"
#include "game/net/messages/base/SquadPresetSaveRequest.h"
#include "game/net/messages/base/SquadPresetsRequest.h"
#include "game/net/messages/base/TimedRemovalFinishNowRequest.h"
#include "game/net/messages/buffs/BuildingActionRequest.h"
#include "game/net/messages/production/UnitProductionFinishNowRequest.h"
#include "game/net/messages/production/UnitProductionRequest.h"
#include "game/net/messages/state_flow/BuildingTimeBoostRequest.h"
#include "game/platform/AccountSession.h"

namespace game {

namespace {

// Shared by the calls here that may change the wallet; their replies then go through a wallet
// check or a handler that reads the returned amounts. A call that compares amounts recorded in its
// own message uses default traits instead.
constexpr CallTraits kWalletCall{.wallet = WalletRecord::All};
constexpr CallTraits kPlainCall{};

// a - b as the 32-bit wrap the original arithmetic gave.
int32_t Difference(int32_t a, int32_t b) {
  // Subtracting as unsigned keeps an overflow defined, where a signed one would not be:
  // -2147483648 minus 1 gives 2147483647.
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// Fills the request shared by starting and upgrading. The cell is read from the building now, so
// it must already stand where the server should record it.
void FillWorkStart(BuildingWorkStartRequest& m, Building& building, bool isNew) {
  m.buildingId = building.GetDataId();
  m.typeId = building.GetTypeId();
  m.isNew = isNew;
  m.gridX = building.GetCell().x;
  m.gridY = building.GetCell().y;
  // Marks the building pending as part of filling the message, so both callers get it. A failed
  // call clears the mark through the failure step, an answered one through OnBuildingWorkStarted.
  ServerApi::MarkPendingUntilSettled(m, building);
}
}  // namespace

// ---- base building calls ----------------------------------------------------

void ServerApi::MarkPendingUntilSettled(ServerRequest& message, MapObject& entity) {
  // Covers just the failure path. A successful reply doesn't clear the mark here, so a call using
  // this needs a reply handler that calls ClearPending, or the entity stays pending.
  entity.MarkPending();
  AddFailureStep(message, [entity = engine::Ref<MapObject>(&entity)](ServerRequest&) {
    // The step runs later than this function, so it holds its own Ref and tests it before use.
    if (entity) entity->ClearPending();
  });
}

// Level 0 means the building has not been built yet, so isNew is true for it; a building at level
// 3 sends false.
void ServerApi::StartBuildingWork(Building& building) {
  ServerCall<"StartBuildingWork", BuildingWorkStartRequest, kWalletCall,
             call::Reply<call::Apply<&detail::OnBuildingWorkStarted>>>::Send([&](auto& m) {
    FillWorkStart(m, building, building.GetLevel() == 0);
  });
}

void ServerApi::StartBuildingUpgrade(Building& building) {
  // Same request and reply handler as StartBuildingWork, but isNew is false whatever the level.
  ServerCall<"StartBuildingUpgrade", BuildingWorkStartRequest, kWalletCall,
             call::Reply<call::Apply<&detail::OnBuildingWorkStarted>>>::Send([&](auto& m) {
    FillWorkStart(m, building, false);
  });
}

void ServerApi::ReportBuildingWorkDone(Building& building) {
  ServerCall<"ReportBuildingWorkDone", BuildingWorkDoneRequest, kPlainCall, call::Reply<>>::Send(
      [&](auto& m) { m.buildingId = building.GetDataId(); });
}

// The lambda captures the parameters by reference, here as in the other calls, so Send has to run
// it before returning; it must not be stored for later.
void ServerApi::SkipBuildingTime(Building& building, int32_t premiumAmount, int32_t seconds) {
  ServerCall<"SkipBuildingTime", BuildingFinishNowRequest, kWalletCall, call::Reply<call::WalletCheck>>::Send(
      [&](auto& m) {
        m.buildingId = building.GetDataId();
        m.premiumAmount = premiumAmount;
        // The skipped seconds travel in extraValue, next to the premium price paid for them.
        m.extraValue = seconds;
      });
}

void ServerApi::UpgradeBuildingInstantly(Building& building, int32_t premiumAmount) {
  ServerCall<"UpgradeBuildingInstantly", BuildingInstantUpgradeRequest, kWalletCall,
             call::Reply<call::WalletCheck>>::Send([&](auto& m) {
    m.buildingId = building.GetDataId();
    m.premiumAmount = premiumAmount;
  });
}

void ServerApi::CancelBuildingWork(Building& building) {
  ServerCall<"CancelBuildingWork", BuildingWorkCancelRequest, kWalletCall, call::Reply<call::WalletCheck>>::Send(
      [&](auto& m) {
        m.buildingId = building.GetDataId();
        // The level is read at the time of the call, so cancel before changing the building's
        // level locally.
        m.buildingLevel = building.GetLevel();
      });
}

// Sends the cell the building has now and not a target, so the local move has to come first.
void ServerApi::MoveBuilding(Building& building) {
  ServerCall<"MoveBuilding", BuildingMoveRequest, kPlainCall, call::Reply<>>::Send([&](auto& m) {
    m.buildingId = building.GetDataId();
    m.gridX = building.GetCell().x;
    m.gridY = building.GetCell().y;
  });
}

// Sends one request for the whole group, with each building's id and current cell. The pointers
// are dereferenced unchecked, so the list must hold no nulls; an empty list still sends a request
// with no moves.
void ServerApi::MoveBuildings(const std::vector<Building*>& buildings) {
  ServerCall<"MoveBuildings", BuildingGroupMoveRequest, kPlainCall, call::Reply<>>::Send([&](auto& m) {
    m.moves.reserve(buildings.size());
    for (const Building* building : buildings) {
      m.moves.push_back({building->GetDataId(), building->GetCell().x, building->GetCell().y});
    }
  });
}

void ServerApi::RemoveBuilding(Building& building) {
  // Uses its own handler rather than the plain wallet check, because the gain also has to be shown
  // on the base.
  ServerCall<"RemoveBuilding", BuildingRemoveRequest, kWalletCall, call::Reply<call::Apply<&detail::OnBuildingRemoved>>>::Send(
      [&](auto& m) { m.buildingId = building.GetDataId(); });
}

// The caller passes both ends of the collecting period and the amounts; nothing is computed here.
// Note that storedAmount goes into the field named timerValue.
void ServerApi::CollectResources(Building& building, const ResourceBundle& bundle, int64_t previousTime,
                                 int64_t collectTime, int32_t storedAmount, int32_t rowValue) {
  ServerCall<"CollectResources", ResourceCollectRequest, kWalletCall, call::Reply<call::WalletCheck>>::Send(
      [&](auto& m) {
        m.buildingId = building.GetDataId();
        m.amount1 = bundle.GetResource1();
        m.amount2 = bundle.GetResource2();
        m.amount3 = bundle.GetResource3();
        m.lastCollectTime = previousTime;
        m.collectTime = collectTime;
        m.timerValue = storedAmount;
        m.rowValue = rowValue;
      });
}

// ---- their reply handlers ---------------------------------------------------

void ServerApi::detail::OnBuildingWorkStarted(BuildingWorkStartRequest& message) {
  // The building is looked up again by id, since it may have left the base while the call was
  // under way. The wallet is reconciled either way.
  if (Building* building = BaseView::Instance().FindBuildingById(message.buildingId)) building->ClearPending();
  ReconcileWallet(message);
}

void ServerApi::detail::OnBuildingRemoved(BuildingRemoveRequest& message) {
  const std::optional<ReturnedAmounts> returned = ParseReturned(message);
  // Amounts that can't be parsed end the handling here, with neither a wallet change nor a gain
  // shown.
  if (!returned) return;
  const WalletAmounts expected = Expected(message);
  // The gain is shown only if the wallet step accepts the reply.
  if (!ApplyWallet(WalletRule::Check, expected, *returned)) return;
  // What the removal gained; an amount the reply left out gained nothing.
  WalletAmounts gain{};
  // With 100 expected and 150 returned the gain is 50; a missing amount falls back to the expected
  // 100 and gives 0.
  for (size_t i = 0; i < gain.size(); ++i) gain[i] = Difference((*returned)[i].value_or(expected[i]), expected[i]);
  BaseView::Instance().ShowRemovalGain(gain[0], gain[1], gain[2], gain[3]);
}

// ---- timed removals ----

void ServerApi::StartTimedRemoval(MapObject& object) {
  ServerCall<"StartTimedRemoval", BuildingTaskStartRequest, kWalletCall, call::Reply<call::WalletCheck>>::Send(
      [&](auto& m) { m.buildingId = object.GetDataId(); });
}

namespace {

// The object goes pending (an obstacle finishing) until the reply or the
// drop; the message keeps what the reply is compared with.
void PrepareRemovalDone(BuildingWorkCompleteRequest& m, MapObject& object) {
  m.buildingId = object.GetDataId();
  // The message keeps a reference as well as the id, so OnTimedRemovalDone reaches the object
  // directly instead of searching the base for it.
  m.building = engine::Ref<engine::Object>(&object);
  // Records the wallet as it stands at sending; the reply is measured against these values and not
  // against the wallet at that later time. Index 3 is the premium amount, and index 2, the third
  // resource, is recorded but not compared.
  const WalletAmounts wallet = AmountsOf(PlayerWallet::GetWallet());
  m.sentWallet1 = wallet[0];
  m.sentWallet2 = wallet[1];
  m.sentWallet3 = wallet[2];
  m.sentPremium = wallet[3];
  m.sentFifth = PlayerData::GetFifthAmount();
  if (auto* obstacle = dynamic_cast<ClearableObstacle*>(&object)) obstacle->MarkFinishing();
}

}  // namespace

// Uses default traits, as the message carries its own recorded amounts and OnTimedRemovalDone
// settles the wallet from them.
void ServerApi::ReportTimedRemovalDone(MapObject& object) {
  auto message =
      ServerCall<"ReportTimedRemovalDone", BuildingWorkCompleteRequest, CallTraits{},
                 call::Reply<call::Apply<&detail::OnTimedRemovalDone>>>::Send([&](auto& m) { PrepareRemovalDone(m, object); });
  // The pending mark is set on the message Send returns, which must stay alive long enough to take
  // the failure step.
  MarkPendingUntilSettled(*message, object);
}

bool ServerApi::FinishTimedRemovalNow(MapObject& object, int32_t premiumAmount) {
  auto* obstacle = dynamic_cast<ClearableObstacle*>(&object);
  // This test must come before Send, because PrepareRemovalDone itself marks an obstacle as
  // finishing. On false nothing was sent and the caller has not started a payment.
  if (object.IsPending() || (obstacle != nullptr && obstacle->IsFinishing())) return false;
  auto message = ServerCall<"FinishTimedRemovalNow", TimedRemovalFinishNowRequest, CallTraits{},
                            call::Reply<call::Apply<&detail::OnTimedRemovalDone>>>::Send([&](auto& m) {
    PrepareRemovalDone(m, object);
    m.premiumAmount = premiumAmount;
    // The offer is paid: the reply is compared with that.
    m.sentPremium -= premiumAmount;
  });
  MarkPendingUntilSettled(*message, object);
  return true;
}

// Serves both the reported and the paid removal, so the paid request must derive from
// BuildingWorkCompleteRequest. It clears the mark, parses the amounts, shows the result, then
// settles the wallet.
void ServerApi::detail::OnTimedRemovalDone(BuildingWorkCompleteRequest& message) {
  auto* building = dynamic_cast<MapObject*>(message.building.Get());
  if (building != nullptr) building->ClearPending();
  // The order is first resource, second resource, premium, fifth amount; the indexes below rely on
  // it.
  int32_t server[4] = {};
  const std::optional<std::string>* texts[4] = {&message.replyWallet1, &message.replyWallet2, &message.replyPremium,
                                                &message.replyFifth};
  for (size_t i = 0; i < 4; ++i) {
    // Each of the four texts must be present and numeric before any amount is applied, so a bad
    // reply never updates the wallet halfway. The pending mark is already cleared by then.
    if (!*texts[i] || !engine::TryParseInt32(**texts[i], server[i])) {
      DebugLog::Warning("ServerApi: command " + std::to_string(message.command) + " sent an amount that is not a number");
      return;
    }
  }
  const int32_t premium = server[2];
  const int32_t fifth = server[3];
  const int32_t premiumGain = Difference(premium, message.sentPremium);
  const int32_t fifthGain = Difference(fifth, message.sentFifth);
  // A null building or one that isn't an obstacle gives null from the cast and shows nothing; the
  // amounts are still settled below.
  if (auto* obstacle = dynamic_cast<ClearableObstacle*>(building)) obstacle->ShowClearResult(premiumGain, fifthGain);
  // If the first two resources match what was recorded, just the premium and fifth amounts need
  // settling.
  if (server[0] == message.sentWallet1 && server[1] == message.sentWallet2) {
    if (premiumGain < 0) {
      PlayerWallet::SetPremiumResource(premium);
    } else {
      // Passes the difference, not the total: recorded 200 and returned 205 adds 5, which leaves
      // other premium changes made since sending in place.
      PlayerWallet::AddPremiumResource(premiumGain);
    }
    if (fifthGain < 0) {
      PlayerData::RaiseFifthAmount(fifth);
    } else {
      PlayerData::AddFifthAmount(fifthGain);
      // A gain of zero takes this branch too, so the event is also tracked with 0.
      AnalyticsBridge::TrackEvent("removal_gain", "fifth", "base", fifthGain, {});
    }
    return;
  }
  DebugLog::Info("ServerApi: removal amounts " + std::to_string(server[0]) + "/" + std::to_string(server[1]) + "/" +
                 std::to_string(premium) + " against the recorded " + std::to_string(message.sentWallet1) + "/" +
                 std::to_string(message.sentWallet2) + "/" + std::to_string(message.sentPremium));
  // On a mismatch the server's totals replace the local ones. The third resource is kept, as this
  // handler reads no value for it from the reply.
  PlayerWallet::SetResourcesKeepThird(server[0], server[1], premium);
  PlayerData::RaiseFifthAmount(fifth);
}

// ---- payment offers ----

void ServerApi::RequestLinkedEntry(const MapObject& object) {
  // Sets the waiting trait, which the other calls here leave unset, and handles no reply fields
  // itself.
  ServerCall<"RequestLinkedEntry", BuildingActionRequest, CallTraits{.waiting = true}, call::Reply<>>::Send(
      [&](auto& m) { m.dataId = object.GetDataId(); });
}

// ---- garrisons of the own base ----------------------------------------------

namespace {

// OnSquadPresets sets the presets named in the reply and removes none, so emptying the old ones is
// left to this function.
void ClearSquadPresets() { SquadPresets::Instance().Reset(); }

void OnSquadPresets(SquadPresetsRequest& message) {
  SquadPresets& presets = SquadPresets::Instance();
  for (const SquadPresetRecord& record : message.presets) {
    presets.SetComposition(record.presetId, BattleSetup::CompositionOf(record));
  }
}

void OnSquadPresetSaved(SquadPresetSaveRequest& message) {
  if (message.result == 1) {
    // The stored presets are reloaded after a save rather than patched with the units that were
    // sent.
    SquadPresets::Instance().Reload();
  } else {
    DebugLog::Log("ServerApi: the garrison was not saved, result " + std::to_string(message.result));
  }
}

}  // namespace

void ServerApi::RequestSquadPresets() {
  ServerCall<"RequestSquadPresets", SquadPresetsRequest, CallTraits{}, call::Reply<call::Apply<&OnSquadPresets>>,
             nullptr, &ClearSquadPresets>::Send(
      [](SquadPresetsRequest& m) {
        // Asks for the signed-in user's own presets.
        m.ownerId = AccountSession::Instance().GetUserId();
        m.kind = 0;
      });
}

void ServerApi::SaveSquadPreset(int32_t buildingId, const std::vector<UnitEntry>& units) {
  ServerCall<"SaveSquadPreset", SquadPresetSaveRequest, CallTraits{}, call::Reply<call::Apply<&OnSquadPresetSaved>>>::Send(
      [&](SquadPresetSaveRequest& m) {
        m.userId = AccountSession::Instance().GetUserId();
        // A garrison preset is stored under the id of its building, so each building has one. An
        // empty unit list is sent as an empty garrison.
        m.presetId = buildingId;
        for (const UnitEntry& unit : units) m.units.push_back(UnitCountRecord{TroopIndex(unit.unitId), unit.count});
      });
}



// ---- unit production and catalogue objects ----

void ServerApi::SendProductionQueue(const engine::Ref<Building>& building, int32_t value,
                                    const engine::OrderedMap<int32_t, UnitProductionOrder>& units) {
  // An empty reference sends nothing; the check has to precede the queue lookup, which
  // dereferences it.
  if (!building) return;
  const ProductionQueue& queue = PlayerDataLoader::Instance().GetProductionQueue(*building);
  ServerCall<"SendProductionQueue", UnitProductionRequest, kWalletCall, call::Reply<call::WalletCheck>>::Send(
      [&](auto& m) {
        m.buildingId = building->GetDataId();
        m.extraValue2 = value;
        m.queueSeconds = UnitProductionRequest::QueueSecondsOf(queue.startTimeMs);
        // The map's key is not sent; the unit comes from the order itself, turned into a troop
        // index.
        for (const auto& [id, order] : units) m.unitCounts.push_back({TroopIndex(order.unitType), order.count});
      });
}


void ServerApi::FinishProductionForPremium(const engine::Ref<Building>& building) {
  if (!building) return;
  const ProductionQueue& queue = PlayerDataLoader::Instance().GetProductionQueue(*building);
  ServerCall<"FinishProductionForPremium", UnitProductionFinishNowRequest, kWalletCall,
             call::Reply<call::WalletCheck>>::Send([&](auto& m) {
    m.buildingId = building->GetDataId();
    // The price is worked out from the seconds remaining at this moment, so it can be lower than
    // one shown to the player earlier.
    m.premiumAmount = TimeSkipCost(queue.GetRemainingSeconds());
    for (const UnitCountEntry& item : queue.GetItems()) m.unitCounts.push_back({TroopIndex(item.unitId), item.count});
  });
}


void ServerApi::PlaceBuilding(Building& building, bool paidWithItem) {
  // The reply check is the variant that keeps the third resource, unlike the other wallet calls
  // here.
  ServerCall<"PlaceBuilding", CatalogueObjectPlaceRequest, kWalletCall, call::Reply<call::WalletCheckKeepThird>>::Send(
      [&](auto& m) {
        m.buildingId = building.GetDataId();
        m.SetTypeId(building.GetTypeId());
        m.gridX = building.GetCell().x;
        m.gridY = building.GetCell().y;
        m.placeFlag = paidWithItem;
      });
}


// ---- the base's steps in the api's replies and questions ----

namespace {

void SpeedUpBoostedWork(ServerRequest& message) {
  // The cast is unchecked and holds because this step is registered under RequestBuildingBoost
  // alone; don't reuse it for another call.
  auto& boost = static_cast<BuildingTimeBoostRequest&>(message);
  if (boost.result == 1) BaseView::Instance().SpeedUpBuildingWork(boost.buildingId);
}

// A commander post's output follows the owned counts.
void RefreshCommanderPosts(ServerRequest&) {
  for (Building* post : BaseView::Instance().GetBuildingsOfKind(BuildingKind::CommanderPost)) post->RefreshBonusStat();
}

std::optional<BuildingKind> KindOfBuilding(int32_t buildingId) {
  const Building* building = BaseView::Instance().FindBuildingById(buildingId);
  // An unknown id gives an empty result, so the caller can tell it from a real kind.
  if (building == nullptr) return std::nullopt;
  return building->GetKind();
}

// Initialising this constant registers the hooks at program start, with no call needed; the comma
// expression runs them left to right and ends in true to give it a value. What they touch must not
// depend on another source file's dynamic initialisation, whose order is not fixed.
[[maybe_unused]] const bool kBaseStepsGiven =
    (ServerApi::SetScreenStep("RequestBuildingBoost", "base", &SpeedUpBoostedWork),
     ServerApi::SetScreenStep("RequestExchangeLists", "base", &RefreshCommanderPosts),
     PlayLink::buildingKindOf = &KindOfBuilding, true);

}  // namespace

}  // namespace game

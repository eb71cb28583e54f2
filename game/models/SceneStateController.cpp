/*
 * Stores one reward, shows it through a spawned presentation object and pays it into the wallet,
 * the point counters and the keyed list. Showing and paying are separate steps: SetAndShow stores
 * and spawns, and payment waits for Claim, which may ask the player before DoClaim runs.
 * SetAndApply builds the display rows and pays in one call, without a presentation. The premium
 * held when the reward is set is kept, so that a later payment can tell whether the wallet has
 * already received the gain.
 */
#include "game/models/SceneStateController.h"

#include "game/core/ClientSession.h"
#include "game/core/ListenerList.h"

#include <algorithm>
#include <utility>

#include "engine/io/PlayerPrefs.h"
#include "game/models/ModelRequests.h"
#include "game/models/BaseLink.h"
#include "game/models/BuffModel.h"
#include "game/models/RewardSceneController.h"
#include "game/models/StateFlowMachine.h"
#include "game/ui/windows/PopupManager.h"
#include "game/models/DataItem.h"
#include "game/core/DebugLog.h"
#include "game/models/GameItem.h"
#include "game/models/KeyedListRegistry.h"
#include "engine/object/GameObject.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/models/SceneRefs.h"
#include "game/data/ResourceBundle.h"
#include "game/data/rows/DataItemRow.h"
#include "game/data/rows/ItemType.h"
#include "game/core/EnumCode.h"
#include "game/models/SceneLink.h"
#include "game/models/PlayerWallet.h"
#include "game/models/PlayerData.h"

namespace game {

namespace {
// Built on first use and kept outside the session's instance, so Clear and ResetToStart leave the
// listeners registered.
ListenerList<SceneStateController::Change>& SceneStateControllerListeners() {
  static ListenerList<SceneStateController::Change> listeners;
  return listeners;
}
}  // namespace


namespace {
std::unique_ptr<SceneStateController>& Slot() { return ClientSession::Held<SceneStateController>(); }
}  // namespace

// The account check runs on each access, so an earlier user's reward is cleared before the caller
// gets the reference.
SceneStateController& SceneStateController::Instance() {
  if (!Slot()) Slot().reset(new SceneStateController());
  if (Slot()->account_.UserChanged()) Slot()->Clear();
  return *Slot();
}

// Leaves shown counting on, so a number an observer remembers does not come round again after an
// account change.
void SceneStateController::Clear() {
  dataItems.clear();
  amounts = Gains{};
  itemKey = 0;
  itemAmount = 0;
  premiumAtSet = 0;
  itemRewards.clear();
  variant = 0;
  tier = 0;
  sourceFlag = false;
  claimFinished = false;
  showOnly = false;
  displayRows.clear();
  Close();
}

void SceneStateController::ResetToStart() { Slot().reset(); }

// Leaves displayRows alone: the rows follow when BuildRewardDisplay is called. Both flags must be
// stored before SpawnPresentation, which reads them to decide on the milestone overlay.
void SceneStateController::SetAndShow(std::vector<std::shared_ptr<GameItem>> items, const Gains& gains, int32_t key,
                                      int32_t amount, std::vector<RewardEntry> rewards, bool source,
                                      int32_t presentationVariant, int32_t presentationTier) {
  dataItems = std::move(items);
  amounts = gains;
  itemKey = key;
  itemAmount = amount;
  itemRewards = std::move(rewards);
  sourceFlag = source;
  variant = presentationVariant;
  tier = std::clamp(presentationTier, -1, 4);
  showOnly = false;
  SpawnPresentation();
}

void SceneStateController::ShowRewardSet(std::vector<std::shared_ptr<GameItem>> items, const Gains& gains,
                                         int32_t key, int32_t amount, int32_t grade) {
  dataItems = std::move(items);
  amounts = gains;
  amounts.seventh = RewardGain{};
  amounts.eighth = RewardGain{};
  itemKey = key;
  itemAmount = amount;
  itemRewards.clear();
  sourceFlag = false;
  variant = grade;
  tier = -1;
  // Keeps the overlay shut during the spawn, and makes Claim and DoClaim stop at Close without
  // paying.
  showOnly = true;
  SpawnPresentation();
}

// Closing comes before spawning because presentationObject holds a single object: assigning over
// it would lose the reference needed to destroy the earlier one.
void SceneStateController::SpawnPresentation() {
  premiumAtSet = PlayerWallet::GetWallet().GetPremium();
  ++shown;
  Close();  // the earlier reward's object
  OpenMilestoneOverlay();
  engine::GameObject* presentation = PrefabSpawner::SpawnModel(kPresentationPrefab);
  if (presentation == nullptr) {
    DebugLog::Log("SceneStateController: no presentation object");
    return;
  }
  presentationObject = engine::Ref<engine::GameObject>(presentation);
  if (SceneRefs::objectRoot) presentation->transform()->SetParent(SceneRefs::objectRoot->transform(), false);
}

void SceneStateController::Close() {
  if (presentationObject) engine::Object::Destroy(presentationObject.Get());
  presentationObject.Reset();
}

void SceneStateController::SetAndApply(std::vector<std::shared_ptr<GameItem>> items, RewardGain resource1,
                                       RewardGain resource2, RewardGain resource3, RewardGain premium,
                                       RewardGain cappedPoints, RewardGain counterPoints, int32_t key, int32_t amount,
                                       int32_t presentationVariant) {
  dataItems = std::move(items);
  amounts.resource1 = resource1;
  amounts.resource2 = resource2;
  amounts.resource3 = resource3;
  amounts.premium = premium;
  amounts.cappedPoints = cappedPoints;
  amounts.counterPoints = counterPoints;
  // Not taken by this call: an earlier reward's values must not be shown
  // as part of this one.
  amounts.seventh = RewardGain{};
  amounts.eighth = RewardGain{};
  itemRewards.clear();
  itemKey = key;
  itemAmount = amount;
  variant = presentationVariant;
  showOnly = false;
  // Noted right before paying, so the gain is still outstanding: with 50 held and a gain of 20,
  // ApplyPremium expects 70, finds 50 and adds 20.
  premiumAtSet = PlayerWallet::GetWallet().GetPremium();
  BuildRewardDisplay();
  ApplyAll();
}

void SceneStateController::BuildRewardDisplay() {
  claimFinished = false;
  displayRows.clear();
  for (const std::shared_ptr<GameItem>& item : dataItems) {
    if (item) displayRows.push_back({item->GetKey(), item, std::string(kDataItemAmount)});
  }
  // The order must match kGainIcons, since one index picks both the gain and its icon. Index 3,
  // the premium, has an empty name there because its icon depends on the variant.
  const std::array<RewardGain, 8> gains = {amounts.resource1,     amounts.resource2,    amounts.resource3,
                                           amounts.premium,       amounts.cappedPoints, amounts.counterPoints,
                                           amounts.seventh,       amounts.eighth};
  for (size_t i = 0; i < gains.size(); ++i) {
    // Zero and negative gains get no row, yet ApplyCurrencies still passes them on: a gain of -5
    // is hidden here but lowers the wallet there.
    if (gains[i].gain <= 0) continue;
    const std::string_view icon = i == 3 ? (variant < 4 ? kPremiumIconBelowVariant4 : kPremiumIconFromVariant4) : kGainIcons[i];
    displayRows.push_back({std::string(icon), nullptr, std::to_string(gains[i].gain)});
  }
  if (itemAmount > 0) {
    std::shared_ptr<const DataItemRow> row = GameDataRegistry::Instance().GetRowByKey(std::to_string(itemKey));
    if (row == nullptr) DebugLog::Log("SceneStateController: no item row " + std::to_string(itemKey));
    displayRows.push_back({row ? row->iconName : std::string(), nullptr, std::to_string(itemAmount)});
  }
  bool ownedItemsChanged = false;
  for (const RewardEntry& reward : itemRewards) {
    if (reward.Kind == 1) {
      std::shared_ptr<const DataItem> item = DataItem::Create(reward.Key);
      displayRows.push_back({reward.Key, item, std::to_string(reward.Count)});
    } else {
      displayRows.push_back({reward.Key, nullptr, std::to_string(reward.Count)});
      ownedItemsChanged = true;
    }
  }
  // Asked once after the loop, however many rewards called for it.
  if (ownedItemsChanged) BaseLink::Get().RequestItems();
}

void SceneStateController::ApplyAll() {
  ApplyCurrencies();
  RegisterDataItems();
}

// The expected total is premiumAtSet plus the gain; amounts.premium.total takes no part. With 50
// noted and a gain of 5 it is 55: a wallet at 50 gets the 5, one at 55 gets nothing, and one at 40
// goes to 45, because any difference counts. The unsigned sum wraps on overflow, where a signed
// one would be undefined.
void SceneStateController::ApplyPremium() {
  // The premium is added only while the wallet has not reached the total
  // the source reported (a refresh of the player data may have brought it).
  const int32_t expected =
      static_cast<int32_t>(static_cast<uint32_t>(premiumAtSet) + static_cast<uint32_t>(amounts.premium.gain));
  if (expected != PlayerWallet::GetWallet().GetPremium()) {
    PlayerWallet::AddPremiumResource(amounts.premium.gain);
  }
}

// Apart from the premium these additions have no guard, so a second call pays again. The seventh
// and eighth gains, the keyed item and the item rewards are not added here.
void SceneStateController::ApplyCurrencies() {
  PlayerWallet::AddResources(amounts.resource1.gain, 0, 0);
  PlayerWallet::AddResources(0, amounts.resource2.gain, 0);
  PlayerWallet::AddResources(0, 0, amounts.resource3.gain);
  ApplyPremium();
  SceneLink::Get().AddCappedPoints(amounts.cappedPoints.gain);
  PlayerWallet::AddCounterPoints(amounts.counterPoints.gain);
}

void SceneStateController::ApplyRewardKind(int32_t kind) {
  DebugLog::Log("SceneStateController: reward kind " + std::to_string(kind));
  switch (kind) {
    case 2:
      PlayerWallet::AddResources(amounts.resource1.gain, 0, 0);
      break;
    case 3:
      PlayerWallet::AddResources(0, amounts.resource2.gain, 0);
      break;
    case 4:
      PlayerWallet::AddResources(0, 0, amounts.resource3.gain);
      break;
    case 5:
      ApplyPremium();
      break;
    case 6:
      SceneLink::Get().AddCappedPoints(amounts.cappedPoints.gain);
      break;
    case 7:
      PlayerWallet::AddCounterPoints(amounts.counterPoints.gain);
      break;
    default:
      break;
  }
}

// Null entries are skipped before their type is read. Items sharing a key are each added, and the
// marker is set only when something was added.
void SceneStateController::RegisterDataItems() {
  KeyedListRegistry& registry = KeyedListRegistry::Instance();
  for (const std::shared_ptr<GameItem>& item : dataItems) {
    // A numbered reward is not a listed item.
    if (!item || item->GetItemType() == ItemType::NumberedReward) continue;
    registry.AddOne(item);
    registry.SetHudMarker(true);
  }
}

// The question's buttons look the controller up through Instance when pressed instead of capturing
// this, so they hold no pointer to one that ResetToStart has destroyed meanwhile.
void SceneStateController::Claim() {
  if (showOnly) {
    Close();
    return;
  }
  StateFlowMachine& machine = StateFlowMachine::Instance();
  const int32_t pending = machine.pendingRewardTag;
  // With sourceFlag clear, a tag of 2 may ask while 0 and -1 may not; with it set, 0 may ask and 3
  // may not.
  const bool mayAsk = sourceFlag ? pending == 0 : pending > 0;
  if (!mayAsk || machine.CanStoreRewards()) {
    DoClaim();
    return;
  }
  // Past a full storage the rewards would be clamped away: the player decides.
  PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::TwoButtons, kConfirmTitleText, kConfirmText,
                                              [](const UiEvent&) { Instance().ConfirmClaim(); },
                                              [](const UiEvent&) { Instance().CancelClaim(); });
}

void SceneStateController::ApplyWithEffects() {
  if (const engine::Ref<RewardSceneController> scene = RewardSceneController::Instance()) {
    // The flying items only present: the grant below is the one grant, so
    // no item callback adds its kind a second time.
    scene->StartItems([] { Instance().Close(); }, nullptr);
  }
  ApplyCurrencies();
  RegisterDataItems();
}

// ConfirmClaim comes here without passing Claim, so the showOnly check is repeated. Payment
// precedes settling, and the player data is requested last, whichever branch ran.
void SceneStateController::DoClaim() {
  if (showOnly) {
    Close();
    return;
  }
  BaseLink::Get().PlaySound(kClaimSound);
  ApplyWithEffects();
  // No claim window stands over the reward scene (none is defined or opened
  // anywhere): its finishing steps, claimed display and closable mark have
  // no place here; the scene's own claim leads on.
  const int32_t pending = StateFlowMachine::Instance().pendingRewardTag;
  const std::string prefix(RewardSceneController::kFirstTimePrefix);
  // For tag 2 this zeroes the stored mark ending in 2, confirms tier 2 and claims index 1 in the
  // buff model. The local copy is needed because the tag itself is zeroed before those two calls.
  if (!sourceFlag && pending != 0) {
    engine::PlayerPrefs::SetInt(prefix + std::to_string(pending), 0);
    // The tier is settled: a later reward of another source must neither
    // confirm it again nor open the milestone's overlay.
    StateFlowMachine::Instance().pendingRewardTag = 0;
    ModelRequests::Get().ConfirmTrackTier(pending);
    BuffModel::Instance().ClaimReward(pending - 1);
    // Listeners are told after the tag is zeroed, so one that reads it finds no tier pending.
    LeaveMilestoneScene(true);
  } else if (sourceFlag) {
    engine::PlayerPrefs::SetInt(prefix, 0);
    StateFlowMachine::Instance().DismissVisitor();
  }
  PlayerData::RequestData();
}

void SceneStateController::LeaveMilestoneScene(bool claimed) {
  SceneStateControllerListeners().Notify(claimed ? Change::MilestoneClaimed : Change::MilestoneLeft);
}

// Runs during the spawn, so the tag must be set before SetAndShow for the overlay to open. Without
// a registered step nothing opens.
void SceneStateController::OpenMilestoneOverlay() {
  if (sourceFlag || showOnly || StateFlowMachine::Instance().pendingRewardTag <= 0) return;
  if (openOverlayStep != nullptr) openOverlayStep();
}

// Unlike DoClaim, this leaves the stored mark and the buff model untouched. With sourceFlag set it
// just closes the presentation.
void SceneStateController::CancelClaim() {
  // No claim window to finish without the claim or to mark closable (see
  // DoClaim).
  Close();
  if (!sourceFlag && StateFlowMachine::Instance().pendingRewardTag != 0) {
    // Left unclaimed, the tier waits for its next claim, which names it again.
    StateFlowMachine::Instance().pendingRewardTag = 0;
    LeaveMilestoneScene(false);
  }
}

int64_t SceneStateController::AddListener(std::function<void(Change)> listener) {
  return SceneStateControllerListeners().Add(std::move(listener));
}

void SceneStateController::RemoveListener(int64_t handle) { SceneStateControllerListeners().Remove(handle); }

// Enters the client session.
namespace {
// Its constructor hands over ResetToStart while the program's static objects are set up, before
// any controller is needed.
const ClientSession::Part kSessionPart(SessionPart::SceneStateController, &SceneStateController::ResetToStart);
}  // namespace

}  // namespace game

/*
 * Keeps reward entries as ids with a state text and takes them from pending through claimable to
 * removed. Server replies to RequestInbox fill the entries, a purchase can unlock a pending one,
 * and Claim takes an entry out before the server has answered. Replies enter through two free
 * functions that pass them to the single instance. Changes made by a state reply or an unlock are
 * announced through RefreshHud, while Claim itself tells no listener.
 */
#include "game/flow/RewardInboxModel.h"

#include <utility>

#include "engine/text/NumberText.h"
#include "game/platform/PlayLink.h"
#include "game/api/ServerCall.h"
#include "game/base/PlayerDataLoader.h"
#include "game/core/DebugLog.h"
#include "game/core/ListenerList.h"
#include "game/data/GameDataRegistry.h"
#include "game/net/messages/store/PackageClaimRequest.h"
#include "game/net/messages/store/PackageStateListRequest.h"
#include "game/scene/MainSceneController.h"

namespace game {
namespace {
void InboxReplied(PackageStateListRequest& reply) { RewardInboxModel::Instance().OnInboxReply(reply); }
void ClaimReplied(PackageClaimRequest& reply) { RewardInboxModel::Instance().OnClaimReply(reply); }

ListenerList<>& Listeners() {
  // Built on first use, so listeners can be added whatever the order in which static objects are
  // initialised.
  static ListenerList<> listeners;
  return listeners;
}

// The HUD's inbox button follows the entries, on the home base only.
void RefreshHud() {
  // Away from the home base the entries still change but no listener is called, and the missed
  // call is not made up later.
  if (!MainSceneController::baseView || MainSceneController::IsBattleLayout) return;
  Listeners().Notify();
}
}  // namespace

int64_t RewardInboxModel::AddListener(std::function<void()> listener) { return Listeners().Add(std::move(listener)); }

void RewardInboxModel::RemoveListener(int64_t handle) { Listeners().Remove(handle); }

int32_t RewardInboxModel::CountClaimable() const {
  int32_t count = 0;
  for (const auto& [id, state] : entries) {
    if (state == StateClaimable) ++count;
  }
  return count;
}

int32_t RewardInboxModel::CountPending() const {
  int32_t count = 0;
  for (const auto& [id, state] : entries) {
    if (state == StatePending) ++count;
  }
  return count;
}

std::string RewardInboxModel::GetState(const std::string& id) const {
  const std::string* state = entries.find(id);
  return state != nullptr ? *state : std::string(StateNone);
}

void RewardInboxModel::MakeClaimable(const std::string& id) {
  std::string* state = entries.find(id);
  // Only a pending entry moves on. An unknown or already claimable id stays as it is, though the
  // listeners are still notified.
  if (state != nullptr && *state == StatePending) *state = std::string(StateClaimable);
  RefreshHud();
}

// Finds the group of the purchased product, unlocks the first pending entry of that group, and
// asks the server again if a pending entry outside it has the refresh flag. For group 3, with A
// and B pending in group 3 and C in group 5 with the flag, A becomes claimable, B stays pending
// and one request goes out.
void RewardInboxModel::OnProductPurchased(const std::string& productId) {
  if (entries.empty()) return;
  GameDataRegistry& data = GameDataRegistry::Instance();
  const auto packages = data.GetPackageTable();
  if (!packages) return;
  int32_t group = -1;
  bool found = false;
  for (const auto& [packageId, row] : packages->rows()) {
    if (row && row->productId == productId) {
      group = row->inboxGroup;
      found = true;
      break;
    }
  }
  if (!found || group == -1) return;
  // Points at a key inside entries. MakeClaimable changes only the value, so the pointer holds
  // through that call; it must not be used after an erase.
  const std::string* unlock = nullptr;
  bool refresh = false;
  for (const auto& [id, state] : entries) {
    if (state != StatePending) continue;
    const auto row = data.GetInboxRow(id);
    if (!row) continue;
    if (row->groupId == group) {
      if (unlock == nullptr) unlock = &id;
    } else if (row->refresh) {
      refresh = true;
    }
  }
  if (unlock != nullptr) MakeClaimable(*unlock);
  if (refresh) RequestInbox();
}

void RewardInboxModel::RequestInbox() {
  requested = true;
  // The ids come from the inbox table and not from entries, so rewards not yet known here are
  // asked about as well. Without a table the list is sent empty.
  std::vector<std::string> ids;
  if (const auto table = GameDataRegistry::Instance().GetInboxTable()) {
    for (const auto& [id, row] : table->rows()) ids.push_back(id);
  }
  ServerCall<"RewardInboxModel.RequestInbox", PackageStateListRequest, CallTraits{},
             call::Reply<call::Apply<&InboxReplied>>>::Send(
      [&ids](PackageStateListRequest& m) { m.packageIds = std::move(ids); });
}

void RewardInboxModel::OnInboxReply(const PackageStateListRequest& reply) {
  // A repeated id takes the later state.
  for (const auto& [id, state] : reply.states) {
    // Other states are ignored, and entries the reply does not mention stay, so a reply can add or
    // change entries but not remove them.
    if (state == StatePending || state == StateClaimable) entries.insert_or_assign(id, state);
  }
  RefreshHud();
}

bool RewardInboxModel::Claim(const std::string& id) {
  const std::string* state = entries.find(id);
  if (state == nullptr || *state != StateClaimable) {
    claimInFlight = false;
    return false;
  }
  // The id may be the entry's own key, which the erase frees.
  const std::string claimed = id;
  // Removed before sending, so a second call with the same id finds nothing and returns false.
  entries.erase(claimed);
  ServerCall<"RewardInboxModel.Claim", PackageClaimRequest, CallTraits{},
             call::Reply<call::Apply<&ClaimReplied>>>::Send([&claimed](PackageClaimRequest& m) {
    // The filler refers to a local, so Send has to run it before this method returns.
    m.packageId = claimed;
  });
  if (const auto row = GameDataRegistry::Instance().GetInboxRow(claimed); row && row->roster) {
    PlayerDataLoader::Instance().RequestRoster();
  }
  claimInFlight = true;
  return true;
}

void RewardInboxModel::OnClaimReply(const PackageClaimRequest& reply) {
  // Cleared before the amounts are checked, so that a malformed reply does not leave the claim
  // marked as running.
  claimInFlight = false;
  int32_t resource1 = 0;
  int32_t resource2 = 0;
  int32_t premium = 0;
  // The presence tests come first because the parsing dereferences the values. All three amounts
  // must parse before the wallet is touched, so it is never updated in part.
  if (!reply.replyWallet1 || !reply.replyWallet2 || !reply.replyWallet4 ||
      !engine::TryParseInt32(*reply.replyWallet1, resource1) || !engine::TryParseInt32(*reply.replyWallet2, resource2) ||
      !engine::TryParseInt32(*reply.replyWallet4, premium)) {
    DebugLog::Error("reward claim: the reply's amounts are not numbers; the wallet stays");
    return;
  }
  MainSceneController::SetResourcesKeepThird(resource1, resource2, premium);
}

namespace {
// The store's purchases reach the inbox through its step.
[[maybe_unused]] const bool kPlayLinkGiven = (PlayLink::productPurchased = [](const std::string& productId) { RewardInboxModel::Instance().OnProductPurchased(productId); }, true);
}  // namespace

}  // namespace game

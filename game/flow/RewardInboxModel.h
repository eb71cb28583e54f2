#pragma once
// The reward inbox: rewards tied to store packages, each known by a text id
// and either pending (not yet available) or claimable. The server sends the
// states on request (250004); a purchase can make a pending reward claimable
// at once; the player claims one claimable reward at a time (250005), whose
// reply sets the player's resources.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/text/OrderedMap.h"
#include "game/core/ModelBase.h"

namespace game {

class PackageClaimRequest;
class PackageStateListRequest;

class RewardInboxModel : public ModelBase {
 public:
  // The state texts the server uses too.
  static constexpr std::string_view StatePending = "pending";
  static constexpr std::string_view StateClaimable = "claimable";
  static constexpr std::string_view StateNone = "none";

  static RewardInboxModel& Instance() { return InstanceOf<RewardInboxModel>(); }

  // requested and the entries go; a claim in flight stays marked.
  void Reset() override {
    requested = false;
    entries.clear();
  }

  bool HasEntries() const { return !entries.empty(); }
  int32_t CountClaimable() const;
  // Entries still in the first (unseen) state.
  int32_t CountPending() const;
  // The entry's state, StateNone for an id not held.
  std::string GetState(const std::string& id) const;
  // A pending entry becomes claimable; any other state stays. The HUD's
  // inbox button is redrawn either way (on the home base, when the HUD is
  // there).
  void MakeClaimable(const std::string& id);
  // After a completed purchase: the first pending reward of the package's
  // group becomes claimable; a pending reward of another group whose row
  // asks for it makes the inbox be asked for again.
  void OnProductPurchased(const std::string& productId);
  // 250004 with every reward id of the inbox table, batched.
  void RequestInbox();
  // Adds the reply's pending and claimable entries, in reply order, and
  // redraws the HUD's inbox button as MakeClaimable does.
  void OnInboxReply(const PackageStateListRequest& reply);
  // A claimable entry leaves at once and 250005 goes out (and the roster is
  // asked for when the reward's row says so); false, and nothing sent, for
  // any other id.
  bool Claim(const std::string& id);
  // The reply's resources 1, 2 and premium become the wallet's; resource 3
  // stays. An amount text that is not a number leaves the wallet and is
  // logged.
  void OnClaimReply(const PackageClaimRequest& reply);

  // Told when the entries changed on the home base (the HUD's inbox button
  // follows them); the handle removes the listener again.
  static int64_t AddListener(std::function<void()> listener);
  static void RemoveListener(int64_t handle);

  bool requested = false;
  bool claimInFlight = false;
  engine::OrderedMap<std::string, std::string> entries;

 private:
  friend class ModelBase;
  RewardInboxModel() = default;
};

}  // namespace game

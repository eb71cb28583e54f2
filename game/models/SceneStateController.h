#pragma once
// Holds one reward about to be shown to the player in the reward scene and
// grants it: currency gains with the totals the source reports, a keyed
// item with an amount, item rewards and data items. A lazily created
// singleton whose reward belongs to the signed-in account: another user id
// signing in clears it, the same account signing in again keeps it. The
// reward scene window and the claim window's own steps join it with their
// windows.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "game/core/RewardSet.h"
#include "game/models/AccountScope.h"

namespace engine {
class GameObject;
}

namespace game {

class DataItem;
class GameItem;

// One amount of the reward and the total the source reports with it.
struct RewardGain {
  int32_t gain = 0;
  int32_t total = 0;
  friend bool operator==(const RewardGain&, const RewardGain&) = default;
};

class SceneStateController {
 public:
  static SceneStateController& Instance();
  // Told when the milestone scene is left, claimed or not (the overlay fades, the buff window resumes).
  enum class Change { MilestoneLeft, MilestoneClaimed };
  // The handle removes the listener again.
  static int64_t AddListener(std::function<void(Change)> listener);
  static void RemoveListener(int64_t handle);
  static void ResetToStart();

  // The sixteen gain/total values, in field order.
  struct Gains {
    RewardGain resource1, resource2, resource3, premium, cappedPoints, counterPoints, seventh, eighth;
  };

  static constexpr std::string_view kPremiumIconBelowVariant4 = "icon_premium_a";
  static constexpr std::string_view kPremiumIconFromVariant4 = "icon_premium_b";
  static constexpr std::array<std::string_view, 8> kGainIcons = {
      "icon_resource1", "icon_resource2", "icon_resource3", "", "icon_capped_points",
      "icon_counter_points", "icon_seventh", "icon_eighth"};
  static constexpr std::string_view kDataItemAmount = "x1";

  // One row of the reward grid: the icon (a data item's own, else a name of
  // the icon folder) and the amount text.
  struct DisplayRow {
    std::string iconName;
    std::shared_ptr<const DataItem> item;
    std::string amount;
    friend bool operator==(const DisplayRow&, const DisplayRow&) = default;
  };

  static constexpr std::string_view kPresentationPrefab = "reward_presentation";

  // Stores everything (tier clamped to -1..4), notes the wallet's premium and
  // spawns the presentation object under the scene's object root (the
  // reward is kept without one when the prefab cannot be loaded).
  void SetAndShow(std::vector<std::shared_ptr<GameItem>> items, const Gains& gains, int32_t key, int32_t amount,
                  std::vector<RewardEntry> rewards, bool source, int32_t presentationVariant,
                  int32_t presentationTier);

  // A set that is only shown: the items, the six currency gains with their
  // totals, the numbered reward and the grade as the variant. Its claim
  // grants nothing and only closes the presentation.
  void ShowRewardSet(std::vector<std::shared_ptr<GameItem>> items, const Gains& gains, int32_t key, int32_t amount,
                     int32_t grade);

  // A reward the state machine grants at once: the gains it takes (the
  // seventh and eighth amounts and the item rewards of an earlier reward
  // are cleared, so they are neither shown nor kept), the reward list, the
  // grant.
  void SetAndApply(std::vector<std::shared_ptr<GameItem>> items, RewardGain resource1, RewardGain resource2,
                   RewardGain resource3, RewardGain premium, RewardGain cappedPoints, RewardGain counterPoints,
                   int32_t key, int32_t amount, int32_t presentationVariant);
  // The reward grid's rows, in order: data items, positive gains, the keyed
  // item, the item rewards. Item rewards of another type than 1 ask for the
  // owned items again.
  void BuildRewardDisplay();
  // The currencies, then the data items into the keyed list registry.
  void ApplyAll();
  // The three resources, the premium while it has not reached the reported
  // total, the capped and counter points.
  void ApplyCurrencies();
  // One currency: 2 to 4 the resources, 5 the premium rule, 6 capped and 7
  // counter points; any other kind grants nothing.
  void ApplyRewardKind(int32_t kind);
  // The presentation object goes.
  void Close();

  // ---- the claim (the claim window's button) ----
  static constexpr int32_t kClaimSound = 123;
  static constexpr int32_t kConfirmTitleText = 3;
  static constexpr int32_t kConfirmText = 4801;
  // Claims at once, or first asks when the state machine's rewards do not
  // fit the storage: a reward of a reward-track tier (source flag clear, the
  // state machine's pending buff number above 0) and a reward of the state
  // machine's own flow with no buff pending may ask; the rest claim at once.
  void Claim();
  // Grants the reward with its presentation, then settles where it came
  // from: a tier's claim is confirmed to the server and the buff model, the
  // state machine's flow ends; the player data is asked for again.
  void DoClaim();
  // The confirmation's two buttons: claim, or leave without a grant.
  void ConfirmClaim() { DoClaim(); }
  void CancelClaim();
  // The presentation's items start (its end closes the presentation), and
  // the currencies and data items are granted, once.
  void ApplyWithEffects();

  std::vector<std::shared_ptr<GameItem>> dataItems;
  Gains amounts;
  int32_t itemKey = 0;
  int32_t itemAmount = 0;
  int32_t premiumAtSet = 0;
  std::vector<RewardEntry> itemRewards;
  int32_t variant = 0;
  int32_t tier = 0;
  bool sourceFlag = false;
  bool claimFinished = false;
  bool showOnly = false;
  engine::Ref<engine::GameObject> presentationObject;
  std::vector<DisplayRow> displayRows;
  // Counts SetAndShow calls (tests and the reward scene tell a new reward).
  int32_t shown = 0;

  // ---- the buff window's milestone scene ----
  // A milestone's scene opens its overlay as it starts; leaving it fades
  // the overlay and gives the buff window back (redrawn once claimed).
  void OpenMilestoneOverlay();
  // Opens the overlay, fully covering, with its leave button shown: the
  // overlay registers it.
  using OpenOverlayStep = void (*)();
  static inline OpenOverlayStep openOverlayStep = nullptr;
  void LeaveMilestoneScene(bool claimed);

 private:
  SceneStateController() = default;
  void ApplyPremium();
  void RegisterDataItems();
  void SpawnPresentation();
  // Everything but the account back to its initial state.
  void Clear();

  AccountScope account_;
};

}  // namespace game

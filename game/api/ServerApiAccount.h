#pragma once
// The statistics, tutorial, social, layout slot, preset, item report and player
// value calls of ServerApi; game/api/ServerApi.h says how every call is made.

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct LayoutPlacement;
struct LayoutSlotEntry;

namespace ServerApi {

// 170001: the campaign's chapters and stages into CampaignProgressModel.
void RequestCampaignProgress();
// 120010 at once, fire and forget: a value of the client (as decimal text).
void SendClientValue(int64_t value);
// 120012: the current language's code and the caller's reference text.
void SendLanguage(const std::string& reference);
// 260001, fire and forget: the player's typed feedback.
void SendFeedback(const std::string& text);
// 210006 at once, for the selected public profile: the open player rows
// window keeps the reply's value.
void RequestAttackValue();
// 210017: a message to the opponent of the last battle.
void SendBattleMessage(const std::string& text);
// 170006: no parameters, nothing read.
void SendClientState();

// Base layout slots, all urgent. A refusal comes back as a negative
// result and shows its box; the slot model is left as it was.
// 140047: the current base's placements into a slot.
void SaveBaseLayoutToSlot(int32_t slot, const std::vector<LayoutSlotEntry>& placements);
// 140048: an edited slot's placements and its two further lists.
void SaveSlotLayout(int32_t slot, const std::vector<LayoutSlotEntry>& placements,
                           const std::vector<LayoutPlacement>& second, const std::vector<LayoutPlacement>& third);
// 140049: activates a slot (group 1 below slot 6, else 2); the own base's
// placements go along when given. Accepted: one analytics event.
void ActivateLayoutSlot(int32_t slot, const std::vector<LayoutPlacement>* placements);
// 140044: copies a layout slot; the placements go along only when given.
// A reply without a refusal completes the copy in the open layout window.
void CopyBaseLayout(int32_t sourceSlot, int32_t targetSlot, const std::vector<LayoutPlacement>* placements);
// 140045 and 230004: the cost percent and the flow amount percent into
// ClientSettings; the action bar marks them fetched for its selection.
void RequestCostPercent();
void RequestFlowAmountPercent();

// 340008, not while item reports are suppressed: a placement's id and kind.
void ReportPlacement(int32_t id, int32_t kind);
// 130007 with the wallet: counter points bought; the reply checks the
// wallet, then sets the counter points.
void ReportCounterPointsPurchase(const std::string& offerKey);
// 270004 at once: the notice of a chat channel in the player's language.
void RequestChannelNotice(int32_t channel);
// 140002: swaps two slot assignments; slotB only when above 0. The reply
// must repeat what was sent; the bonus items of the two keys then take the
// values.
void SwapSlotAssignments(int32_t slotA, int32_t valueB, int32_t valueA, int32_t slotB);

// 120015 at once with the wallet: a new nickname. Result 1 renames and
// checks the wallet, -1 shows the name-taken box, others change nothing.
void ChangeNickname(const std::string& nickname);
// 200004 at once behind the wait indicator: an item used on a target; a
// reply of result 1 reloads the items.
void UseItemOnTarget(int32_t targetId, int32_t itemId, int32_t mode);
// 210024: the friendly-battle rewards were collected (already added).
void CollectFriendBattleRewards();

}  // namespace ServerApi
}  // namespace game

// The calls of the environment preset slots and of the base layout slots.

#include "game/api/ServerApi.h"

#include <algorithm>
#include <string>

#include "game/api/ServerApiCalls.h"
#include "game/api/ServerCall.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DebugLog.h"
#include "game/core/EnumCode.h"
#include "game/models/ModeSlotModel.h"
#include "game/models/SlotEntryModel.h"
#include "game/net/messages/base/BaseLayoutListRequest.h"
#include "game/net/messages/base/BaseLayoutLoadRequest.h"
#include "game/net/messages/base/LayoutSlotPurchaseRequest.h"
#include "game/net/messages/buffs/SlotCountersRequest.h"
#include "game/net/messages/buffs/SlotEntryActionRequest.h"
#include "game/net/messages/buffs/SlotEntryListRequest.h"
#include "game/net/messages/buffs/SlotEntryValueRequest.h"
#include "game/platform/AccountSession.h"
#include "game/platform/ClientSettings.h"
#include "game/models/PlayerWallet.h"

namespace game {

namespace {

// a - b as the 32-bit wrap the original arithmetic gave.
int32_t Difference(int32_t a, int32_t b) {
  // The subtraction runs on unsigned values because signed overflow is undefined in C++. An
  // ordinary negative result still comes out right: 10 - 30 is 4294967276 as uint32_t and -20
  // after the cast back.
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace

// ---- environment preset slots -------------------------------------------------

namespace {

// The list's price percent, also from a reply refused after it.
void TakeSlotPricePercent(SlotEntryListRequest& message) {
  // A reply without a percent leaves the model's previous one in place.
  if (message.pricePercent) SlotEntryModel::Instance().pricePercent = *message.pricePercent;
}

// Success step of RequestSlotEntries. The list is moved out of the message, so a step added after
// this one must not read slotEntries again.
void OnSlotEntries(SlotEntryListRequest& message) {
  TakeSlotPricePercent(message);
  // The handler runs only for a reply whose list was read.
  if (message.slotEntries) SlotEntryModel::Instance().ApplyEntries(std::move(*message.slotEntries));
}

// Success step of RequestSlotCounters; OnSlotSelected also leads to fresh counters, so both values
// are replaced together instead of being adjusted locally.
void OnSlotCounters(SlotCountersRequest& message) {
  SlotEntryModel::Instance().SetCounters(message.counterA, message.counterB);
}

constexpr CallTraits kSlotEntryCall{.urgent = true};

// Any result other than 1 leaves both the slots and the wallet as they are. On success the client
// does not mark the slot itself but asks for the entries again, while the premium is taken as an
// absolute amount from the reply, not as a deduction.
void OnSlotUnlocked(SlotEntryActionRequest& message) {
  if (message.actionResult != 1) return;
  SlotEntryModel::RequestEntries();
  PlayerWallet::SetPremiumResource(message.actionPremium);
}

// Nothing is read from the reply: the selection changes what the counters show, so they are asked
// for anew.
void OnSlotSelected(SlotEntryValueRequest&) { SlotEntryModel::RequestCounters(); }

}  // namespace

void ServerApi::RequestSlotEntries() {
  auto message = ServerCall<"RequestSlotEntries", SlotEntryListRequest, kSlotEntryCall,
                            call::Reply<call::Apply<&OnSlotEntries>>>::Send(
      [](SlotEntryListRequest& m) { m.userId = AccountSession::Instance().GetUserId(); });
  // OnSlotEntries is a success step and does not see a refused reply, so the percent needs this
  // second hook. The entries of a refused reply are deliberately not applied here.
  ApplyWhenRefused(*message, &TakeSlotPricePercent);
}

void ServerApi::RequestSlotCounters() {
  ServerCall<"RequestSlotCounters", SlotCountersRequest, kSlotEntryCall,
             call::Reply<call::Apply<&OnSlotCounters>>>::Send(
      [](SlotCountersRequest& m) { m.userId = AccountSession::Instance().GetUserId(); });
}

// No premium is deducted before sending, unlike UnlockLayoutSlot; the wallet changes in
// OnSlotUnlocked from the amount in the reply.
void ServerApi::UnlockSlotEntry(int32_t slotId) {
  ServerCall<"UnlockSlotEntry", SlotEntryActionRequest, kSlotEntryCall,
             call::Reply<call::Apply<&OnSlotUnlocked>>>::Send(
      [slotId](SlotEntryActionRequest& m) { m.actionEntryId = slotId; });
}

void ServerApi::SelectSlotEntry(LayoutPage mode, int32_t slotId) {
  ServerCall<"SelectSlotEntry", SlotEntryValueRequest, kSlotEntryCall,
             call::Reply<call::Apply<&OnSlotSelected>>>::Send(
      [mode, slotId](SlotEntryValueRequest& m) {
        // The enum travels as its integer code, so changing the codes of LayoutPage changes what
        // the server receives.
        m.entryValueSent = Code(mode);
        m.valueEntryId = slotId;
      });
}

// ---- base layout slots --------------------------------------------------------

namespace {

constexpr CallTraits kLayoutCall{.urgent = true};
// Loading a slot uses the waiting variant, while unlocking and listing slots use kLayoutCall.
constexpr CallTraits kLayoutWaitingCall{.urgent = true, .waiting = true};
// The reply's premium before reading: a reply without one leaves the wallet.
constexpr int32_t kNoPremium = -1;
constexpr std::string_view kSlotUnlockEvent = "layout_slot_unlock";
// Serves twice: as the parameter name of the custom event and as the prefix of the label built in
// OnLayoutSlotUnlocked.
constexpr std::string_view kSlotUnlockKey = "slot";
constexpr std::string_view kSlotUnlockCategory = "premium_spent";

// LoadLayoutSlot put the slot number and its refreshKind into layoutNumber and target, so the
// model learns from the message itself which slot the placements belong to and which refresh was
// asked for.
void OnLayoutSlotLoaded(BaseLayoutLoadRequest& message) {
  ModeSlotModel::Instance().ApplySlotPositions(message.layoutNumber, message.placements, message.target);
}

void OnLayoutSlotUnlocked(LayoutSlotPurchaseRequest& message) {
  // The price was already taken in UnlockLayoutSlot, so it must not be taken again here. The
  // current wallet premium and the server's are handed over to be reconciled, and the kNoPremium
  // value left by the request means there is nothing to compare.
  if (message.premium != kNoPremium) {
    PlayerWallet::ReconcilePremium(PlayerWallet::GetWallet().GetPremium(), message.premium);
  }
  ModeSlotModel::Instance().MarkSlotUnlocked(message.layoutNumber);
  const std::string slot = std::to_string(message.layoutNumber);
  AnalyticsBridge::TrackCustomEvent(kSlotUnlockEvent, {{std::string(kSlotUnlockKey), slot}});
  // For slot 3 the custom event carries slot = "3", while this event carries the label "slot_3"
  // with the price as its value.
  AnalyticsBridge::TrackEvent(kSlotUnlockCategory, std::string(kSlotUnlockKey) + "_" + slot, kSlotUnlockEvent,
                              message.price, "");
}

void OnLayoutSlotStates(BaseLayoutListRequest& message) {
  ClientSettings& settings = ClientSettings::Instance();
  // The setting is written only when the server's active layout differs from the stored one.
  if (settings.GetActiveLayout() != message.currentLayout) settings.SetActiveLayout(message.currentLayout);
  ModeSlotModel& model = ModeSlotModel::Instance();
  // Read back from the settings after the update above, so the model and the stored setting agree.
  // The active slots are set before ApplySlotStates and before the editor opens on them.
  model.activeSlot = settings.GetActiveLayout();
  model.secondActiveSlot = message.second;
  model.ApplySlotStates(message.layouts);
  // The HUD's mode slot asked for the states to open the layout editor on them.
  if (message.caller != 0 && ModeSlotModel::openEditorStep != nullptr) ModeSlotModel::openEditorStep();
}

}  // namespace

void ServerApi::LoadLayoutSlot(int32_t slot, int32_t refreshKind) {
  DebugLog::Error("ServerApi: layout slot " + std::to_string(slot) + " requested");
  ServerCall<"LoadLayoutSlot", BaseLayoutLoadRequest, kLayoutWaitingCall,
             call::Reply<call::Apply<&OnLayoutSlotLoaded>>>::Send([&](BaseLayoutLoadRequest& m) {
    m.layoutNumber = slot;
    m.target = refreshKind;
  });
}

void ServerApi::UnlockLayoutSlot(int32_t slot, int32_t cost) {
  // The cost leaves the premium before the call; a failed call keeps it spent.
  PlayerWallet::SetPremiumResource(Difference(PlayerWallet::GetWallet().GetPremium(), cost));
  auto message = ServerCall<"UnlockLayoutSlot", LayoutSlotPurchaseRequest, kLayoutCall,
                            call::Reply<call::Apply<&OnLayoutSlotUnlocked>>>::Send([&](LayoutSlotPurchaseRequest& m) {
    m.layoutNumber = slot;
    m.price = cost;
    // Preset so that OnLayoutSlotUnlocked can tell a reply that carried a premium from one that
    // did not; a real amount of 0 still counts as carried.
    m.premium = kNoPremium;
  });
  // A refused purchase locks the slot again: the editor opened it before asking.
  if (message) {
    // The slot is captured by value because the step runs after this function has returned. It
    // undoes the lock state but not the deduction above.
    AddFailureStep(*message, [slot](ServerRequest&) { ModeSlotModel::Instance().RelockSlot(slot); });
  }
}

void ServerApi::RequestLayoutSlotStates(bool openWindow) {
  ServerCall<"RequestLayoutSlotStates", BaseLayoutListRequest, kLayoutCall,
             call::Reply<call::Apply<&OnLayoutSlotStates>>>::Send(
      [&](BaseLayoutListRequest& m) { m.caller = openWindow ? 1 : 0; });
}

}  // namespace game

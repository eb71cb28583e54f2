#pragma once
// The facade through which screens and models send game commands.
// Every call is a pair: a builder, which creates the command's message with
// the call's cached completion callback, fills its fields and queues it, and
// a reply handler, which the message runs once its reply was read and which
// corrects or completes the client's models from it. The client keeps no
// authoritative state: callers have already applied the change locally (paid
// a cost, placed a building); handlers only settle it.
//
// The shape every builder follows is Send below, written once:
//   1. the builder's cached callback (created on its first run, then kept for
//      the process; one per builder, also where two builders share a handler);
//   2. a new message with that callback, its fields filled by the builder;
//   3. for a wallet call, the wallet as it stands now in its expected amounts
//      (never sent; callers that pay have paid already);
//   4. NetworkManager::Enqueue with the call's urgent flag;
//   5. for a waiting call, the wait indicator, which the reply hides.
// A mark that a call sets while its command is in flight (the wait
// indicator, a grid entity's pending mark) is also cleared by the message's
// failure hook, so a command the transport drops leaves no mark behind.
//
// Wallet replies. The comparison is made against the amounts recorded when
// the message was built, not against the wallet at reply time: spending or
// gains in between do not cause a correction by themselves, and a
// correction overwrites them. An amount the reply left out keeps the
// wallet's current value and is left out of the comparison; an amount
// whose text is not a number changes nothing at all and is logged.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerRequest.h"
#include "game/net/messages/WalletReplyRequest.h"
#include "game/models/WalletAmounts.h"
#include "game/models/WalletRule.h"

// The calls themselves are declared by group: game/api/ServerApi<Group>.h.

namespace game {

class ResourceBundle;
class ClanWarEntryStatusRequest;
class ClanWarSidesRequest;

// What a call records of the wallet in its message's expected amounts.
enum class WalletRecord {
  None,
  All,           // resource 1, 2, 3 and premium
  WithoutThird,  // resources 1 and 2 and premium; the resource-3 field stays 0
};

// The fixed traits of one call.
struct CallTraits {
  bool urgent = false;   // the next pump sends the batch at once
  bool waiting = false;  // the wait indicator covers the command until its reply
  WalletRecord wallet = WalletRecord::None;
};

// The pattern's own declaration of a call (game/api/ServerCall.h): the one
// way to send a game command, so that every call has its declaration.
template <size_t N>
struct CallName;
template <CallName Name, class M, CallTraits Traits, class ReplySteps, bool (*Guard)(), void (*Prepare)()>
struct ServerCall;

namespace ServerApi::detail {

class Sender;

}  // namespace ServerApi::detail

// The cached completion callback of one call: empty until the call's first
// run, then the same object for every later run (only the tests' reset
// clears it). The callback hides the wait indicator or not, so every call
// through one slot must agree on waiting: a call that does not is a
// programming fault. Only a call's declaration holds a slot.
class CallbackSlot {
 public:
  const ServerRequestCallbackPtr& get() const { return callback_; }
  // Forgets the callback (the tests' reset).
  void Reset() {
    callback_.reset();
    waiting_ = false;
  }

 private:
  template <CallName Name, class M, CallTraits Traits, class ReplySteps, bool (*Guard)(), void (*Prepare)()>
  friend struct ServerCall;
  friend class ServerApi::detail::Sender;
  CallbackSlot() = default;

  template <class Make>
  const ServerRequestCallbackPtr& GetOrCreate(bool waiting, Make&& make) {
    if (!callback_) {
      callback_ = make();
      waiting_ = waiting;
    } else if (waiting != waiting_) {
      throw std::logic_error("ServerApi: calls through one callback slot must all wait or none");
    }
    return callback_;
  }

  ServerRequestCallbackPtr callback_;
  bool waiting_ = false;
};

namespace ServerApi {

// The wait end of a Waiting call's reply (and of its drop).
void HideWaitIndicator();
// Adds a step to the message's failure hook (run once when it is dropped).
void AddFailureStep(ServerRequest& message, ServerRequestCallback::Function step);
// Adds a step after the call's own reply steps, for this message alone: a
// screen's part of the reply, which the screen gives when it sends.
void AddReplyStep(ServerRequest& message, ServerRequestCallback::Function step);
// A screen's part of every reply of one call (named as its declaration names
// it; "Call.Moment" for a step at another moment of the call, e.g. its
// sending or its failure): the screen gives it when it registers, under its
// own name, so a second registration replaces the first. The call runs its screens' steps
// on its message where its declaration says (call::ScreenSteps), in the
// order they came.
void SetScreenStep(std::string_view call, std::string_view owner, ServerRequestCallback::Function step);
void RunScreenSteps(std::string_view call, ServerRequest& message);
// For a message whose reader keeps what it read before it stopped: a reply
// refused part-way still changes the models as far as it was read, so the
// step that applies a read reply also runs when the reply is refused.
template <class M>
void ApplyWhenRefused(M& message, void (*apply)(M&)) {
  AddFailureStep(message, [apply](ServerRequest& refused) {
    if (refused.malformed) apply(static_cast<M&>(refused));
  });
}
// A clan reply's remaining time (220003, 220011) into the clan model,
// stamped with its arrival: those replies run it first, also one refused
// part-way.
void ApplyClanRemainingTime(const std::optional<int32_t>& seconds);
template <class M>
void ApplyRemainingTimeOf(M& message) {
  ApplyClanRemainingTime(message.remainingTime);
}

// ---- the wallet ----

// What a call records of the wallet (PlayerWallet::GetWallet) as it
// stands now; WithoutThird leaves resource 3 at 0.
WalletAmounts RecordedAmounts(WalletRecord record);
void RecordWallet(WalletCheckRequest& message, WalletRecord record);
// The same into any message with the four expected-amount fields.
template <class M>
void RecordExpected(M& message, WalletRecord record) {
  if (record == WalletRecord::None) return;
  const WalletAmounts wallet = RecordedAmounts(record);
  message.sentWallet1 = wallet[0];
  message.sentWallet2 = wallet[1];
  message.sentWallet3 = wallet[2];
  message.sentWallet4 = wallet[3];
}

// The server's amounts from the reply's four texts (a missing text: none).
// None at all, with a warning naming the command, when a present text is
// not a signed 32-bit decimal number.
std::optional<ReturnedAmounts> ParseReturned(const std::optional<std::string>* texts, int32_t command);
std::optional<ReturnedAmounts> ParseReturned(const WalletCheckRequest& message);
// A reply's four amounts, none for each one it left out.
ReturnedAmounts Returned(const WalletAmounts& amounts, const std::array<bool, 4>& present);
WalletAmounts Expected(const WalletCheckRequest& message);

// Applies a rule through PlayerWallet::ReconcileCallReply; true when
// the wallet was set (a check found a difference, or a set rule).
bool ApplyWallet(WalletRule rule, const WalletAmounts& expected, const ReturnedAmounts& returned);
// Runs a rule on a wallet-check message's reply; true when the wallet was set.
bool ApplyWallet(WalletRule rule, const WalletCheckRequest& message);
// Premium check: a message that keeps only the expected premium amount.
// When the returned premium differs, the wallet's premium becomes it.
bool CheckPremium(int32_t expected, const std::optional<std::string>& returned, int32_t command);

// The reply handler of the wallet calls: the wallet check, all four amounts.
void ReconcileWallet(WalletCheckRequest& message);

// Empties every builder's callback slot.
void ResetToStart();

// What only the calls themselves and their declarations name.
namespace detail {

// Only a call's declaration (ServerCall) sends, so the builder is private to it.
class Sender {
  template <CallName Name, class M, CallTraits Traits, class ReplySteps, bool (*Guard)(), void (*Prepare)()>
  friend struct game::ServerCall;

  // Builds and queues one call's message (see the top of this file); only a
  // call's declaration sends. M is the message class; the handler takes M or
  // a base of it and runs for every reply that was read (none: a
  // fire-and-forget call, which has no callback). `fill` sets the message's
  // fields.
  template <class M, class H, class Fill>
  static std::shared_ptr<M> Send(CallbackSlot& slot, void (*handler)(H&), const CallTraits& traits, Fill&& fill);

  template <class M, class H>
  static ServerRequestCallbackPtr MakeCallback(void (*handler)(H&), bool waiting);
};

void ShowWaitIndicator(ServerRequest& message);
// A call whose caller shows the wait indicator: its drop hides it too.
void HideWaitOnDrop(ServerRequest& message);
// The room and overview replies of the calls that share them.
void ApplyClanWarRoom(ClanWarEntryStatusRequest& message);
void ApplyClanWarOverview(ClanWarSidesRequest& message);

}  // namespace detail
}  // namespace ServerApi

// ---- template members ----

template <class M, class H>
ServerRequestCallbackPtr ServerApi::detail::Sender::MakeCallback(void (*handler)(H&), bool waiting) {
  static_assert(std::is_base_of_v<H, M>, "the handler takes the call's message class or a base of it");
  return std::make_shared<const ServerRequestCallback>([handler, waiting](ServerRequest& completed) {
    // The indicator goes before the handler runs, whatever the handler does
    // with the reply; a waiting call the handler sends next keeps its own.
    if (waiting) ServerApi::HideWaitIndicator();
    // Any other message class is a programming fault (std::bad_cast).
    handler(dynamic_cast<M&>(completed));
  });
}

template <class M, class H, class Fill>
std::shared_ptr<M> ServerApi::detail::Sender::Send(CallbackSlot& slot, void (*handler)(H&), const CallTraits& traits, Fill&& fill) {
  ServerRequestCallbackPtr callback;
  if (handler != nullptr) {
    callback = slot.GetOrCreate(traits.waiting, [&] { return MakeCallback<M>(handler, traits.waiting); });
  }
  auto message = std::make_shared<M>(callback);
  fill(*message);
  if (traits.wallet != WalletRecord::None) {
    if constexpr (requires(M& m) { m.sentWallet1 = m.sentWallet2 = m.sentWallet3 = m.sentWallet4 = 0; }) {
      // A wallet-check message, or one of its own shape with the four
      // expected-amount fields.
      RecordExpected(*message, traits.wallet);
    } else {
      // Messages of another shape keep their expected amounts in fields of
      // their own, which the builder's fill sets.
      throw std::logic_error("ServerApi: this message keeps no expected wallet amounts");
    }
  }
  NetworkManager::Instance().Enqueue(message, traits.urgent);
  if (traits.waiting) ShowWaitIndicator(*message);
  return message;
}

}  // namespace game

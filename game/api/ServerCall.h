#pragma once
// A server call as one declaration:
//
//   ServerCall<"CancelBuildingWork", BuildingWorkCancelRequest, kWalletCall, Reply<WalletCheck>>::Send(
//       [&](auto& m) { m.buildingId = id; });
//
// names the call (its callback slot is its own, even when another call sends
// the same message), its message class, its traits (urgent, waiting, the
// wallet it records), its reply as an ordered list of steps and, where it
// has them, a guard that can refuse the call and a preparation that runs
// before it is sent (functions of no arguments: a Guarded and a Prepared
// call). A reply
// step is a type with a static Run(message); the ones every call group
// shares are here, and a step with logic of its own is a small named
// function wrapped in Apply.
//
// A group's reply handlers are in its ServerApi::detail, declared in its
// header, so that its declarations can name them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/api/ServerApi.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

// A call's name, a text literal used as a template argument.
template <size_t N>
struct CallName {
  char text[N]{};
  constexpr CallName(const char (&name)[N]) {  // NOLINT: converts from a literal by design
    for (size_t i = 0; i < N; ++i) text[i] = name[i];
  }
};

namespace call {

// ---- reply steps ----

// A step of the call's own: a function of the message (or of a base of it).
template <auto Step>
struct Apply {
  template <class M>
  static void Run(M& message) {
    Step(message);
  }
};

// The wallet rules on the message's expected and returned amounts.
template <WalletRule Rule>
struct Wallet {
  static void Run(WalletCheckRequest& message) { ServerApi::ApplyWallet(Rule, message); }
};
using WalletSet = Wallet<WalletRule::Set>;
using WalletSetKeepThird = Wallet<WalletRule::SetKeepThird>;
using WalletCheck = Wallet<WalletRule::Check>;
using WalletCheckKeepThird = Wallet<WalletRule::CheckKeepThird>;
using WalletCheckSilent = Wallet<WalletRule::CheckSilent>;

// A message that keeps only the expected premium: its member holding the
// expected amount and the one holding the returned text.
template <auto Expected, auto Returned>
struct PremiumCheck {
  template <class M>
  static void Run(M& message) {
    ServerApi::CheckPremium(message.*Expected, message.*Returned, message.command);
  }
};

// Hides the indicator a caller showed; a waiting call's callback hides its
// own already, so the two never go together.
struct WaitEnd {
  static void Run(ServerRequest&) { ServerApi::HideWaitIndicator(); }
};

// The steps the screens gave this call's reply (ServerApi::SetScreenStep).
template <CallName Name>
struct ScreenSteps {
  static void Run(ServerRequest& message) { ServerApi::RunScreenSteps(Name.text, message); }
};

// One line of a call's result table: the box its result shows.
struct ResultBox {
  int32_t result;
  int32_t titleId;  // -1: no title
  int32_t textId;
  MessageBoxStyle style = MessageBoxStyle::OneButton;
};

template <size_t N>
using ResultBoxes = std::array<ResultBox, N>;

// The box of the first line whose result is the one the member holds; none
// for a result the table does not list.
template <const auto& Table, auto Result>
struct MessageBox {
  template <class M>
  static void Run(M& message) {
    const int32_t result = message.*Result;
    for (const ResultBox& line : Table) {
      if (line.result != result) continue;
      PopupManager::Instance().ShowMessageBoxById(line.style, line.titleId, line.textId);
      return;
    }
  }
};

// Analytics and follow-up calls are steps of the call's own; these names
// say which part of the reply they are.
template <auto Track>
using Analytics = Apply<Track>;

template <auto Next>
struct Chain {
  template <class M>
  static void Run(M& message) {
    if constexpr (std::is_invocable_v<decltype(Next), M&>) {
      Next(message);
    } else {
      Next();
    }
  }
};

// The reply: its steps in order. Reply<> reads nothing (an empty reply).
template <class... Steps>
struct Reply {
  static constexpr bool kEndsWait = (std::is_same_v<Steps, WaitEnd> || ...);
  template <class M>
  static void Handle(M& message) {
    (Steps::Run(message), ...);
  }
};

// Fire-and-forget: no callback at all.
struct NoReply {};

template <class R>
constexpr bool EndsWait() {
  if constexpr (requires { R::kEndsWait; }) {
    return R::kEndsWait;
  } else {
    return false;
  }
}

// What a declaration says of itself. Every declaration the program sends
// through lists itself when the program starts, so checks can hold the calls
// that exist against a table of the calls there should be.
struct Listing {
  const char* name;
  int32_t command;
  CallTraits traits;
  bool guarded;
  bool prepared;
  bool replies;  // false for a fire-and-forget call
  CallbackSlot& (*slot)();
};
const std::vector<Listing>& Catalogue();
bool List(const Listing& listing);

}  // namespace call

template <CallName Name, class M, CallTraits Traits, class ReplySteps = call::NoReply, bool (*Guard)() = nullptr,
          void (*Prepare)() = nullptr>
struct ServerCall {
  static_assert(!(Traits.waiting && call::EndsWait<ReplySteps>()),
                "a waiting call's callback hides the indicator itself");

  // Null when the guard refused the call.
  template <class Fill>
  static std::shared_ptr<M> Send(Fill&& fill) {
    (void)listed_;
    if constexpr (Guard != nullptr) {
      if (!Guard()) return nullptr;
    }
    if constexpr (Prepare != nullptr) Prepare();
    if constexpr (std::is_same_v<ReplySteps, call::NoReply>) {
      return ServerApi::detail::Sender::Send<M>(Slot(), static_cast<void (*)(M&)>(nullptr), Traits, std::forward<Fill>(fill));
    } else {
      return ServerApi::detail::Sender::Send<M>(Slot(), &ReplySteps::template Handle<M>, Traits, std::forward<Fill>(fill));
    }
  }
  // A call whose message carries nothing of the caller's.
  static std::shared_ptr<M> Send() {
    return Send([](M&) {});
  }

  static CallbackSlot& Slot() {
    static CallbackSlot slot;
    return slot;
  }

 private:
  static inline const bool listed_ =
      call::List({Name.text, M::kCommand, Traits, Guard != nullptr, Prepare != nullptr,
                  !std::is_same_v<ReplySteps, call::NoReply>, &Slot});
};

}  // namespace game

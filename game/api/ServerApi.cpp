/*
 * Carries the shared steps of sending a game command and settling its reply: callback chains on a
 * message, screens' registered steps, the wait indicator and the wallet comparison. Expected
 * amounts are recorded from the wallet when a message is built; at reply time the returned texts
 * are parsed and both sets go to PlayerWallet, which decides on a correction. Screen steps sit in
 * one process-wide list that calls run by name. Static initializers at the end hook the reset into
 * the client session and give platform code and models their way to send.
 */
#include "game/api/ServerApi.h"

#include <algorithm>
#include <string>

#include "engine/log/Debug.h"
#include "engine/text/NumberText.h"
#include "game/api/ModelRequestSender.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiCommander.h"
#include "game/api/ServerApiLobby.h"
#include "game/api/ServerApiStore.h"
#include "game/api/ServerCall.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/models/PlayerWallet.h"
#include "game/platform/PlatformRequests.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

// Indexed like WalletAmounts, so index 3 is the premium amount that CheckPremium reads.
constexpr const char* kAmountNames[4] = {"resource 1", "resource 2", "resource 3", "premium"};

// One callback slot per builder, in one table so a test can start afresh.

}  // namespace

// ---- the call pattern -------------------------------------------------------

void ServerApi::AddFailureStep(ServerRequest& message, ServerRequestCallback::Function step) {
  // Works on a copy, because a callback object may be shared between messages; the step must reach
  // this message alone.
  auto chain = message.failureCallback ? std::make_shared<ServerRequestCallback>(*message.failureCallback)
                                       : std::make_shared<ServerRequestCallback>();
  chain->Add(std::move(step));
  message.failureCallback = std::move(chain);
}

void ServerApi::AddReplyStep(ServerRequest& message, ServerRequestCallback::Function step) {
  // The message normally holds its call's cached callback, shared with every later message of that
  // call. Copying it first keeps a step given for one send from running on later replies too.
  auto chain = message.callback ? std::make_shared<ServerRequestCallback>(*message.callback)
                                : std::make_shared<ServerRequestCallback>();
  chain->Add(std::move(step));
  message.callback = std::move(chain);
}

namespace {
// One registration, identified by call and owner together. An empty step marks a withdrawn
// registration, which stays in the list and is skipped.
struct ScreenStep {
  std::string call;
  std::string owner;
  ServerRequestCallback::Function step;
};
// Kept for the process, as the screens' registrations are.
std::vector<ScreenStep>& ScreenStepList() {
  // Built on first use, so a registration made during static initialization of another source file
  // finds the list ready.
  static std::vector<ScreenStep> steps;
  return steps;
}
}  // namespace

void ServerApi::SetScreenStep(std::string_view call, std::string_view owner, ServerRequestCallback::Function step) {
  for (ScreenStep& entry : ScreenStepList()) {
    if (entry.call == call && entry.owner == owner) {
      // Replacing in place keeps the entry's position: after A, B and then A again, A still runs
      // before B.
      entry.step = std::move(step);
      return;
    }
  }
  ScreenStepList().push_back({std::string(call), std::string(owner), std::move(step)});
}

// Names are compared whole, so running "Call" leaves the steps of "Call.Moment" alone. A step
// registered for the same call during the run is appended and still runs in this pass.
void ServerApi::RunScreenSteps(std::string_view call, ServerRequest& message) {
  // By index against the live size: a step may register another.
  for (size_t i = 0; i < ScreenStepList().size(); ++i) {
    if (ScreenStepList()[i].call != call) continue;
    // A copy, since the step may register another and reallocate the list, or replace its own
    // entry while it is running.
    const ServerRequestCallback::Function step = ScreenStepList()[i].step;
    if (step) step(message);
  }
}

void ServerApi::detail::ShowWaitIndicator(ServerRequest& message) {
  PopupManager::Instance().ShowWaitIndicator();
  AddFailureStep(message, [](ServerRequest&) { HideWaitIndicator(); });
}

void ServerApi::HideWaitIndicator() { PopupManager::Instance().HideWaitIndicator(); }

ReturnedAmounts ServerApi::Returned(const WalletAmounts& amounts, const std::array<bool, 4>& present) {
  ReturnedAmounts returned;
  for (size_t i = 0; i < amounts.size(); ++i) {
    // An absent amount stays empty rather than 0, so a real 0 from the server remains
    // distinguishable.
    if (present[i]) returned[i] = amounts[i];
  }
  return returned;
}

// ---- the wallet -------------------------------------------------------------

WalletAmounts ServerApi::RecordedAmounts(WalletRecord record) {
  WalletAmounts amounts = AmountsOf(PlayerWallet::GetWallet());
  // With a wallet of 100, 50, 7 and 20, WithoutThird records 100, 50, 0 and 20.
  if (record != WalletRecord::All) amounts[2] = 0;
  return amounts;
}

void ServerApi::RecordWallet(WalletCheckRequest& message, WalletRecord record) { RecordExpected(message, record); }

// The texts pointer must lead to four entries in wallet order. Four missing texts give a result
// with four empty amounts, which differs from no result at all.
std::optional<ReturnedAmounts> ServerApi::ParseReturned(const std::optional<std::string>* texts,
                                                                     int32_t command) {
  ReturnedAmounts returned;
  for (size_t i = 0; i < returned.size(); ++i) {
    if (!texts[i]) continue;
    int32_t value = 0;
    if (!engine::TryParseInt32(*texts[i], value)) {
      engine::Debug::LogWarning("ServerApi: the " + std::string(kAmountNames[i]) + " amount of the reply to command " +
                                std::to_string(command) + " is not a number; the wallet stays as it is");
      // Amounts already read are dropped too: "120" followed by "abc" yields nothing, so no
      // partial correction can follow.
      return std::nullopt;
    }
    returned[i] = value;
  }
  return returned;
}

std::optional<ReturnedAmounts> ServerApi::ParseReturned(const WalletCheckRequest& message) {
  const std::optional<std::string> texts[4] = {message.replyWallet1, message.replyWallet2, message.replyWallet3,
                                               message.replyWallet4};
  return ParseReturned(texts, message.command);
}

WalletAmounts ServerApi::Expected(const WalletCheckRequest& message) {
  return {message.sentWallet1, message.sentWallet2, message.sentWallet3, message.sentWallet4};
}

bool ServerApi::ApplyWallet(WalletRule rule, const WalletAmounts& expected, const ReturnedAmounts& returned) {
  return PlayerWallet::ReconcileCallReply(rule, expected, returned);
}

bool ServerApi::ApplyWallet(WalletRule rule, const WalletCheckRequest& message) {
  const std::optional<ReturnedAmounts> returned = ParseReturned(message);
  // An unreadable reply ends here with false, before the wallet is touched.
  return returned && ApplyWallet(rule, Expected(message), *returned);
}

bool ServerApi::CheckPremium(int32_t expected, const std::optional<std::string>& returned, int32_t command) {
  // Placing the text last lets the shared parser treat it as premium and name it so in its
  // warning.
  const std::optional<std::string> texts[4] = {std::nullopt, std::nullopt, std::nullopt, returned};
  const std::optional<ReturnedAmounts> parsed = ParseReturned(texts, command);
  // The order matters: the parse result and then the premium amount must exist before they are
  // dereferenced. An unreadable text, a missing one and an unchanged premium all return false.
  if (!parsed || !(*parsed)[3] || !PlayerWallet::ReconcilePremium(expected, *(*parsed)[3])) return false;
  DebugLog::Info("ServerApi: premium corrected to the server's " + std::to_string(*(*parsed)[3]) + " (expected " +
                 std::to_string(expected) + ")");
  return true;
}

void ServerApi::ReconcileWallet(WalletCheckRequest& message) { ApplyWallet(WalletRule::Check, message); }

// As a reply handler this does nothing itself, yet still gives the call a callback, which a
// waiting call needs to hide its indicator; a null handler would give none.
void ServerApi::detail::EmptyReply(ServerRequest&) {}

ServerApi::ModelCallState& ServerApi::ModelCalls() {
  static ModelCallState state;
  return state;
}

// After this, each catalogued call creates its callback anew on its next run. Screen steps are not
// cleared.
void ServerApi::ResetToStart() {
  for (const call::Listing& listing : call::Catalogue()) listing.slot().Reset();
  ModelCalls() = {};
  CommanderCalls() = {};
  LobbyCalls() = {};
  StoreCalls() = {};
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::ServerApi, &ServerApi::ResetToStart);

class ApiPlatformRequests final : public PlatformRequests {
 public:
  void ReportAccountLink(bool first, bool second) override { ServerApi::ReportAccountLink(first, second); }
  void RequestBuildingBoost(int32_t buildingId) override { ServerApi::RequestBuildingBoost(buildingId); }
  void RequestFriendGameData(const std::vector<PlayerSummary>* friends) override {
    ServerApi::RequestFriendGameData(friends);
  }
  void RequestStoreBonusStatus() override { ServerApi::RequestStoreBonusStatus(); }
};

PlatformRequests& ThePlatformRequests() {
  // Handed out by reference, so it has to outlive every caller.
  static ApiPlatformRequests sender;
  return sender;
}

// The services' platform side sends through the door this gives.
[[maybe_unused]] const bool kPlatformRequestsGiven = (PlatformRequests::getStep = &ThePlatformRequests, true);
// The models send their requests through the door this gives.
[[maybe_unused]] const bool kModelRequestsGiven = (ModelRequests::getStep = &ServerApi::ModelRequestSender, true);
}  // namespace

}  // namespace game

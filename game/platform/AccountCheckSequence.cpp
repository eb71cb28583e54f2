#include "game/platform/AccountCheckSequence.h"

#include <algorithm>

#include "engine/runtime/Time.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/ServerConfig.h"
#include "game/core/SafeFormat.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/net/ServerCallParams.h"
#include "game/platform/AccountSession.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

struct SequenceState {
  std::unique_ptr<StepSequence> sequence;
  AccountCheckSequence::Completion onComplete;
  std::unique_ptr<AccountConflictStep> lazyStep;
  engine::Ref<MessageBoxPopup> heldPopup;
};

SequenceState& S() { return ClientSession::Held<AccountCheckSequence, SequenceState>(); }

bool IsAccepted(const std::string& result) {
  return result == AccountSession::AcceptedTextA || result == AccountSession::AcceptedTextB;
}

// A popup action that reaches the step only while it lives.
UiEventHandler StepAction(const std::shared_ptr<AccountConflictStep*>& self, void (AccountConflictStep::*action)()) {
  return UiEventHandler([self, action](const UiEvent&) {
    if (*self != nullptr) ((*self)->*action)();
  });
}

}  // namespace

void AccountCheckSequence::Start(Completion onComplete) {
  SequenceState& s = S();
  s.onComplete = std::move(onComplete);
  auto sequence = std::make_unique<StepSequence>();
  sequence->Add(std::make_unique<PlatformLinkStep>());
  sequence->Add(std::make_unique<AccountConflictStep>());
  // The old sequence goes only after the new one stands: a step of it may
  // be what started this check.
  std::unique_ptr<StepSequence> old = std::move(s.sequence);
  s.sequence = std::move(sequence);
  s.sequence->Start(nullptr);
}

void AccountCheckSequence::Update() {
  if (S().sequence) S().sequence->Update();
}

void AccountCheckSequence::Complete(const std::string& result) {
  if (S().onComplete) S().onComplete(result);
}

StepSequence* AccountCheckSequence::Current() { return S().sequence.get(); }

void AccountCheckSequence::ResetToStart() { S() = SequenceState{}; }

// ---- the link step ----

void PlatformLinkStep::Begin() {
  const int32_t linkStatus = AccountSession::Instance().GetLinkStatus();
  needsLink = linkStatus == 0;
  status = linkStatus != 0 ? 1 : 0;
}

int32_t PlatformLinkStep::Poll() {
  if (!needsLink) return status;
  AccountSession& session = AccountSession::Instance();
  // Only while unlinked: a finished link is not sent again, and a refused
  // one only once its pause has passed.
  if (status == 0 && session.IsIdle() && !started && engine::Time::realtimeSinceStartup() >= retryAt) {
    started = true;
    std::shared_ptr<PlatformLinkStep*> self = self_;
    session.BeginLinkPlatform([self](const std::string& result) {
      if (*self != nullptr) (*self)->OnLinkDone(result);
    });
  }
  return status;
}

void PlatformLinkStep::OnLinkDone(const std::string& result) {
  started = false;
  if (IsAccepted(result)) {
    status = 1;
    return;
  }
  if (AccountSession::Instance().LinkRefusedFinally()) {
    // Asking again cannot change it: the step ends without a link.
    DebugLog::Warning("account check: the platform link was refused for good (" + result + ")");
    status = 1;
    return;
  }
  // A server that refuses every link is not asked on every idle frame: the
  // pause doubles from the batch interval up to a few minutes.
  retryDelay = retryDelay <= 0.0 ? std::max(static_cast<double>(ServerConfig::batchInterval()), kFirstRetrySeconds)
                                 : std::min(retryDelay * 2.0, kMaxRetrySeconds);
  retryAt = engine::Time::realtimeSinceStartup() + retryDelay;
  DebugLog::Log("account check: the platform link was refused (" + result + "); asked again in " +
                std::to_string(static_cast<int64_t>(retryDelay * 1000.0)) + " ms");
}

// ---- the conflict step ----

AccountConflictStep& AccountConflictStep::Instance() {
  if (!S().lazyStep) S().lazyStep = std::make_unique<AccountConflictStep>();
  return *S().lazyStep;
}

engine::Ref<MessageBoxPopup>& AccountConflictStep::HeldPopup() { return S().heldPopup; }

void AccountConflictStep::Begin() { AccountSession::Instance().SetOtherAccountValue(""); }

int32_t AccountConflictStep::Poll() {
  if (shown) return status;
  // Another message box up: this message waits for it.
  if (MessageBoxPopup* box = PopupManager::Instance().GetMessageBox(); box != nullptr && box->IsOpen() &&
                                                                      box->IsShown()) {
    return status;
  }
  if (SceneSwitcher::Instance().GetCurrentScene() != 2) return status;
  AccountSession& session = AccountSession::Instance();
  const int32_t conflict = session.GetConflictStatus();
  if (conflict > 1) {
    ShowConflict(conflict);
  } else if (lookupSent) {
    if (!session.GetOtherAccountValue().empty()) ShowConflict(conflict);
  } else {
    lookupSent = true;
    session.SetOtherAccountValue("");
    session.RequestLinkedAccountInfo();
  }
  return status;
}

void AccountConflictStep::ShowConflict(int32_t conflictStatus) {
  const LocalizedStringTable& texts = LocalizedStringTable::Instance();
  const AccountSession& session = AccountSession::Instance();
  std::string text;
  if (conflictStatus == 0 || conflictStatus == 1) {
    text = SafeFormat::Format2(texts.GetText(kBoundElsewhereTextId), session.GetOtherNickname(),
                               session.GetOtherAccountValue());
  } else if (conflictStatus == 2) {
    text = texts.GetText(kLinkedElsewhereTextId);
  } else {
    AccountCheckSequence::Complete(AccountSession::AcceptedTextA);
  }
  if (text.empty()) {
    // Nothing to report: the step stays unfinished until the next check.
    shown = true;
    return;
  }
  engine::Ref<MessageBoxPopup>& held = HeldPopup();
  if (held && held->IsOpen()) held->Close(false);
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, std::nullopt, text,
                                          StepAction(self_, &AccountConflictStep::ConfirmSwitch),
                                          StepAction(self_, &AccountConflictStep::KeepAccount));
  held = engine::Ref<MessageBoxPopup>(PopupManager::Instance().GetMessageBox());
  shown = true;
}

void AccountConflictStep::ConfirmSwitch() {
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, std::nullopt,
                                          LocalizedStringTable::Instance().GetText(kConfirmSwitchTextId),
                                          StepAction(self_, &AccountConflictStep::SwitchAccount),
                                          StepAction(self_, &AccountConflictStep::KeepAccount));
}

void AccountConflictStep::SwitchAccount() {
  // The web service's session belongs to the account being left. (It joins
  // with the account web service; this client keeps none yet.)
  std::shared_ptr<AccountConflictStep*> self = self_;
  AccountSession::Instance().BeginSwitchAccount([self](const std::string& result) {
    if (*self != nullptr) (*self)->OnSwitchDone(result);
  });
  HeldPopup().Reset();
}

void AccountConflictStep::KeepAccount() {
  status = 1;
  HeldPopup().Reset();
  AccountCheckSequence::Complete(AccountSession::AcceptedTextA);
}

void AccountConflictStep::OnSwitchDone(const std::string& result) {
  if (!IsAccepted(result)) return;
  status = 1;
  ServerCallParams::RestartFromBoot();
}

}  // namespace game

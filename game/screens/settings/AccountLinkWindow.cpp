/*
 * Builds the account link window and drives it as a page machine whose enter callbacks show and
 * hide the panels. Show binds the buttons and creates the pages, and Refresh then picks the first
 * page from the session's link state, so Show has to run before Refresh. A click either changes
 * the page directly or starts an operation of the account session. Its result text comes back
 * through a callback to one of the On... methods, which turns it into the next page or an error.
 * The page machine, the error text and the code deadline are the state these steps share.
 */
#include "game/screens/settings/AccountLinkWindow.h"

#include <cmath>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "game/core/LocalizedStringTable.h"
#include "game/platform/AccountSession.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7392;
// The first scene, where an accepted code starts the client over.
constexpr int32_t kFirstScene = 0;
// The link states of the session at an opening.
constexpr int32_t kNoPlatformAccount = 0;
// Refresh answers this state with the error page, for example when G:42 is signed in while the
// game account is linked to G:7.
constexpr int32_t kOtherPlatformAccount = 1;
constexpr int32_t kLinkedPlatformAccount = 2;
// The link check after a platform sign-in.
constexpr int32_t kCanLink = 0;
constexpr int32_t kAlreadyLinked = 1;

// Two texts count as success for all four operations; anything else is a failure, and the text
// itself is shown to the player behind a prefix.
bool Accepted(const std::string& result) {
  return result == AccountSession::AcceptedTextA || result == AccountSession::AcceptedTextB;
}

// Skips an element the prefab left empty, so callers can pass each reference untested.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

}  // namespace

AccountLinkWindow::AccountLinkWindow() = default;

// Bind stores each new element in a field of the window, which is how the later methods reach it.
// Into and Out must stay paired, since they decide which element the following ones hang under.
engine::GameObject* AccountLinkWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("AccountLink", parent);
  auto* w = b.Window<AccountLinkWindow>();
  b.Modal(w->screen.Get());
  auto frame = b.Element<Element2D>("Frame", {0, 0}).Bind(w->framePanel);
  b.Into(frame);
  b.Image("Backdrop", {0, 0}, {760, 520});
  b.Label("Info1", {0, 220}, {600, 30}).Bind(w->infoLabels[0]);
  // The close button that follows hangs beside the frame, so hiding the frame does not hide it
  // with it. Centred at 346 and 56 wide, it ends at 374, 6 short of the backdrop's edge at 380.
  b.Out();
  // Inside the frame's corner.
  b.Button("Close", {346, 226}, {56, 56}).Text("X").Bind(w->closeButton);
  auto page2 = b.Element<Element2D>("NoPlatform", {0, 0}).Bind(w->page2Panel);
  b.Into(page2);
  b.Label("Info2", {0, 120}, {600, 60}).Bind(w->infoLabels[1]);
  b.Button("Platform", {0, 0}, {280, 64}).TextKey("account_link_platform").Bind(w->platformButton);
  b.Out();
  auto page3 = b.Element<Element2D>("Linked", {0, 0}).Bind(w->page3Panel);
  b.Into(page3);
  b.Label("Info3", {0, 120}, {600, 60}).Bind(w->infoLabels[2]);
  b.Button("RequestCode", {-160, -40}, {260, 64}).TextKey("account_link_request").Bind(w->requestCodeButton);
  b.Button("EnterCode", {160, -40}, {260, 64}).TextKey("account_link_enter").Bind(w->enterCodeButton);
  b.Out();
  // This panel and the code entry bring their own backdrops, because ShowPage hides the frame on
  // their pages.
  auto code = b.Element<Element2D>("Code", {0, 0}).Bind(w->codePanel);
  b.Into(code);
  b.Image("Backdrop", {0, 0}, {760, 520});
  b.Label("Info4", {0, 160}, {600, 30}).Bind(w->infoLabels[3]);
  b.Label("CodeText", {0, 80}, {400, 60}, 20).Bind(w->codeLabel);
  b.Label("Info5", {0, 0}, {600, 30}).Bind(w->infoLabels[4]);
  b.Label("Countdown", {0, -50}, {200, 40}).Bind(w->countdownLabel);
  b.Button("Back", {0, -180}, {200, 56}).TextKey("account_link_back").Bind(w->backButton);
  b.Out();
  auto entry = b.Element<Element2D>("CodeEntry", {0, 0}).Bind(w->codeEntryPanel);
  b.Into(entry);
  b.Image("Backdrop", {0, 0}, {760, 520});
  b.Label("Info6", {0, 160}, {600, 30}).Bind(w->infoLabels[5]);
  b.TextField("CodeField", {0, 60}, {400, 60}).Bind(w->codeField);
  b.Button("Submit", {0, -60}, {240, 60}).TextKey("account_link_submit").Bind(w->submitCodeButton);
  b.Label("Info7", {0, -120}, {600, 30}).Bind(w->infoLabels[6]);
  // Each code panel has a back button and a field of its own, but Show binds both to the same
  // handler.
  b.Button("Back", {0, -180}, {200, 56}).TextKey("account_link_back").Bind(w->backButton2);
  b.Button("Close", {360, 240}, {56, 56}).Text("X").Bind(w->closeButton2);
  b.Out();
  auto error = b.Element<Element2D>("Error", {0, 0}).Bind(w->errorPanel);
  b.Into(error);
  b.Label("ErrorText", {0, 40}, {640, 120}).Bind(w->errorLabel);
  b.Out();
  return b.root();
}

// The window row and the prefab builder are registered under the same path, which is what joins
// them; a change to one alone would leave the row without its builder.
void AccountLinkWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<AccountLinkWindow>(kWindowRow, std::string(kPrefabPath),
                                                      WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &AccountLinkWindow::BuildPrefab);
}

void AccountLinkWindow::Show() {
  Screen2DHandler::Show();
  const bool setB = AccountSession::Instance().GetLinkFlag() == AccountSession::AcceptedTextB;
  // Both sets hold seven ids in the order of infoLabels, so one index serves the labels and the
  // texts.
  const auto& ids = setB ? kTextSetB : kTextSetA;
  for (size_t i = 0; i < infoLabels.size(); ++i) {
    if (infoLabels[i]) infoLabels[i]->SetText(LocalizedStringTable::Instance().GetText(ids[i]));
  }
  BindClick(closeButton, this, &AccountLinkWindow::OnCloseClicked);
  BindClick(requestCodeButton, this, &AccountLinkWindow::OnRequestCodeClicked);
  BindClick(enterCodeButton, this, &AccountLinkWindow::OnEnterCodeClicked);
  BindClick(backButton, this, &AccountLinkWindow::OnBackClicked);
  BindClick(backButton2, this, &AccountLinkWindow::OnBackClicked);
  BindClick(submitCodeButton, this, &AccountLinkWindow::OnSubmitCodeClicked);
  BindClick(platformButton, this, &AccountLinkWindow::OnPlatformClicked);
  BindClick(closeButton2, this, &AccountLinkWindow::OnCloseClicked);
  // Shown again after a close, the pages stand already.
  if (pages.GetState(kRestPage) == nullptr) {
    // The pages are created only once because the window is kept: another pass would add a second
    // set of callbacks. Each callback captures its page number by value, as the loop variable is
    // gone when it runs.
    for (int32_t page = kRestPage; page <= kErrorPage; ++page) {
      pages.CreateState(page);
      pages.GetState(page)->AddEnterCallback(StateEnterCallback([this, page] { ShowPage(page); }));
    }
    // The code page is the only one with work in each frame; the others change on clicks and
    // results alone.
    pages.GetState(kCodePage)->AddUpdateCallback(StateUpdateCallback([this] { StepCodePage(); }));
  }
  // Entering the resting page shows the empty frame and hides the five content panels until
  // Refresh chooses one.
  pages.ChangeState(kRestPage);
}

void AccountLinkWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

void AccountLinkWindow::Refresh() {
  // The list holds pointers, so the references are not copied just to be looped over.
  for (const auto* panel : {&page2Panel, &page3Panel, &errorPanel, &codePanel, &codeEntryPanel}) SetShown(*panel, false);
  switch (AccountSession::Instance().GetPlatformLinkState()) {
    case kNoPlatformAccount: pages.ChangeState(kNoPlatformPage); break;
    // Goes through ShowError, not straight to the page, since the error page needs its text
    // beforehand.
    case kOtherPlatformAccount: ShowError(std::string(kOtherAccountText)); break;
    case kLinkedPlatformAccount:
    // A state not listed here is treated like a linked account.
    default: pages.ChangeState(kLinkedPage); break;
  }
}

int32_t AccountLinkWindow::CurrentPage() const {
  const auto* state = pages.CurrentState();
  // 0 means that no page has been entered yet; the real pages start at 1.
  return state != nullptr ? state->Key : 0;
}

void AccountLinkWindow::Update() {
  // The page machine steps only while the window is up.
  if (IsOpen()) pages.Update();
}

void AccountLinkWindow::Close(bool flag) {
  // Leaving for the resting page also ends a running countdown, as only the code page steps one.
  pages.ChangeState(kRestPage);
  Screen2DHandler::Close(flag);
}

// Runs when a page is entered and sets every panel from the page number, so the page left behind
// needs no cleanup of its own. Pages 2 to 6 show one content panel each, page 1 shows none.
void AccountLinkWindow::ShowPage(int32_t page) {
  SetShown(page2Panel, page == kNoPlatformPage);
  SetShown(page3Panel, page == kLinkedPage);
  SetShown(codePanel, page == kCodePage);
  SetShown(codeEntryPanel, page == kCodeEntryPage);
  SetShown(errorPanel, page == kErrorPage);
  SetShown(framePanel, page != kCodePage && page != kCodeEntryPage);
  if (page == kCodePage) {
    // The deadline is a point in real time: a page entered at 100 s gets 160. Each entry starts a
    // full 60 s again.
    codeDeadline = engine::Time::realtimeSinceStartup() + kCodeSeconds;
    // The code is read from the session, so it must be stored there before the result callback
    // changes the page.
    if (codeLabel) codeLabel->SetText(AccountSession::Instance().GetTransferCode());
  } else if (page == kCodeEntryPage) {
    // A code typed on an earlier visit is not offered again.
    if (codeField) codeField->SetText("");
  } else if (page == kErrorPage) {
    if (errorLabel) errorLabel->SetText(errorText);
  }
}

// Works out the remaining time anew from the deadline each frame, so rounding does not add up over
// the minute.
void AccountLinkWindow::StepCodePage() {
  float left = codeDeadline - engine::Time::realtimeSinceStartup();
  if (left < 0.0f) return;
  // The current frame is taken off as well. With frames of 0.25 s, the first step has 59.75 - 0.25
  // = 59.5 left and shows 60; at 59.75 s exactly 0 is left, which shows 0 and stays on the page.
  left -= engine::Time::deltaTime();
  // Rounding up keeps 1 on the label until the last second is used up. In the final step -0.25
  // rounds up to zero, and the conversion to an integer prints it as 0 without a sign.
  if (countdownLabel) countdownLabel->SetText(std::to_string(engine::SaturateToInt32(std::ceil(left))));
  if (left < 0.0f) pages.ChangeState(kLinkedPage);
}

// The text is stored before the page changes, because entering the error page copies errorText to
// the label; the other order would show the previous error.
void AccountLinkWindow::ShowError(std::string text) {
  errorText = std::move(text);
  pages.ChangeState(kErrorPage);
}

void AccountLinkWindow::OnCloseClicked(const UiEvent&) { Close(); }

void AccountLinkWindow::OnEnterCodeClicked(const UiEvent&) { pages.ChangeState(kCodeEntryPage); }

// Back leads to page 3 from whichever page it is pressed on; it does not remember the one before.
void AccountLinkWindow::OnBackClicked(const UiEvent&) { pages.ChangeState(kLinkedPage); }

// The result may arrive after the window is gone, so the callback holds a Ref and does nothing
// when that yields null. The other operations below follow the same pattern.
void AccountLinkWindow::OnRequestCodeClicked(const UiEvent&) {
  AccountSession::Instance().BeginGetTransferCode([self = engine::Ref<AccountLinkWindow>(this)](const std::string& result) {
        if (AccountLinkWindow* w = self.Get()) w->OnCodeIssued(result);
      });
}

void AccountLinkWindow::OnCodeIssued(const std::string& result) {
  if (Accepted(result)) {
    pages.ChangeState(kCodePage);
  } else {
    ShowError(std::string(kCodeIssuePrefix) + result);
  }
}

void AccountLinkWindow::OnSubmitCodeClicked(const UiEvent&) {
  // The text is passed on as typed, even when empty; whether it is valid is decided by the result
  // that comes back.
  const std::string code = codeField ? codeField->GetText() : std::string();
  AccountSession::Instance().BeginRedeemTransferCode(code, [self = engine::Ref<AccountLinkWindow>(this)](const std::string& result) {
        if (AccountLinkWindow* w = self.Get()) w->OnCodeRedeemed(result);
      });
}

void AccountLinkWindow::OnCodeRedeemed(const std::string& result) {
  // A refusal ends here, so the scene is only touched once the code has been accepted.
  if (!Accepted(result)) {
    ShowError(std::string(kCodeRedeemPrefix) + result);
    return;
  }
  // The account changed under the whole client: it starts over.
  SceneSwitcher::Instance().SetCurrentScene(kFirstScene);
  // The switcher already counts scene 0 as current at this point; the load itself is skipped if
  // that scene has no name.
  if (auto name = SceneSwitcher::GetSceneName(kFirstScene)) engine::SceneManager::LoadScene(*name);
}

// The first of up to two operations: the sign-in, and then the link if the signed-in account is
// free. The page stays as it is until a result changes it.
void AccountLinkWindow::OnPlatformClicked(const UiEvent&) {
  AccountSession::Instance().BeginPlatformSignIn([self = engine::Ref<AccountLinkWindow>(this)](const std::string& result) {
        if (AccountLinkWindow* w = self.Get()) w->OnPlatformSignedIn(result);
      });
}

// The link status is asked for only after an accepted sign-in, because it depends on which
// platform account that brought.
void AccountLinkWindow::OnPlatformSignedIn(const std::string& result) {
  if (!Accepted(result)) {
    ShowError(std::string(kSignInPrefix) + result);
    return;
  }
  AccountSession& session = AccountSession::Instance();
  // These values are not those Refresh reads: 0 means here that the account can be linked, while
  // there it means that there is no platform account.
  switch (session.GetLinkStatus()) {
    case kAlreadyLinked: pages.ChangeState(kLinkedPage); break;
    case kCanLink:
      session.BeginLinkPlatform([self = engine::Ref<AccountLinkWindow>(this)](const std::string& linked) {
        if (AccountLinkWindow* w = self.Get()) w->OnPlatformLinked(linked);
      });
      break;
    // Any other status is refused with a fixed text, as there is no result text to show for it.
    default: ShowError(std::string(kCannotLinkText)); break;
  }
}

// Ends the chain that the platform button started. A refused link gives an error such as the
// prefix "No link: " followed by the service's own text.
void AccountLinkWindow::OnPlatformLinked(const std::string& result) {
  if (Accepted(result)) {
    pages.ChangeState(kLinkedPage);
  } else {
    ShowError(std::string(kLinkPrefix) + result);
  }
}

}  // namespace game

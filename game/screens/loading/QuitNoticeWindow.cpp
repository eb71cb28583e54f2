/*
 * Asks the player for privacy consent and passes the answer to whoever opened the notice.
 * Registration hands the boot sequence a step that creates the window, stores the two callbacks
 * and opens it. Accepting closes the notice and continues; declining goes through a message box
 * whose first button quits and whose second returns to the notice. The confirmationOpen flag links
 * the decline handlers, so that one box at a time is asked for.
 */
#include "game/screens/loading/QuitNoticeWindow.h"

#include <string>
#include <utility>

#include "engine/assets/Prefabs.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/object/GameObject.h"
#include "engine/platform/InAppBrowser.h"
#include "game/flow/BootSequence.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/LocalizedStringTable.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 132;

// A missing button, or one without a label beneath it, is passed over and keeps what it shows.
void SetButtonText(Button2D* button, int32_t textId) {
  if (button == nullptr) return;
  if (auto* label = button->gameObject()->GetComponentInChildren<Label2D>()) label->SetTextById(textId);
}

}  // namespace

// Bind fills the window's button fields, which Show later attaches the handlers to; a button left
// unbound here would have no field to be clicked through.
engine::GameObject* QuitNoticeWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("QuitNotice", parent);
  auto* w = b.Window<QuitNoticeWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {640, 460});
  b.Button("Accept", {120, -150}, {200, 64}).Text("Accept").Bind(w->acceptButton);
  b.Button("Decline", {-120, -150}, {200, 64}).Text("Decline").Bind(w->declineButton);
  b.Button("Terms", {-120, -40}, {200, 50}).Text("Terms").Bind(w->firstLinkButton);
  b.Button("Privacy", {120, -40}, {200, 50}).Text("Privacy").Bind(w->secondLinkButton);
  return b.root();
}

void QuitNoticeWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<QuitNoticeWindow>(kWindowRow, std::string(kPrefabPath),
                                                     WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &QuitNoticeWindow::BuildPrefab);
  // The window is kept for the process, so each opening overwrites both callbacks of the one
  // before, even with empty ones. They are stored before Open, ready for the first click. If the
  // window can't be created, neither callback runs.
  BootSequence::screenSteps.openTerms = [](std::function<void()> accepted, std::function<void()> declined) {
    QuitNoticeWindow* terms = WindowManager::Instance().GetOrCreate<QuitNoticeWindow>();
    if (terms == nullptr) return;
    terms->continuation = std::move(accepted);
    terms->declined = std::move(declined);
    terms->Open();
  };
}

void QuitNoticeWindow::Show() {
  Screen2DHandler::Show();
  BindClick(acceptButton, this, &QuitNoticeWindow::OnAcceptClicked);
  BindClick(declineButton, this, &QuitNoticeWindow::OnDeclineClicked);
  BindClick(firstLinkButton, this, &QuitNoticeWindow::OnFirstLinkClicked);
  BindClick(secondLinkButton, this, &QuitNoticeWindow::OnSecondLinkClicked);
}

// The continuation runs last: by then the notice is closed and the consent is stored, so the steps
// it starts can already read the key. An empty continuation is skipped, as calling an empty
// std::function throws.
void QuitNoticeWindow::OnAcceptClicked(const UiEvent&) {
  AnalyticsBridge::GrantPrivacyConsent();
  Close();
  engine::PlayerPrefs::SetInt(kConsentKey, 1);
  if (continuation) continuation();
}

// A second click while the question is up returns at once instead of asking again.
void QuitNoticeWindow::OnDeclineClicked(const UiEvent&) {
  if (confirmationOpen) return;
  confirmationOpen = true;
  PopupManager& popups = PopupManager::Instance();
  popups.ShowMessageBox(MessageBoxStyle::TwoButtons, std::string(),
                        LocalizedStringTable::Instance().GetText(kConfirmTextId),
                        UiEventHandler::Bind(this, &QuitNoticeWindow::OnQuitConfirmed),
                        UiEventHandler::Bind(this, &QuitNoticeWindow::OnQuitCancelled));
  // The box is shared, so its captions are set after it is shown. The order follows the handlers
  // above: the first button confirms the quit, the second cancels.
  if (MessageBoxPopup* box = popups.GetMessageBox()) {
    SetButtonText(box->firstButton.Get(), kQuitLabelId);
    SetButtonText(box->secondButton.Get(), kStayLabelId);
  }
}

// The opener's decline action runs while the application is still up, ahead of the quit request.
void QuitNoticeWindow::OnQuitConfirmed(const UiEvent&) {
  if (declined) declined();
  engine::Application::Quit();
  Close();
}

// The notice itself stays open; clearing the flag lets Decline ask again.
void QuitNoticeWindow::OnQuitCancelled(const UiEvent&) { confirmationOpen = false; }

void QuitNoticeWindow::OnFirstLinkClicked(const UiEvent&) { engine::InAppBrowser::Open(std::string(kFirstLink)); }

void QuitNoticeWindow::OnSecondLinkClicked(const UiEvent&) { engine::InAppBrowser::Open(std::string(kSecondLink)); }

}  // namespace game

/*
 * Runs a help window with a panel of buttons and an inquiry panel for writing to support. The
 * buttons lead to addresses looked up in ServerConfig or to ExternalLinksWindow, and the inquiry
 * text goes out through ServerApi::SendFeedback. Opening hides the inquiry panel, and both Back
 * and Send return to the buttons. The first link also depends on a PlayerPrefs key, which its
 * first click writes and later clicks find.
 */
#include "game/screens/settings/LinkConsentWindow.h"

#include <algorithm>
#include <string>

#include "engine/text/Utf16.h"
#include "engine/assets/Prefabs.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "game/api/ServerApiAccount.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/core/ServerConfig.h"
#include "game/screens/settings/ExternalLinksWindow.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7764;
constexpr int32_t kInquiryMaxLength = 300;

// Attaches a click handler and skips a button that was not bound, so Show needs no check for each
// button.
void Wire(const engine::Ref<Button2D>& button, LinkConsentWindow* window,
          void (LinkConsentWindow::*handler)(const UiEvent&)) {
  if (button) button->AddListener(UiEventKind::Click, UiEventHandler::Bind(window, handler));
}

void SetShown(const engine::Ref<Element2D>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

}  // namespace

engine::GameObject* LinkConsentWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("LinkConsent", parent);
  auto* w = b.Window<LinkConsentWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {700, 560});
  b.Button("Close", {320, 250}, {48, 48}).Text("X").Bind(w->closeButton);
  b.Image("InquiryButtons", {0, 0}, {600, 420}).Bind(w->inquiryButtonPanel);
  b.Into(w->inquiryButtonPanel.Get());
  b.Button("Terms", {0, 150}, {360, 64}).Text("Terms").Bind(w->firstLinkButton);
  b.Button("MoreHelp", {0, 70}, {360, 64}).Text("More help").Bind(w->secondWindowButton);
  b.Button("Privacy", {0, -10}, {360, 64}).Text("Privacy").Bind(w->secondLinkButton);
  b.Button("Rules", {0, -90}, {360, 64}).Text("Rules").Bind(w->thirdLinkButton);
  b.Out();
  b.Image("Inquiry", {0, 0}, {600, 420}).Bind(w->inquiryPanel);
  b.Into(w->inquiryPanel.Get());
  b.TextField("Text", {0, 60}, {520, 220}).Bind(w->inquiryField);
  // RemainingCharacters reads the limit from the field, so the counter follows this value without
  // a second constant.
  w->inquiryField->maxLength = kInquiryMaxLength;
  b.Label("Remaining", {0, -80}, {320, 36}).Bind(w->remainingLabel);
  b.Button("Back", {-140, -160}, {200, 64}).Text("Back").Bind(w->inquiryBackButton);
  b.Button("Send", {140, -160}, {200, 64}).Text("Send").Bind(w->sendInquiryButton);
  b.Out();
  b.Button("Done", {0, -250}, {200, 56}).Text("OK").Bind(w->closeButton2);
  return b.root();
}

void LinkConsentWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<LinkConsentWindow>(kWindowRow, std::string(kPrefabPath),
                                                      WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &LinkConsentWindow::BuildPrefab);
}

void LinkConsentWindow::Show() {
  Screen2DHandler::Show();
  Wire(closeButton, this, &LinkConsentWindow::OnClose);
  // Both close buttons share one handler, so the corner cross and the OK button behave alike.
  Wire(closeButton2, this, &LinkConsentWindow::OnClose);
  Wire(firstLinkButton, this, &LinkConsentWindow::OnFirstLink);
  Wire(secondWindowButton, this, &LinkConsentWindow::OnSecondWindow);
  Wire(secondLinkButton, this, &LinkConsentWindow::OnLink2);
  Wire(thirdLinkButton, this, &LinkConsentWindow::OnLink3);
  Wire(inquiryBackButton, this, &LinkConsentWindow::OnInquiry);
  Wire(sendInquiryButton, this, &LinkConsentWindow::OnSendInquiry);
}

void LinkConsentWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

void LinkConsentWindow::Refresh() { SetShown(inquiryPanel, false); }

// Does nothing unless the inquiry panel is visible and both the label and the text field are
// bound, which spares the text lookup and formatting while the counter is out of sight.
void LinkConsentWindow::UpdateRemaining() {
  if (!inquiryPanel || !inquiryPanel->IsVisible() || !remainingLabel || !inquiryField) return;
  remainingLabel->SetText(
      SafeFormat::Format(LocalizedStringTable::Instance().GetText(kRemainingText), RemainingCharacters()));
}

// Counts UTF-16 units, not bytes or visible characters: an emoji outside the basic plane takes
// two, so one emoji leaves 298 of 300. The length is made signed before the subtraction, so a text
// of 305 units gives -5, which is raised to 0, instead of wrapping to a huge number.
int64_t LinkConsentWindow::RemainingCharacters() const {
  if (!inquiryField) return 0;
  const auto used = static_cast<int64_t>(engine::Utf16Length(inquiryField->GetText()));
  return std::max<int64_t>(int64_t{inquiryField->maxLength} - used, 0);
}

// Only the presence of the key counts, not its value. On the first click the key is missing, so it
// is written and the window closes and opens again; the next click finds the key, closes the
// window and opens the link.
void LinkConsentWindow::OnFirstLink(const UiEvent&) {
  Close();
  if (engine::PlayerPrefs::HasKey(kConsentKey)) {
    engine::Application::OpenURL(ServerConfig::GetLink(kFirstLink));
    return;
  }
  engine::PlayerPrefs::SetString(kConsentKey, kConsentValue);
  // The consent step is this help window itself, shown again.
  Open();
}

void LinkConsentWindow::OnSecondWindow(const UiEvent&) {
  Close();
  // GetOrCreate lets the links window be made on first use. If it yields null, this window has
  // still closed and nothing replaces it.
  if (auto* links = WindowManager::Instance().GetOrCreate<ExternalLinksWindow>()) links->Open();
}

// Needs no consent key and leaves this window open, unlike the first link.
void LinkConsentWindow::OnLink2(const UiEvent&) { engine::Application::OpenURL(ServerConfig::GetLink(kSecondLink)); }

void LinkConsentWindow::OnLink3(const UiEvent&) { engine::Application::OpenURL(ServerConfig::GetLink(kThirdLink)); }

// Wired to the Back button: it leaves the inquiry panel and returns to the buttons, sending
// nothing.
void LinkConsentWindow::OnInquiry(const UiEvent&) {
  SetShown(inquiryButtonPanel, true);
  SetShown(inquiryPanel, false);
}

// An empty text, or a field that is not bound, sends nothing and shows no notice, but the window
// still returns to the buttons.
void LinkConsentWindow::OnSendInquiry(const UiEvent&) {
  const std::string text = inquiryField ? inquiryField->GetText() : std::string();
  if (!text.empty()) {
    ServerApi::SendFeedback(text);
    const LocalizedStringTable& strings = LocalizedStringTable::Instance();
    PopupManager::Instance().ShowMessageBoxOfType(MessageBoxStyle::Notice, strings.GetText(kInquirySentTitle),
                                                  strings.GetText(kInquirySentText));
  }
  SetShown(inquiryButtonPanel, true);
  SetShown(inquiryPanel, false);
}

}  // namespace game

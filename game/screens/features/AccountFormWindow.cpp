/*
 * Runs the account form: sign-in, sign-up with a region list, and the consent step for linking an
 * outside account. Four panels lie on top of each other and the handlers switch between them by
 * visibility, which is also what the back button reads to decide where to go. Opening wires the
 * listeners and returns to the main panel. Input is checked locally first, and only then handed to
 * the AccountWebClient found in the scene. The Show methods take the other direction, from a reply
 * to a message box or to the consent panel.
 */
#include "game/screens/features/AccountFormWindow.h"

#include <charconv>
#include <chrono>
#include <optional>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/base/SoundPlayer.h"
#include "game/core/LocalizedStringTable.h"
#include "game/models/SceneRefs.h"
#include "game/platform/AccountWebClient.h"
#include "game/screens/shared/FrameGuard.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 2350;
// Shared by the list's cells, its view width and the cell prefab's hit area, so that a row is
// tappable over its whole size.
constexpr engine::Vector2 kRowSize{300.0f, 44.0f};

std::string Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// An element that is not bound is skipped, so callers can switch panels without checking each one.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}
// An unbound panel counts as hidden, which lets OnBack go on to its next case.
bool Visible(const engine::Ref<Element2D>& element) { return element && element->IsVisible(); }

// What a field shows (a typed text, or its initial caption).
std::string Shown(const engine::Ref<TextField2D>& field) {
  // Reads through the label base. A date field nobody typed in therefore yields its caption, which
  // Whole later rejects as no number.
  return field ? static_cast<const Label2D&>(*field).GetText() : std::string();
}

// The enabled state and the disabled look are set separately on the button, so both are changed
// here together.
void SwitchEnabled(const engine::Ref<Button2D>& button, bool enabled) {
  if (!button) return;
  if (enabled) {
    button->Enable();
  } else {
    button->Disable();
  }
  button->SetDisabledLook(!enabled);
}

// A whole number, or none for a text that is not one.
std::optional<int32_t> Whole(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The parse must use up the whole text: "12a" reads 12 but stops early and gives none. Leading
  // blanks, a plus sign and values beyond 32 bits give none too, while "07" gives 7.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Looked up in the scene at each use and not kept, so every caller has to handle null.
AccountWebClient* Client() { return engine::GameObject::FindObjectOfType<AccountWebClient>(); }

}  // namespace

// ---- checks ----

bool AccountFormWindow::IsEmail(std::string_view text) {
  const size_t at = text.find('@');
  // Exactly one @ is allowed and something must stand before it: "ana.example.org" and
  // "@example.org" both fail here.
  if (at == std::string_view::npos || at == 0 || text.find('@', at + 1) != std::string_view::npos) return false;
  const std::string_view domain = text.substr(at + 1);
  const size_t dot = domain.find('.');
  // The domain needs a dot that is neither its first nor its last character. The test for a
  // missing dot comes first, so back() is not reached with an empty domain.
  if (dot == std::string_view::npos || dot == 0 || domain.back() == '.') return false;
  for (char c : text) {
    // Blanks, control characters and DEL are refused anywhere in the address, before or after the
    // @.
    if (c <= ' ' || c == 0x7f) return false;
  }
  return true;
}

int32_t AccountFormWindow::SignUpRefusal(const std::string& name, const std::string& email, const std::string& password,
                                         const std::string& firstName, const std::string& secondName,
                                         const std::string& month, const std::string& day, const std::string& year,
                                         int32_t currentYear) {
  // Returns the text id of the first check that fails, or 0 when all pass, so the order of these
  // lines decides which message the player sees. The current year is a parameter, which keeps the
  // result independent of the clock.
  if (name.empty()) return kNoNameText;
  if (!IsEmail(email)) return kBadEmailText;
  if (password.size() < kMinimumPassword) return kShortPasswordText;
  if (firstName.empty()) return kNoFirstNameText;
  if (secondName.empty()) return kNoSecondNameText;
  const std::optional<int32_t> m = Whole(month);
  const std::optional<int32_t> d = Whole(day);
  const std::optional<int32_t> y = Whole(year);
  // The ranges are tested before the date is built, so no negative number reaches the casts to
  // unsigned below. Parts that did not parse pass through here and are caught after the three
  // ranges.
  if (m && (*m < 1 || *m > 12)) return kBadDateText;
  if (d && (*d < 1 || *d > 31)) return kBadDateText;
  if (y && (*y < 1901 || *y > 2099)) return kBadDateText;
  // The date as typed, year first; a text that is no number fails here.
  if (!m || !d || !y) return kBadDateText;
  const std::chrono::year_month_day date{std::chrono::year{*y}, std::chrono::month{static_cast<unsigned>(*m)},
                                         std::chrono::day{static_cast<unsigned>(*d)}};
  // Catches days that the single ranges let through, such as 30 February or 29 February outside a
  // leap year.
  if (!date.ok()) return kBadDateText;
  // Only the years are subtracted; month and day play no part. In 2026 a birth year of 2013 gives
  // 13 for any date in that year.
  if (currentYear - *y < kMinimumAge) return kTooYoungText;
  return 0;
}

// ---- prefab ----

engine::GameObject* AccountFormWindow::BuildPrefab(engine::Transform* parent) {
  // Into and Out bracket the children of each panel, so hiding a panel hides what was built
  // between them. All four panels start at the same place; Refresh picks the visible one.
  PrefabBuilder b("AccountForm", parent);
  auto* w = b.Window<AccountFormWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {760, 560});
  b.Button("Back", {-350, 250}, {56, 56}).Text("<").Bind(w->backButton);
  b.Image("Main", {0, 0}, {700, 480}).Bind(w->mainPanel);
  b.Into(w->mainPanel.Get());
  b.TextField("LoginEmail", {0, 120}, {400, 44}).Bind(w->loginEmailField);
  b.TextField("LoginPassword", {0, 60}, {400, 44}).Bind(w->loginPasswordField);
  w->loginPasswordField->inputKind = TextField2D::kPasswordInput;
  b.Button("Login", {-110, -10}, {200, 50}).Bind(w->loginButton);
  b.Button("OpenSignUp", {110, -10}, {200, 50}).Bind(w->openSignUpButton);
  b.Out();
  b.Image("SignUp", {0, 0}, {700, 480}).Bind(w->signUpPanel);
  b.Into(w->signUpPanel.Get());
  // The order of this table is the layout: each field sits 46 below the one before, Name at 200,
  // Password at 154, Email at 108 and so on.
  const std::pair<const char*, engine::Ref<TextField2D>*> fields[] = {
      {"Name", &w->nameField},           {"Password", &w->passwordField}, {"Email", &w->emailField},
      {"FirstName", &w->firstNameField}, {"Month", &w->monthField},       {"Day", &w->dayField},
      {"Year", &w->yearField},           {"SecondName", &w->secondNameField}};
  float y = 200.0f;
  for (const auto& [name, field] : fields) {
    b.TextField(name, {-100, y}, {360, 40}).Bind(*field);
    y -= 46.0f;
  }
  w->passwordField->inputKind = TextField2D::kPasswordInput;
  // Placed at 154 to stand beside the password field, the second in the table above; reordering
  // the table would separate them.
  b.Button("Eye", {110, 154}, {40, 40}).Bind(w->passwordEyeButton);
  b.Button("Region", {220, 200}, {200, 40}).Bind(w->regionSelectorButton);
  b.Toggle("Consent", {200, 100}, {260, 40}).Bind(w->signUpConsentToggle);
  b.Toggle("Newsletter", {200, 50}, {260, 40}).Bind(w->signUpNewsletterToggle);
  b.Button("Submit", {200, -200}, {200, 50}).Bind(w->submitButton);
  b.Out();
  b.Image("LinkConsent", {0, 0}, {700, 480}).Bind(w->linkConsentPanel);
  b.Into(w->linkConsentPanel.Get());
  b.Toggle("LinkConsentToggle", {0, 40}, {300, 40}).Bind(w->linkConsentToggle);
  b.Button("Confirm", {0, -60}, {200, 50}).Bind(w->confirmButton);
  b.Out();
  b.Image("Regions", {0, 0}, {700, 480}).Bind(w->regionListPanel);
  b.Into(w->regionListPanel.Get());
  auto list = b.Element<ListView2D>("RegionList", {-150, 220}, {kRowSize.x, 440});
  list->cellSize = kRowSize;
  list->viewSize = {kRowSize.x, 440.0f};
  list->hitRect = {0.0f, 0.0f, list->viewSize.x, list->viewSize.y};
  // The list starts empty and gets its rows from FillRegionList when the player opens it.
  list->initialCount = 0;
  // The template is fetched while the window is being built, so the cell prefab must be registered
  // by then; RegisterWindow does this first.
  list->templates.emplace_back(engine::Prefabs::GetTemplate(kRegionCellPrefabPath));
  w->regionList = list.get();
  b.Out();
  return b.root();
}

engine::GameObject* AccountFormWindow::BuildRegionCellPrefab(engine::Transform* parent) {
  PrefabBuilder b("AccountRegion", parent);
  engine::GameObject* root = b.root();
  root->transform()->SetLocalPosition({0, 0, -1});
  auto* cell = root->AddComponent<ItemCell2D>();
  cell->hitRect = {0, 0, kRowSize.x, kRowSize.y};
  // The positions are a contract with FillRegionList, which reads element 0 as the name and
  // element 1 as the caption.
  cell->elements.resize(2);
  cell->elements[0] = b.Label("Name", {100, -22}, {190, 30}).get();
  cell->elements[1] = b.Label("Caption", {250, -22}, {90, 30}).get();
  return root;
}

void AccountFormWindow::RegisterWindow() {
  engine::Prefabs::Register(kRegionCellPrefabPath, &AccountFormWindow::BuildRegionCellPrefab);
  WindowManager::Instance().AddRow<AccountFormWindow>(kWindowRow, std::string(kPrefabPath),
                                                      WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &AccountFormWindow::BuildPrefab);
}

// ---- window base ----

void AccountFormWindow::WireClick(const engine::Ref<Button2D>& button, void (AccountFormWindow::*handler)(const UiEvent&)) {
  if (!button) return;
  // Removing before adding keeps a single registration however often Refresh runs; otherwise a
  // reopened form would handle one click several times. This relies on handlers bound to the same
  // object and method comparing equal.
  const UiEventHandler h = UiEventHandler::Bind(this, handler);
  button->RemoveListener(UiEventKind::Click, h);
  button->AddListener(UiEventKind::Click, h);
}

void AccountFormWindow::Open(bool flag) {
  // The base opens the window first, then Refresh puts the panels and captions into their starting
  // state.
  Screen2DHandler::Open(flag);
  Refresh();
}

void AccountFormWindow::Refresh() {
  WireClick(backButton, &AccountFormWindow::OnBack);
  WireClick(loginButton, &AccountFormWindow::OnLogin);
  WireClick(openSignUpButton, &AccountFormWindow::OnOpenSignUp);
  WireClick(submitButton, &AccountFormWindow::OnSignUpSubmit);
  WireClick(confirmButton, &AccountFormWindow::OnConfirmLink);
  WireClick(regionSelectorButton, &AccountFormWindow::OnOpenRegionList);
  WireClick(passwordEyeButton, &AccountFormWindow::OnTogglePasswordMask);
  // The toggles are wired by the same remove-then-add pattern, written out because WireClick takes
  // only buttons.
  for (const auto& [toggle, handler] :
       {std::pair{&signUpConsentToggle, &AccountFormWindow::OnTermsToggled},
        std::pair{&linkConsentToggle, &AccountFormWindow::OnConsentToggled}}) {
    if (!*toggle) continue;
    const UiEventHandler h = UiEventHandler::Bind(this, handler);
    (*toggle)->RemoveListener(UiEventKind::Click, h);
    (*toggle)->AddListener(UiEventKind::Click, h);
  }
  if (regionList) {
    const UiEventHandler h = UiEventHandler::Bind(this, &AccountFormWindow::OnRegionListSelected);
    regionList->RemoveListener(UiEventKind::ItemClicked, h);
    regionList->AddListener(UiEventKind::ItemClicked, h);
  }
  if (loginButton) loginButton->SetTextById(2232);
  if (openSignUpButton) openSignUpButton->SetTextById(2233);
  if (submitButton) submitButton->SetTextById(2233);
  if (signUpConsentToggle) signUpConsentToggle->SetTextById(2240);
  if (signUpNewsletterToggle) {
    signUpNewsletterToggle->SetTextById(2241);
    // The newsletter is switched on at each opening. The two consent toggles are not touched here,
    // so the handlers that show their panels read the current state.
    signUpNewsletterToggle->SetOn(true);
  }
  if (linkConsentToggle) linkConsentToggle->SetTextById(2240);
  if (regionSelectorButton) regionSelectorButton->SetTextById(kRegionCaption);
  // The date fields get their captions back at each opening. A caption is no number, so the form
  // is refused until all three are typed.
  if (monthField) monthField->SetTextById(kMonthText);
  if (dayField) dayField->SetTextById(kDayText);
  if (yearField) yearField->SetTextById(kYearText);
  // The link state: the window always returns from the sign-up panel.
  if (Visible(signUpPanel)) SetShown(signUpPanel, false);
  SetShown(mainPanel, true);
  SetShown(linkConsentPanel, false);
  SetShown(regionListPanel, false);
}

// Goes through the overload with the flag so that this way of closing clears the passwords as
// well.
void AccountFormWindow::Close() { Close(false); }

void AccountFormWindow::Close(bool flag) {
  // Typed passwords do not outlive the form.
  for (const auto* field : {&loginPasswordField, &passwordField}) {
    if (*field) (*field)->SetText(std::string());
  }
  Screen2DHandler::Close(flag);
}

// ---- replies of the web client ----

void AccountFormWindow::Refuse(int32_t titleId, int32_t textId) {
  // Both arguments are text ids, resolved when the box is shown, so SignUpRefusal's result can be
  // passed on directly.
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::OneButton, Text(titleId), Text(textId));
}
void AccountFormWindow::ShowSignUpFailed() { Refuse(kFailureTitle, kSignUpFailedText); }
void AccountFormWindow::ShowLoginFailed() { Refuse(kFailureTitle, kLoginFailedText); }
void AccountFormWindow::ShowLinkFailed() { Refuse(kFailureTitle, kLinkFailedText); }

void AccountFormWindow::ShowLinkConsent(const std::string& code, const std::string& providerKey) {
  SetShown(linkConsentPanel, true);
  SetShown(mainPanel, false);
  SetShown(signUpPanel, false);
  // The toggle may already be on from an earlier visit, so the button follows its present state
  // instead of starting disabled.
  SwitchEnabled(confirmButton, linkConsentToggle && linkConsentToggle->IsOn());
  // Code and provider are only stored here; nothing is exchanged until the player confirms in
  // OnConfirmLink.
  pendingLinkCode = code;
  pendingLinkProvider = providerKey;
}

// ---- handlers ----

void AccountFormWindow::OnBack(const UiEvent&) {
  // One step back for each click: sign-up and link consent lead to the main panel, the region list
  // leads to sign-up, and from the main panel the form closes. The tests rely on the panels being
  // shown one at a time.
  if (Visible(signUpPanel)) {
    SetShown(mainPanel, true);
    SetShown(signUpPanel, false);
  } else if (Visible(linkConsentPanel)) {
    SetShown(linkConsentPanel, false);
    SetShown(mainPanel, true);
  } else if (Visible(regionListPanel)) {
    SetShown(regionListPanel, false);
    SetShown(signUpPanel, true);
  } else {
    Close();
    // Reached only when the form really closes, not on a step between panels.
    if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
    StopAllCoroutines();
  }
}

void AccountFormWindow::OnLogin(const UiEvent&) {
  const std::string email = Shown(loginEmailField);
  const std::string password = loginPasswordField ? loginPasswordField->GetText() : std::string();
  // Input that cannot succeed gets the same message as a failed login and does not reach the
  // client.
  if (!IsEmail(email) || password.empty()) {
    Refuse(kFailureTitle, kLoginFailedText);
    return;
  }
  if (AccountWebClient* client = Client()) client->SignInWithPassword(email, password);
}

void AccountFormWindow::OnOpenSignUp(const UiEvent&) {
  SetShown(mainPanel, false);
  SetShown(signUpPanel, true);
  // Submit depends on the consent toggle from the moment the panel appears; OnTermsToggled keeps
  // it in step afterwards.
  SwitchEnabled(submitButton, signUpConsentToggle && signUpConsentToggle->IsOn());
}

void AccountFormWindow::OnTermsToggled(const UiEvent& event) {
  const auto* toggle = event.GetSenderAs<Toggle2D>();
  // An event whose sender is not a toggle disables the button, so missing consent is the fallback.
  SwitchEnabled(submitButton, toggle != nullptr && toggle->IsOn());
}

void AccountFormWindow::OnConsentToggled(const UiEvent& event) {
  const auto* toggle = event.GetSenderAs<Toggle2D>();
  SwitchEnabled(confirmButton, toggle != nullptr && toggle->IsOn());
}

void AccountFormWindow::OnConfirmLink(const UiEvent&) {
  AccountWebClient* client = Client();
  if (client == nullptr) return;
  // Only the link the player started, whose redirect the client checked
  // against its own state text, is completed.
  if (pendingLinkCode.empty() || client->pendingLinkProvider.empty() ||
      pendingLinkProvider != client->pendingLinkProvider) {
    return;
  }
  // The stored pair is cleared right after it is handed over, so a second click finds an empty
  // code and returns above.
  client->ExchangeProviderCode(pendingLinkCode, pendingLinkProvider);
  pendingLinkCode.clear();
  pendingLinkProvider.clear();
}

void AccountFormWindow::OnTogglePasswordMask(const UiEvent&) {
  if (!passwordField) return;
  const bool masked = passwordField->inputKind == TextField2D::kPasswordInput;
  passwordField->inputKind = masked ? TextField2D::kDefaultInput : TextField2D::kPasswordInput;
  // The same text is set again once the kind has changed, so switching the mask leaves the entered
  // password as it was.
  const std::string entered = passwordField->GetText();
  passwordField->SetText(entered);
}

void AccountFormWindow::OnOpenRegionList(const UiEvent&) {
  SetShown(regionListPanel, true);
  SetShown(signUpPanel, false);
  FillRegionList();
}

void AccountFormWindow::FillRegionList() {
  if (!regionList) return;
  regionList->SetVisible(true);
  // The list is filled anew each time it is opened; without the clear the rows would pile up.
  regionList->Clear();
  const std::vector<Element2D*> cells = regionList->AddItems(kRegionCount);
  for (size_t i = 0; i < cells.size(); ++i) {
    auto* cell = dynamic_cast<ItemCell2D*>(cells[i]);
    if (cell == nullptr) continue;
    // Name ids lie two apart: row 0 uses the base and row 3 uses the base plus 6. SelectRegion and
    // the region code in OnSignUpSubmit step the same way, so all three must change together.
    if (auto* name = cell->GetElementAs<Label2D>(0)) name->SetTextById(kRegionNameBase + 2 * static_cast<int32_t>(i));
    if (auto* caption = cell->GetElementAs<Label2D>(1)) caption->SetTextById(kRegionCaption);
    cell->index = static_cast<int32_t>(i);
  }
}

void AccountFormWindow::OnRegionListSelected(const UiEvent&) {
  if (regionList) SelectRegion(regionList->GetSelectedIndex());
}

void AccountFormWindow::SelectRegion(int32_t row) {
  // A row outside the list changes nothing: the region list stays open and the earlier choice is
  // kept.
  if (row < 0 || row >= kRegionCount) return;
  SetShown(regionListPanel, false);
  if (regionSelectorButton) regionSelectorButton->SetTextById(kRegionNameBase + 2 * row);
  // Kept as a row number, not a text id, because the submit derives the region's code from it.
  selectedRegion = row;
  SetShown(signUpPanel, true);
}

void AccountFormWindow::OnSignUpSubmit(const UiEvent&) {
  // Played before the checks, so a refused form sounds as well.
  if (SoundPlayer* sound = SceneRefs::soundPlayer.Get()) sound->Play(kSubmitSound);
  const std::string name = Shown(nameField);
  const std::string email = Shown(emailField);
  const std::string password = passwordField ? passwordField->GetText() : std::string();
  const std::string month = Shown(monthField);
  const std::string day = Shown(dayField);
  const std::string year = Shown(yearField);
  // The system clock counts in UTC, so the year used for the age check changes at midnight UTC.
  const auto today = std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  const int32_t refusal = SignUpRefusal(name, email, password, Shown(firstNameField), Shown(secondNameField), month,
                                        day, year, static_cast<int32_t>(today.year()));
  if (refusal != 0) {
    Refuse(kSignUpTitle, refusal);
    return;
  }
  AccountWebClient* client = Client();
  if (client == nullptr) return;
  // Whole is dereferenced without a test because SignUpRefusal has just accepted the same three
  // strings; moving this above the refusal would break that.
  const std::chrono::year_month_day birth{std::chrono::year{*Whole(year)},
                                          std::chrono::month{static_cast<unsigned>(*Whole(month))},
                                          std::chrono::day{static_cast<unsigned>(*Whole(day))}};
  // The region goes out as a code read from the string table, at the code base plus twice the
  // chosen row.
  client->SignUp(email, name, password, Shown(firstNameField), Shown(secondNameField), birth,
                 Text(kRegionCodeBase + 2 * selectedRegion), signUpNewsletterToggle && signUpNewsletterToggle->IsOn());
}

}  // namespace game

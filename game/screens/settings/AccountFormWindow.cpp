/*
 * Builds a modal account form and runs it: logging in, signing up, or linking an outside provider.
 * BuildPrefab lays out the widgets and binds them to the window's refs; Open then calls Refresh,
 * which wires the handlers, sets the texts and ends by showing what is already linked. Handlers
 * check what was typed and hand it to AccountWebClient, looked up anew for each request, and its
 * failures return through the functions installed at the bottom, which look the window up in
 * WindowManager. Which panel is visible is the form's navigation state: OnBack reads it to decide
 * where to go. A link's code and provider are kept from ShowLinkConsent until OnConfirmLink sends
 * them.
 */
#include "game/screens/settings/AccountFormWindow.h"

#include <array>
#include <charconv>
#include <chrono>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/io/Application.h"
#include "engine/object/GameObject.h"
#include "engine/text/Utf16.h"
#include "game/base/SoundPlayer.h"
#include "game/core/LocalizedStringTable.h"
#include "game/models/SceneRefs.h"
#include "game/platform/AccountWebClient.h"
#include "game/platform/AccountWebService.h"
#include "game/scene/MainSceneScreens.h"
#include "game/scene/FrameGuard.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/LayoutArea.h"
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
// Shared by the region list's cell size and the cell prefab's hit rectangle, so that a tap lands
// on the row drawn there; change both through this constant.
constexpr engine::Vector2 kRowSize{300.0f, 44.0f};

std::string Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}
// An unbound ref counts as hidden, so OnBack passes over a panel that was not built.
bool Visible(const engine::Ref<Element2D>& element) { return element && element->IsVisible(); }

// What a field shows (a typed text, or its initial caption).
std::string Shown(const engine::Ref<TextField2D>& field) {
  // The cast reads the text through Label2D. The login and sign-up passwords do not come this way:
  // their handlers call the field's own GetText.
  return field ? static_cast<const Label2D&>(*field).GetText() : std::string();
}

// Sets the button's state and its disabled look together, so the two cannot drift apart between
// callers.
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
  // from_chars skips no blanks and reports overflow as an error, and the end check refuses
  // trailing characters: "07" gives 7, "12a" stops at the "a" and gives none. A minus sign is
  // accepted, so callers must check the range themselves.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Searches the scene at each call and may return null, so each caller tests the result before
// using it.
AccountWebClient* Client() { return engine::GameObject::FindObjectOfType<AccountWebClient>(); }

}  // namespace

// ---- checks ----

bool AccountFormWindow::IsEmail(std::string_view text) {
  const size_t at = text.find('@');
  if (at == std::string_view::npos || at == 0 || text.find('@', at + 1) != std::string_view::npos) return false;
  const std::string_view domain = text.substr(at + 1);
  const size_t dot = domain.find('.');
  // An empty domain has no dot, so the first test returns before back() is called, which is
  // undefined on an empty view.
  if (dot == std::string_view::npos || dot == 0 || domain.back() == '.') return false;
  for (char c : text) {
    // Blanks, control characters and DEL are refused anywhere in the address, not just at its
    // ends.
    if (c <= ' ' || c == 0x7f) return false;
  }
  return true;
}

// Returns the text id of the first check that fails, so the order of the checks decides which
// message the player sees when several fields are wrong. The current year comes in as a parameter,
// which keeps the clock out of the checks.
int32_t AccountFormWindow::SignUpRefusal(const std::string& name, const std::string& email, const std::string& password,
                                         const std::string& firstName, const std::string& secondName,
                                         const std::string& month, const std::string& day, const std::string& year,
                                         int32_t currentYear) {
  if (name.empty()) return kNoNameText;
  if (!IsEmail(email)) return kBadEmailText;
  // Characters as the text counts them (UTF-16 units), not bytes.
  if (engine::Utf16Length(password) < kMinimumPassword) return kShortPasswordText;
  if (firstName.empty()) return kNoFirstNameText;
  if (secondName.empty()) return kNoSecondNameText;
  const std::optional<int32_t> m = Whole(month);
  const std::optional<int32_t> d = Whole(day);
  const std::optional<int32_t> y = Whole(year);
  // The ranges are checked while the numbers are still signed, because the casts to unsigned below
  // would turn a negative month or day into a large value.
  if (m && (*m < 1 || *m > 12)) return kBadDateText;
  if (d && (*d < 1 || *d > 31)) return kBadDateText;
  if (y && (*y < 1901 || *y > 2099)) return kBadDateText;
  // The date as typed, year first; a text that is no number fails here.
  if (!m || !d || !y) return kBadDateText;
  const std::chrono::year_month_day date{std::chrono::year{*y}, std::chrono::month{static_cast<unsigned>(*m)},
                                         std::chrono::day{static_cast<unsigned>(*d)}};
  // Catches days the month does not have: 30 February passes the 1 to 31 check above and fails
  // here, and 29 February passes in 2024 but not in 2023.
  if (!date.ok()) return kBadDateText;
  // The age is the difference of the years alone. With a current year of 2024, a birth year of
  // 2011 gives 13 and passes, while 2012 gives 12 and is refused; a year still to come gives a
  // negative age and is refused too.
  if (currentYear - *y < kMinimumAge) return kTooYoungText;
  return 0;
}

// ---- prefab ----

engine::GameObject* AccountFormWindow::BuildPrefab(engine::Transform* parent) {
  // Each Into below is closed by its own Out. Widgets made between the two belong to the element
  // given to Into, so the layouts there start again from that element's own size.
  PrefabBuilder b("AccountForm", parent);
  auto* w = b.Window<AccountFormWindow>();
  b.Modal(w->screen.Get());
  // The form takes the screen: the display's side buttons do not stand
  // beside its fields.
  b.Image("Panel", {0, 0}, {960, 640});
  // Made before Into(mainPanel), so it belongs to no panel and stays usable while the panels are
  // swapped.
  b.Button("Back", {-350, 250}, {56, 56}).Text("<").Bind(w->backButton);
  b.Image("Main", {0, 0}, {700, 480}).Bind(w->mainPanel);
  b.Into(w->mainPanel.Get());
  // Bands from the panel's top and bottom edges, so no two texts meet.
  LayoutArea main = LayoutArea::Of({700, 480}).Inset(12);
  // The middle title is the long one ("Keep your progress safe").
  LayoutArea titleBand = main.TakeTop(26, 6);
  const LayoutArea firstTitle = titleBand.TakeLeft(150, 8);
  const LayoutArea lastTitle = titleBand.TakeRight(150, 8);
  // The middle entry copies what is left of titleBand, so the array has to be built after both
  // ends were taken from it.
  const std::array<LayoutArea, 3> titles = {firstTitle, titleBand, lastTitle};
  b.Label("Caption2224", titles[0].centre, titles[0].size).Fit().Bind(w->caption2224);
  b.Label("Caption2229", titles[1].centre, titles[1].size).Fit().Bind(w->caption2229);
  b.Label("Caption2266", titles[2].centre, titles[2].size).Fit().Bind(w->caption2266);
  const LayoutArea loginCaption = main.TakeTop(28, 6);
  b.Label("LoginCaption", loginCaption.centre, loginCaption.size).Fit().Bind(w->loginCaption);
  // The nine captions stand beside what they name: "E-mail" and
  // "Password" left of the login fields, the linked account's three
  // beside its rows, "Account" before the log-in buttons, "Or link with"
  // over the providers, and the two notes on the bottom line.
  constexpr size_t kEmailCaption = 1, kPasswordCaption = 2, kFirstLinkedCaption = 3, kProvidersCaption = 6,
                   kFirstNote = 7;
  constexpr float kCaptionWidth = 126.0f, kCaptionGap = 8.0f;
  // The index serves twice: it picks the slot in captionLabels, which Refresh fills from the same
  // place in kCaptionTexts, and plus one it names the widget. Index 1 makes "Caption2" and gets
  // text 2231.
  const auto caption = [&](size_t i, const LayoutArea& at) {
    b.Label("Caption" + std::to_string(i + 1), at.centre, at.size).Fit().AlignInBox(2).Bind(w->captionLabels[i]);
  };
  const std::vector<LayoutArea> notes = main.TakeBottom(20, 6).Row(2, 8);
  for (size_t i = 0; i < notes.size(); ++i) {
    // The two notes take indices 7 and 8, the last slots of the nine.
    b.Label("Caption" + std::to_string(kFirstNote + i + 1), notes[i].centre, notes[i].size).Fit().Bind(w->captionLabels[kFirstNote + i]);
  }
  const LayoutArea status = main.TakeBottom(26, 6);
  b.Label("Status", status.centre, status.size).Fit().Bind(w->statusCaption);
  // The login fields and the linked account's view take the same place:
  // one shows at a time.
  LayoutArea loginFields = main.TakeTop(110, 10);
  // Copied before loginFields is cut into rows, so the linked view covers the whole 110 high band:
  // 50 for the e-mail, a gap of 10 and 50 for the password.
  const LayoutArea linked = loginFields;
  const LayoutArea emailRow = loginFields.TakeTop(50, 10);
  const LayoutArea passwordRow = loginFields;
  const LayoutArea email = emailRow.Anchored({420, 50}, 0, 0);
  const LayoutArea password = passwordRow.Anchored({420, 50}, 0, 0);
  // Each group spans its row: its caption goes and comes with its field.
  for (auto [name, row, group, index] : {std::tuple{"LoginGroupA", emailRow, &w->loginGroupA, kEmailCaption},
                                         std::tuple{"LoginGroupB", passwordRow, &w->loginGroupB, kPasswordCaption}}) {
    b.Image(name, row.centre, row.size).Bind(*group);
    b.Into(group->Get());
    LayoutArea inGroup = LayoutArea::Of(row.size);
    // The 420 wide place is centred in the row, so half of the remaining width lies to its left;
    // the caption gets that half less the gap that keeps it off the field.
    caption(index, inGroup.TakeLeft((row.size.x - email.size.x) / 2.0f - kCaptionGap, kCaptionGap));
    b.Out();
  }
  b.TextField("LoginEmail", email.centre, {400, 44}).Fit().Bind(w->loginEmailField);
  b.TextField("LoginPassword", password.centre, {400, 44}).Fit().Bind(w->loginPasswordField);
  w->loginPasswordField->inputKind = TextField2D::kPasswordInput;
  const LayoutArea loginRow = main.TakeTop(50, 10);
  const LayoutArea loginButtons = loginRow.Anchored({420, 50}, 0, 0);
  // TakeLeft cuts the area it is called on, so the caption is taken from a copy and loginRow keeps
  // its full width for the line below.
  LayoutArea beforeLogin = loginRow;
  caption(0, beforeLogin.TakeLeft((loginRow.size.x - loginButtons.size.x) / 2.0f - kCaptionGap, kCaptionGap));
  const std::vector<LayoutArea> login = loginButtons.Row(2, 20);
  b.Button("Login", login[0].centre, login[0].size).Fit().Bind(w->loginButton);
  b.Button("OpenSignUp", login[1].centre, login[1].size).Fit().Bind(w->openSignUpButton);
  const LayoutArea help = main.TakeTop(36, 10).Anchored({280, 36}, 0, 0);
  b.Button("Help", help.centre, help.size).Fit().Bind(w->helpLinkButton);
  const LayoutArea providersCaption = main.TakeTop(20, 4);
  b.Label("Caption" + std::to_string(kProvidersCaption + 1), providersCaption.centre, providersCaption.size)
      .Fit()
      .Bind(w->captionLabels[kProvidersCaption]);
  // With this band the main page uses 424 of the panel's 480 units, gaps included: 66 for the
  // titles and login caption, 58 for the two bottom lines and 300 between them. The inset comes
  // out of the rest, so there is little room for a taller band.
  const std::vector<LayoutArea> providers = main.TakeTop(50).Row(static_cast<int>(w->providerButtons.size()), 20);
  for (size_t i = 0; i < w->providerButtons.size(); ++i) {
    b.Button("Provider" + std::to_string(i + 1), providers[i].centre, providers[i].size)
        .Fit()
        .Bind(w->providerButtons[i]);
    // The mark is made next to the button and not under it, because RefreshLinkState shows the
    // mark exactly when it hides the button.
    b.Image("ProviderMark" + std::to_string(i + 1), providers[i].Anchored({40, 40}, -1, 0, 5).centre, {40, 40})
        .Bind(w->providerMarks[i]);
  }
  b.Image("Linked", linked.centre, linked.size).Bind(w->linkedView);
  b.Into(w->linkedView.Get());
  LayoutArea linkedRows = LayoutArea::Of(linked.size);
  // The loop below counts this from 3 to 5 and so ends just before kProvidersCaption. Its three
  // rows of 30, each with a gap of 6, take 108 of the 110 units; a fourth row would need both a
  // new caption index and more height.
  size_t linkedCaption = kFirstLinkedCaption;
  for (auto [name, field] : {std::pair{"LinkedCaption", &w->linkedCaption}, std::pair{"LinkedAccount", &w->linkedAccountLabel},
                             std::pair{"LinkedExtra", &w->linkedExtraLabel}}) {
    LayoutArea row = linkedRows.TakeTop(30, 6);
    caption(linkedCaption++, row.TakeLeft(kCaptionWidth, kCaptionGap));
    b.Label(name, row.centre, row.size).Fit().Bind(*field);
  }
  b.Out();
  // Leaves the main panel, so that the pages below become its siblings. Built under it, they would
  // disappear whenever it is hidden.
  b.Out();
  // The pages the form turns to are built hidden: it opens on its main page.
  b.Image("SignUp", {0, 0}, {700, 480}).Hidden().Bind(w->signUpPanel);
  b.Into(w->signUpPanel.Get());
  // The order here is the order of the rows down the page. The pairs point at the window's own
  // refs, so Bind in the loop fills the members the handlers read.
  const std::pair<const char*, engine::Ref<TextField2D>*> fields[] = {
      {"Name", &w->nameField},           {"Password", &w->passwordField}, {"Email", &w->emailField},
      {"FirstName", &w->firstNameField}, {"Month", &w->monthField},       {"Day", &w->dayField},
      {"Year", &w->yearField},           {"SecondName", &w->secondNameField}};
  // The fields down the left, the password's eye beside it; the region,
  // the consents, the two documents and the submit button on the right.
  LayoutArea signUp = LayoutArea::Of({700, 480}).Inset(12);
  LayoutArea fieldColumn = signUp.TakeLeft(360, 20);
  const std::vector<LayoutArea> fieldRows = fieldColumn.Column(static_cast<int>(std::size(fields)), 6);
  for (size_t i = 0; i < std::size(fields); ++i) {
    LayoutArea row = fieldRows[i];
    // The password row is recognised by the address of its ref, so the table can be reordered
    // freely. The eye takes 40 and a gap of 8 from the 360 wide row, which leaves the field 312.
    if (fields[i].second == &w->passwordField) {
      const LayoutArea eye = row.TakeRight(40, 8);
      b.Button("Eye", eye.centre, {40, 40}).Bind(w->passwordEyeButton);
    }
    b.TextField(fields[i].first, row.centre, {row.size.x, 40}).Bind(*fields[i].second);
  }
  // The ref can be used here because the loop above has already bound it. OnTogglePasswordMask
  // flips this same value.
  w->passwordField->inputKind = TextField2D::kPasswordInput;
  // The submit button's band is cut from the bottom before the side controls are stacked from the
  // top.
  const LayoutArea submit = signUp.TakeBottom(50, 10);
  b.Button("Submit", submit.centre, submit.size).Fit().Bind(w->submitButton);
  // Five controls of 40 with four gaps of 12 need 248, so each row comes out exactly 40 high.
  const std::vector<LayoutArea> side = signUp.TakeTop(5 * 40 + 4 * 12).Column(5, 12);
  b.Button("Region", side[0].centre, side[0].size).Fit().Bind(w->regionSelectorButton);
  b.Toggle("Consent", side[1].centre, side[1].size).Fit().Bind(w->signUpConsentToggle);
  b.Toggle("Newsletter", side[2].centre, side[2].size).Fit().Bind(w->signUpNewsletterToggle);
  b.Button("Terms", side[3].centre, side[3].size).Fit().Bind(w->signUpTermsButton);
  b.Button("Privacy", side[4].centre, side[4].size).Fit().Bind(w->signUpPrivacyButton);
  b.Out();
  b.Image("LinkConsent", {0, 0}, {700, 480}).Hidden().Bind(w->linkConsentPanel);
  b.Into(w->linkConsentPanel.Get());
  b.Label("Caption2262", {0, 160}, {500, 30}).Bind(w->caption2262);
  b.Toggle("LinkConsentToggle", {0, 40}, {300, 40}).Bind(w->linkConsentToggle);
  b.Toggle("LinkNewsletter", {0, -10}, {300, 40}).Bind(w->linkNewsletterToggle);
  b.Button("Terms", {-160, 100}, {200, 36}).Bind(w->consentTermsButton);
  b.Button("Privacy", {160, 100}, {200, 36}).Bind(w->consentPrivacyButton);
  b.Button("Confirm", {0, -60}, {200, 50}).Bind(w->confirmButton);
  b.Out();
  b.Image("Regions", {0, 0}, {700, 480}).Hidden().Bind(w->regionListPanel);
  b.Into(w->regionListPanel.Get());
  // The view is 440 high, which is ten rows of 44, so the 55 regions have to be scrolled. The cell
  // path must be the one RegisterWindow registers.
  auto list = b.List("RegionList", {-150, 220}, {kRowSize.x, 440},
                     {.viewSize = {kRowSize.x, 440.0f}, .cellSize = kRowSize,
                      .cellPrefab = std::string(kRegionCellPrefabPath), .hitsInView = true});
  w->regionList = list.get();
  b.Label("Caption2268", {150, 220}, {200, 30}).Bind(w->caption2268);
  b.Out();
  return b.root();
}

// Makes one row of the region list, 300 by 44. The labels' places are centres: the name spans 5 to
// 195 and the caption 205 to 295, so they do not overlap.
engine::GameObject* AccountFormWindow::BuildRegionCellPrefab(engine::Transform* parent) {
  PrefabBuilder b("AccountRegion", parent);
  engine::GameObject* root = b.root();
  root->transform()->SetLocalPosition({0, 0, -1});
  auto* cell = root->AddComponent<ItemCell2D>();
  cell->hitRect = {0, 0, kRowSize.x, kRowSize.y};
  // The slots are a contract with FillRegionList, which reaches the labels by number: 0 is the
  // region's name, 1 the caption.
  cell->elements.resize(2);
  cell->elements[0] = b.Label("Name", {100, -22}, {190, 30}).get();
  cell->elements[1] = b.Label("Caption", {250, -22}, {90, 30}).get();
  return root;
}

// The player may leave the form for a while to look up what it asks.
void AccountFormWindow::GiveSceneSteps() {
  // The function is evaluated when the scene asks, not here: 15 while the window manager finds
  // this window, otherwise 1. Which panel is showing does not matter.
  MainSceneScreens::awayStretches.accountForm = [] {
    return WindowManager::Instance().Get<AccountFormWindow>() != nullptr ? 15.0f : 1.0f;
  };
}

// The window row and the list in BuildPrefab name their prefabs by path, so a path must be the
// same where it is registered and where it is used; both constants exist for that.
void AccountFormWindow::RegisterWindow() {
  GiveSceneSteps();
  engine::Prefabs::Register(kRegionCellPrefabPath, &AccountFormWindow::BuildRegionCellPrefab);
  WindowManager::Instance().AddRow<AccountFormWindow>(kWindowRow, std::string(kPrefabPath),
                                                      WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &AccountFormWindow::BuildPrefab);
}

// ---- window base ----

void AccountFormWindow::WireClick(const engine::Ref<Button2D>& button, void (AccountFormWindow::*handler)(const UiEvent&)) {
  // A button the prefab did not bind is skipped, so Refresh can wire the whole set without testing
  // each one.
  if (!button) return;
  const UiEventHandler h = UiEventHandler::Bind(this, handler);
  BindClick(button, h);
}

void AccountFormWindow::Open(bool flag) {
  // The base opens first because Refresh may close the window again when an account is already
  // linked. In the other order that close would be followed by the opening.
  Screen2DHandler::Open(flag);
  Refresh();
}

// Runs at each Open, so texts, newsletter choices and visible panels start over, while the two
// consent toggles keep their state. The link state comes last since it can close the form.
void AccountFormWindow::Refresh() {
  WireClick(backButton, &AccountFormWindow::OnBack);
  WireClick(loginButton, &AccountFormWindow::OnLogin);
  WireClick(openSignUpButton, &AccountFormWindow::OnOpenSignUp);
  WireClick(submitButton, &AccountFormWindow::OnSignUpSubmit);
  WireClick(confirmButton, &AccountFormWindow::OnConfirmLink);
  WireClick(regionSelectorButton, &AccountFormWindow::OnOpenRegionList);
  WireClick(passwordEyeButton, &AccountFormWindow::OnTogglePasswordMask);
  for (size_t i = 0; i < providerButtons.size(); ++i) {
    if (!providerButtons[i]) continue;
    // A handler receives an event and no provider index, so each provider has its own small
    // method; kProviderHandlers must keep the order of providerButtons.
    const UiEventHandler h = UiEventHandler::Bind(this, kProviderHandlers[i]);
    BindClick(providerButtons[i], h);
  }
  WireClick(helpLinkButton, &AccountFormWindow::OnHelpLink);
  WireClick(consentTermsButton, &AccountFormWindow::OnTermsLink);
  WireClick(signUpTermsButton, &AccountFormWindow::OnTermsLink);
  WireClick(consentPrivacyButton, &AccountFormWindow::OnPrivacyLink);
  WireClick(signUpPrivacyButton, &AccountFormWindow::OnPrivacyLink);
  // Each of these toggles guards one button: the sign-up consent enables Submit, the link consent
  // enables Confirm.
  for (const auto& [toggle, handler] :
       {std::pair{&signUpConsentToggle, &AccountFormWindow::OnTermsToggled},
        std::pair{&linkConsentToggle, &AccountFormWindow::OnConsentToggled}}) {
    if (!*toggle) continue;
    const UiEventHandler h = UiEventHandler::Bind(this, handler);
    BindClick((*toggle), h);
  }
  // Every toggle shows its off look while pressed when it is on.
  for (const auto* toggle : {&signUpConsentToggle, &signUpNewsletterToggle, &linkConsentToggle, &linkNewsletterToggle}) {
    if (!*toggle) continue;
    const UiEventHandler h = UiEventHandler::Bind(this, &AccountFormWindow::OnTogglePressed);
    BindEvent((*toggle), UiEventKind::Press, h);
  }
  if (regionList) {
    const UiEventHandler h = UiEventHandler::Bind(this, &AccountFormWindow::OnRegionListSelected);
    BindEvent(regionList, UiEventKind::ItemClicked, h);
  }
  if (loginButton) loginButton->SetTextById(2232);
  if (openSignUpButton) openSignUpButton->SetTextById(2233);
  if (submitButton) submitButton->SetTextById(2233);
  if (signUpConsentToggle) signUpConsentToggle->SetTextById(2240);
  if (signUpNewsletterToggle) {
    signUpNewsletterToggle->SetTextById(2241);
    // Put back to on at each Refresh, so a choice made before the form was closed does not carry
    // over. OnSignUpSubmit reads it.
    signUpNewsletterToggle->SetOn(true);
  }
  if (linkConsentToggle) linkConsentToggle->SetTextById(2240);
  if (linkNewsletterToggle) {
    linkNewsletterToggle->SetTextById(2241);
    linkNewsletterToggle->SetOn(false);
  }
  if (helpLinkButton) helpLinkButton->SetTextById(2234);
  for (const auto* button : {&consentTermsButton, &signUpTermsButton}) {
    if (*button) (*button)->SetTextById(kTermsText);
  }
  for (const auto* button : {&consentPrivacyButton, &signUpPrivacyButton}) {
    if (*button) (*button)->SetTextById(kPrivacyText);
  }
  if (statusCaption) statusCaption->SetTextById(kStatusText);
  const std::pair<const engine::Ref<Label2D>*, int32_t> fixed[] = {
      {&caption2229, 2229}, {&caption2224, 2224}, {&caption2262, 2262}, {&caption2266, 2266}, {&caption2268, 2268}};
  for (const auto& [label, id] : fixed) {
    if (*label) (*label)->SetTextById(id);
  }
  // These take their texts as texts, not by id.
  if (loginCaption) loginCaption->SetText(Text(kLoginCaptionText));
  for (size_t i = 0; i < captionLabels.size(); ++i) {
    // Label and text are matched by index alone, so captionLabels and kCaptionTexts must change
    // together.
    if (captionLabels[i]) captionLabels[i]->SetText(Text(kCaptionTexts[i]));
  }
  if (regionSelectorButton) regionSelectorButton->SetTextById(kRegionCaption);
  // These captions also wipe a date typed earlier. If a field is left untouched, its caption is
  // what SignUpRefusal receives, and a caption that is not a number is refused as a bad date.
  if (monthField) monthField->SetTextById(kMonthText);
  if (dayField) dayField->SetTextById(kDayText);
  if (yearField) yearField->SetTextById(kYearText);
  // The sign-up panel is missing from this group because RefreshLinkState, called next, hides it
  // if it is showing.
  SetShown(mainPanel, true);
  SetShown(linkConsentPanel, false);
  SetShown(regionListPanel, false);
  RefreshLinkState();
}

// Reached from Refresh and also from the web client through screenSteps.refreshLinkState, so it
// may run at a moment when any of the panels is up.
void AccountFormWindow::RefreshLinkState() {
  // The window always returns from the sign-up panel.
  if (Visible(signUpPanel)) {
    SetShown(signUpPanel, false);
    SetShown(mainPanel, true);
  }
  AccountWebService* service = AccountWebService::Instance();
  const auto linkedOf = [service](const char* key) -> const WebServiceRecord* {
    // Without a service nothing counts as linked, and the form offers the login fields and all
    // providers.
    return service != nullptr ? service->GetLinkedIdentity(key) : nullptr;
  };
  // Called once for each linked kind, so an own account and one provider give two boxes and two
  // closes. The function goes on using the widgets after Close, so the window has to outlive being
  // closed; it is registered with KeepForProcess.
  const auto announceLinked = [this] {
    PopupManager::Instance().ShowMessageBoxOfType(MessageBoxStyle::OneButton, Text(kLinkedTitle), Text(kLinkedMessage));
    Close();
  };
  const WebServiceRecord* own = linkedOf(AccountWebService::kOwnAccountKey);
  const bool ownLinked = own != nullptr;
  for (const engine::Ref<Element2D>* element : {&loginGroupA, &loginGroupB}) SetShown(*element, !ownLinked);
  SetShown(loginButton, !ownLinked);
  SetShown(loginCaption, !ownLinked);
  SetShown(helpLinkButton, !ownLinked);
  SetShown(openSignUpButton, !ownLinked);
  SetShown(linkedView, ownLinked);
  if (ownLinked) {
    if (linkedCaption) linkedCaption->SetTextById(kLinkedText);
    if (linkedAccountLabel) linkedAccountLabel->SetText(own->displayName);
    if (linkedExtraLabel) linkedExtraLabel->SetText(std::string());
    announceLinked();
  } else if (statusCaption) {
    statusCaption->SetTextById(kStatusText);
  }
  // Providers C, B, A.
  for (size_t i = providerButtons.size(); i-- > 0;) {
    // The loop's test lowers i before the body runs, so the body sees 2, 1, 0. A plain i >= 0 test
    // would never end with an unsigned index.
    const bool linked = linkedOf(AccountWebService::kProviderKeys[i]) != nullptr;
    SetShown(providerButtons[i], !linked);
    SetShown(providerMarks[i], linked);
    if (linked) {
      announceLinked();
    } else if (providerButtons[i]) {
      providerButtons[i]->SetTextById(kProviderCaptions[i]);
    }
  }
}

// Goes through the other overload, so the password fields are emptied on this path too.
void AccountFormWindow::Close() { Close(false); }

void AccountFormWindow::Close(bool flag) {
  // Typed passwords do not outlive the form.
  for (const auto* field : {&loginPasswordField, &passwordField}) {
    // Both fields are emptied whichever panel was used; the e-mail and name fields keep their
    // text.
    if (*field) (*field)->SetText(std::string());
  }
  Screen2DHandler::Close(flag);
}

// ---- replies of the web client ----

void AccountFormWindow::Refuse(int32_t titleId, int32_t textId) {
  // The three failure boxes below share kFailureTitle, while refusals found by the form's own
  // sign-up checks appear under kSignUpTitle.
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::OneButton, Text(titleId), Text(textId));
}
void AccountFormWindow::ShowSignUpFailed() { Refuse(kFailureTitle, kSignUpFailedText); }
void AccountFormWindow::ShowLoginFailed() { Refuse(kFailureTitle, kLoginFailedText); }
void AccountFormWindow::ShowLinkFailed() { Refuse(kFailureTitle, kLinkFailedText); }

// Keeps the code and the provider's key for OnConfirmLink; nothing is sent until the player
// confirms. A later call replaces both values.
void AccountFormWindow::ShowLinkConsent(const std::string& code, const std::string& providerKey) {
  SetShown(linkConsentPanel, true);
  SetShown(mainPanel, false);
  SetShown(signUpPanel, false);
  // The toggle may still be on from an earlier showing, and its click handler runs only on a new
  // click, so the button is matched to it here.
  SwitchEnabled(confirmButton, linkConsentToggle && linkConsentToggle->IsOn());
  pendingLinkCode = code;
  pendingLinkProvider = providerKey;
}

// ---- handlers ----

void AccountFormWindow::OnBack(const UiEvent&) {
  // Goes back one step: from sign-up or link consent to the main panel, from the region list to
  // sign-up, where it was opened, and from the main panel out of the form.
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
    if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
    StopAllCoroutines();
  }
}

void AccountFormWindow::OnLogin(const UiEvent&) {
  const std::string email = Shown(loginEmailField);
  const std::string password = loginPasswordField ? loginPasswordField->GetText() : std::string();
  // Stops a request that cannot succeed, with the same box as ShowLoginFailed, so the player sees
  // no difference between the two. The minimum length is a sign-up rule and is not applied here.
  if (!IsEmail(email) || password.empty()) {
    Refuse(kFailureTitle, kLoginFailedText);
    return;
  }
  if (AccountWebClient* client = Client()) client->SignInWithPassword(email, password);
}

void AccountFormWindow::OnOpenSignUp(const UiEvent&) {
  SetShown(mainPanel, false);
  SetShown(signUpPanel, true);
  // Submit follows the consent toggle from the start, since that toggle is not reset when the form
  // is opened again.
  SwitchEnabled(submitButton, signUpConsentToggle && signUpConsentToggle->IsOn());
}

// A sender that is not a toggle counts as unchecked and leaves the button disabled.
// OnConsentToggled follows the same rule for Confirm.
void AccountFormWindow::OnTermsToggled(const UiEvent& event) {
  const auto* toggle = event.GetSenderAs<Toggle2D>();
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
  // The exchange has to come before the clearing, as it is given these same strings. Once they are
  // empty, a second tap on Confirm stops at the check above and does not send the code again.
  client->ExchangeProviderCode(pendingLinkCode, pendingLinkProvider);
  pendingLinkCode.clear();
  pendingLinkProvider.clear();
}

void AccountFormWindow::OnProviderButton(size_t provider) {
  if (provider >= providerButtons.size()) return;
  if (AccountWebClient* client = Client()) client->StartProviderLink(AccountWebService::kProviderKeys[provider]);
  // The caption is set now, while the provider's index is known; ShowLinkConsent later receives
  // just a key and leaves the button's text alone. Index 1 gives text 2263.
  if (confirmButton) confirmButton->SetTextById(kConfirmCaptions[provider]);
}

void AccountFormWindow::OnOpenLink(std::string_view address) { engine::Application::OpenURL(address); }

void AccountFormWindow::OnTogglePressed(const UiEvent& event) {
  auto* toggle = event.GetSenderAs<Toggle2D>();
  if (toggle != nullptr && toggle->IsOn()) toggle->ShowOnState(false);
}

void AccountFormWindow::OnTogglePasswordMask(const UiEvent&) {
  if (!passwordField) return;
  const bool masked = passwordField->inputKind == TextField2D::kPasswordInput;
  // The eye shows its selected (pressed) look while the password is masked.
  if (passwordEyeButton) passwordEyeButton->SetPressedLook(masked);
  // The kind becomes the opposite of what it was before the tap. The text is then read and set
  // again, so that it passes through the field once more under the new kind.
  passwordField->inputKind = masked ? TextField2D::kDefaultInput : TextField2D::kPasswordInput;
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
  // The list is filled anew at each opening, so the old rows must go first or another 55 would be
  // added below them.
  regionList->Clear();
  const std::vector<Element2D*> cells = regionList->AddItems(kRegionCount);
  for (size_t i = 0; i < cells.size(); ++i) {
    auto* cell = dynamic_cast<ItemCell2D*>(cells[i]);
    if (cell == nullptr) continue;
    // Names and codes alternate in the string table: row i has its name at 5037 + 2i and its code
    // at 5036 + 2i. Row 3 shows text 5043, and OnSignUpSubmit sends text 5042 for it.
    if (auto* name = cell->GetElementAs<Label2D>(0)) name->SetTextById(kRegionNameBase + 2 * static_cast<int32_t>(i));
    if (auto* caption = cell->GetElementAs<Label2D>(1)) caption->SetTextById(kRegionCaption);
    cell->index = static_cast<int32_t>(i);
  }
}

void AccountFormWindow::OnRegionListSelected(const UiEvent&) {
  if (regionList) SelectRegion(regionList->GetSelectedIndex());
}

void AccountFormWindow::SelectRegion(int32_t row) {
  // An index outside 0 to 54, such as a negative one, leaves the list open and the earlier choice
  // in place.
  if (row < 0 || row >= kRegionCount) return;
  SetShown(regionListPanel, false);
  if (regionSelectorButton) regionSelectorButton->SetTextById(kRegionNameBase + 2 * row);
  // Kept as a row number, not as a text, so that the code to send can be worked out from it at
  // submit time.
  selectedRegion = row;
  SetShown(signUpPanel, true);
}

// Collects the fields, lets SignUpRefusal judge them and sends the request only when it returns 0.
// The form stays open either way; the outcome arrives later through the client's callbacks.
void AccountFormWindow::OnSignUpSubmit(const UiEvent&) {
  if (SoundPlayer* sound = SceneRefs::soundPlayer.Get()) sound->Play(kSubmitSound);
  const std::string name = Shown(nameField);
  const std::string email = Shown(emailField);
  const std::string password = passwordField ? passwordField->GetText() : std::string();
  const std::string month = Shown(monthField);
  const std::string day = Shown(dayField);
  const std::string year = Shown(yearField);
  // The system clock counts in UTC, so near New Year this date can be in another year than the
  // player's local one; just its year is used.
  const auto today = std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  const int32_t refusal = SignUpRefusal(name, email, password, Shown(firstNameField), Shown(secondNameField), month,
                                        day, year, static_cast<int32_t>(today.year()));
  if (refusal != 0) {
    Refuse(kSignUpTitle, refusal);
    return;
  }
  AccountWebClient* client = Client();
  if (client == nullptr) return;
  // The optionals are read without a test because a refusal of 0 means that all three texts parsed
  // and form a real date. Moved above that check, this would read an empty optional.
  const std::chrono::year_month_day birth{std::chrono::year{*Whole(year)},
                                          std::chrono::month{static_cast<unsigned>(*Whole(month))},
                                          std::chrono::day{static_cast<unsigned>(*Whole(day))}};
  // Here the e-mail comes before the name, while SignUpRefusal takes the name first. All of these
  // are strings, so the compiler would not notice a swap.
  client->SignUp(email, name, password, Shown(firstNameField), Shown(secondNameField), birth,
                 Text(kRegionCodeBase + 2 * selectedRegion), signUpNewsletterToggle && signUpNewsletterToggle->IsOn());
}

namespace {

// The logic reaches this window only through the steps it gives as the
// program loads; each finds the window as the window manager holds it.
[[maybe_unused]] const bool stepsGiven = [] {
  // Only the registered form shows the account service's failures.
  AccountWebClient::screenSteps.showError = [](AccountWebClient::ErrorBox box) {
    // The window is looked up when the error arrives, not when the function is installed, as the
    // form does not exist yet while the program loads. If there is none, the error is dropped
    // without a box.
    AccountFormWindow* form = WindowManager::Instance().Get<AccountFormWindow>();
    if (form == nullptr) return;
    switch (box) {
      case AccountWebClient::ErrorBox::SignUp:
        form->ShowSignUpFailed();
        break;
      case AccountWebClient::ErrorBox::PasswordSignIn:
        form->ShowLoginFailed();
        break;
      case AccountWebClient::ErrorBox::Service:
        form->ShowLinkFailed();
        break;
    }
  };
  AccountWebClient::screenSteps.refreshLinkState = [] {
    if (AccountFormWindow* form = WindowManager::Instance().Get<AccountFormWindow>()) form->RefreshLinkState();
  };
  // The value itself is not used; the constant exists so that its initialiser runs and installs
  // both functions.
  return true;
}();

}  // namespace

}  // namespace game

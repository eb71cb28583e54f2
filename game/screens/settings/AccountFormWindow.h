#pragma once
// The account form: the player ties the game account to an account of the
// game's own account service by logging in with e-mail and password or by
// signing up, or links an outside sign-in provider through the system
// browser. Four panels, one shown at a time: the main panel, the sign-up
// panel with its checks, the link consent panel and the region list. Every
// request goes through the account web client, whose replies call back
// while the window is registered. Passwords go nowhere but the client's
// HTTPS requests, are never logged and their fields are emptied on close.
// The main scene's focus rule reads whether the window exists (the player
// may leave the game to confirm an e-mail). Created once.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class Label2D;
class ListView2D;
class TextField2D;
class Toggle2D;
class UiEvent;

class AccountFormWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/AccountForm";
  static constexpr const char* kRegionCellPrefabPath = "UI/Cells/AccountRegion";
  static constexpr int32_t kRegionCount = 55;
  static constexpr int32_t kRegionNameBase = 5037;  // + 2 i
  static constexpr int32_t kRegionCodeBase = 5036;  // + 2 i
  static constexpr int32_t kRegionCaption = 2267;
  static constexpr int32_t kSignUpTitle = 2243;
  static constexpr int32_t kFailureTitle = 2242;
  static constexpr int32_t kLoginFailedText = 2256;
  static constexpr int32_t kSignUpFailedText = 2253;
  static constexpr int32_t kLinkFailedText = 2255;
  // The sign-up refusals in the order they are checked.
  static constexpr int32_t kNoNameText = 2248, kBadEmailText = 2244, kShortPasswordText = 2245,
                           kNoFirstNameText = 2249, kNoSecondNameText = 2250, kBadDateText = 2247,
                           kTooYoungText = 2270;
  static constexpr int32_t kMonthText = 2260, kDayText = 2259, kYearText = 2261;
  static constexpr int32_t kSubmitSound = 104;
  static constexpr size_t kMinimumPassword = 8;
  static constexpr int32_t kMinimumAge = 13;
  static constexpr std::string_view kDateSeparator = "-";
  static constexpr std::string_view kHelpAddress = "https://support.example.org/account";
  static constexpr std::string_view kTermsAddress = "https://support.example.org/terms";
  static constexpr std::string_view kPrivacyAddress = "https://support.example.org/privacy";

  // Providers A, B and C: their button captions, and the confirm
  // button's caption once a provider's link was started.
  static constexpr std::array<int32_t, 3> kProviderCaptions = {2226, 2227, 2228};
  static constexpr std::array<int32_t, 3> kConfirmCaptions = {2264, 2263, 2265};
  static constexpr int32_t kLinkedText = 2230;
  static constexpr int32_t kStatusText = 2257;
  static constexpr int32_t kLoginCaptionText = 2225;
  static constexpr int32_t kLinkedTitle = 2271, kLinkedMessage = 2272;
  static constexpr int32_t kTermsText = 1745, kPrivacyText = 1746;
  // The nine caption labels' texts, in their order.
  static constexpr std::array<int32_t, 9> kCaptionTexts = {2236, 2231, 2235, 2230, 2231, 2236, 2237, 2238, 2239};

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static engine::GameObject* BuildRegionCellPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // What the main scene does to this window, given when it registers.
  static void GiveSceneSteps();

  // A well-formed e-mail address: a local part, one '@', a domain with a dot.
  static bool IsEmail(std::string_view text);
  // The first sign-up refusal of the form's texts (0: none), given the
  // current year.
  static int32_t SignUpRefusal(const std::string& name, const std::string& email, const std::string& password,
                               const std::string& firstName, const std::string& secondName, const std::string& month,
                               const std::string& day, const std::string& year, int32_t currentYear);

  using Screen2DHandler::Open;
  void Open(bool flag) override;
  void Refresh();
  using Screen2DHandler::Close;
  // Closes quietly; the password fields are emptied.
  void Close() override;
  void Close(bool flag) override;

  void ShowSignUpFailed();
  void ShowLoginFailed();
  void ShowLinkFailed();
  void ShowLinkConsent(const std::string& code, const std::string& providerKey);
  // The e-mail account's and the providers' link state; every kind found
  // linked raises the linked box and closes the window.
  void RefreshLinkState();
  void SelectRegion(int32_t row);
  void FillRegionList();

  void OnBack(const UiEvent&);
  void OnLogin(const UiEvent&);
  void OnOpenSignUp(const UiEvent&);
  void OnSignUpSubmit(const UiEvent&);
  void OnTermsToggled(const UiEvent&);
  void OnConsentToggled(const UiEvent&);
  void OnConfirmLink(const UiEvent&);
  void OnOpenRegionList(const UiEvent&);
  void OnRegionListSelected(const UiEvent&);
  void OnTogglePasswordMask(const UiEvent&);
  // Provider index 0 to 2 (A, B, C).
  void OnProviderButton(size_t provider);
  void OnOpenLink(std::string_view address);
  void OnTogglePressed(const UiEvent&);
  void OnProviderA(const UiEvent&) { OnProviderButton(0); }
  void OnProviderB(const UiEvent&) { OnProviderButton(1); }
  void OnProviderC(const UiEvent&) { OnProviderButton(2); }
  void OnHelpLink(const UiEvent&) { OnOpenLink(kHelpAddress); }
  void OnTermsLink(const UiEvent&) { OnOpenLink(kTermsAddress); }
  void OnPrivacyLink(const UiEvent&) { OnOpenLink(kPrivacyAddress); }
  static constexpr std::array<void (AccountFormWindow::*)(const UiEvent&), 3> kProviderHandlers = {
      &AccountFormWindow::OnProviderA, &AccountFormWindow::OnProviderB, &AccountFormWindow::OnProviderC};

  engine::Ref<Button2D> backButton;
  engine::Ref<Button2D> loginButton;
  engine::Ref<Button2D> openSignUpButton;
  engine::Ref<TextField2D> loginEmailField;
  engine::Ref<TextField2D> loginPasswordField;
  engine::Ref<Element2D> mainPanel;
  engine::Ref<Element2D> signUpPanel;
  engine::Ref<Element2D> linkConsentPanel;
  engine::Ref<Element2D> regionListPanel;
  engine::Ref<TextField2D> nameField, passwordField, emailField, firstNameField, monthField, dayField, yearField,
      secondNameField;
  engine::Ref<Button2D> submitButton;
  engine::Ref<Toggle2D> signUpConsentToggle;
  engine::Ref<Toggle2D> signUpNewsletterToggle;
  engine::Ref<Button2D> passwordEyeButton;
  engine::Ref<Button2D> regionSelectorButton;
  engine::Ref<ListView2D> regionList;
  engine::Ref<Toggle2D> linkConsentToggle;
  engine::Ref<Button2D> confirmButton;
  // ---- the link state, the links and the captions ----
  std::array<engine::Ref<Button2D>, 3> providerButtons;  // A, B, C
  engine::Ref<Button2D> helpLinkButton;
  engine::Ref<Element2D> loginGroupA, loginGroupB;
  engine::Ref<Element2D> linkedView;
  engine::Ref<Label2D> linkedCaption;
  engine::Ref<Label2D> linkedAccountLabel;
  engine::Ref<Label2D> linkedExtraLabel;
  std::array<engine::Ref<Element2D>, 3> providerMarks;  // A, B, C
  engine::Ref<Label2D> statusCaption;
  engine::Ref<Label2D> loginCaption;
  engine::Ref<Label2D> caption2229, caption2224, caption2262, caption2266, caption2268;
  std::array<engine::Ref<Label2D>, 9> captionLabels;
  engine::Ref<Toggle2D> linkNewsletterToggle;
  // The document buttons of the consent panel and of the sign-up panel.
  engine::Ref<Button2D> consentTermsButton, consentPrivacyButton;
  engine::Ref<Button2D> signUpTermsButton, signUpPrivacyButton;

  std::string pendingLinkCode;
  std::string pendingLinkProvider;
  int32_t selectedRegion = 0;

 private:
  void Refuse(int32_t titleId, int32_t textId);
  void WireClick(const engine::Ref<Button2D>& button, void (AccountFormWindow::*handler)(const UiEvent&));
};

}  // namespace game

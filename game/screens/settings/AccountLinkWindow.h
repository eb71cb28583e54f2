#pragma once
// How the game account is tied to other identities: the device's platform
// account and the account service's transfer codes. Six pages on a page
// machine: 1 the resting page, 2 no platform account, 3 the platform
// account is the linked one, 4 an issued code counting its 60 s down, 5 a
// code to type, 6 an error. The account session does the work; the window
// starts its operations and turns their result texts into pages. Created
// once and kept; an accepted typed code restarts the client at scene 0.
//
// Every element the prefab may leave empty is tested before use.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/core/GenericStateMachine.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class Label2D;
class TextField2D;
class UiEvent;

class AccountLinkWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/AccountLink";
  // The info label texts, in field order: set B when the account type is
  // the second accepted text, set A otherwise.
  static constexpr std::array<int32_t, 7> kTextSetA = {4203, 4205, 4207, 4210, 4212, 4214, 4216};
  static constexpr std::array<int32_t, 7> kTextSetB = {4202, 4204, 4206, 4209, 4211, 4213, 4215};
  static constexpr float kCodeSeconds = 60.0f;
  // Pages.
  static constexpr int32_t kRestPage = 1;
  static constexpr int32_t kNoPlatformPage = 2;
  static constexpr int32_t kLinkedPage = 3;
  static constexpr int32_t kCodePage = 4;
  static constexpr int32_t kCodeEntryPage = 5;
  static constexpr int32_t kErrorPage = 6;
  // The error texts (our wording): the opening's and the sign-in's link
  // refusals, and the prefixes of the four operations' failures.
  static constexpr std::string_view kOtherAccountText = "This platform account belongs to another game account.";
  static constexpr std::string_view kCannotLinkText = "This platform account cannot be linked to this game account.";
  static constexpr std::string_view kCodeIssuePrefix = "No code: ";
  static constexpr std::string_view kCodeRedeemPrefix = "The code was not accepted: ";
  static constexpr std::string_view kSignInPrefix = "No sign-in: ";
  static constexpr std::string_view kLinkPrefix = "No link: ";

  AccountLinkWindow();

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  using Screen2DHandler::Close;
  void Close(bool flag) override;
  void Update() override;

  // Hides the content panels and picks page 2, 3 or 6 from the link state.
  void Refresh();
  int32_t CurrentPage() const;

  void OnRequestCodeClicked(const UiEvent& event);
  void OnSubmitCodeClicked(const UiEvent& event);
  void OnPlatformClicked(const UiEvent& event);
  void OnCodeIssued(const std::string& result);
  void OnCodeRedeemed(const std::string& result);
  void OnPlatformSignedIn(const std::string& result);
  void OnPlatformLinked(const std::string& result);

  engine::Ref<Element2D> page2Panel;
  engine::Ref<Element2D> page3Panel;
  engine::Ref<Element2D> errorPanel;
  engine::Ref<Element2D> codePanel;
  engine::Ref<Element2D> codeEntryPanel;
  engine::Ref<Element2D> framePanel;
  std::array<engine::Ref<Label2D>, 7> infoLabels;
  engine::Ref<Label2D> codeLabel;
  engine::Ref<Label2D> countdownLabel;
  engine::Ref<Label2D> errorLabel;
  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> requestCodeButton;
  engine::Ref<Button2D> enterCodeButton;
  engine::Ref<Button2D> submitCodeButton;
  engine::Ref<Button2D> backButton;
  engine::Ref<Button2D> backButton2;
  engine::Ref<Button2D> platformButton;
  engine::Ref<Button2D> closeButton2;
  engine::Ref<TextField2D> codeField;
  GenericStateMachine<int32_t> pages;
  float codeDeadline = -1.0f;
  std::string errorText;

 private:
  void ShowPage(int32_t page);
  void ShowError(std::string text);
  void StepCodePage();
  void OnCloseClicked(const UiEvent& event);
  void OnEnterCodeClicked(const UiEvent& event);
  void OnBackClicked(const UiEvent& event);
};

}  // namespace game

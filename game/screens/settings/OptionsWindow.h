#pragma once
// The options page of the settings frame: music, sound and push switches,
// the language list, the social-network connect, disconnect and invite
// buttons, and the account button that opens the account form. It edits
// the settings directly and writes them when the page is hidden or closed
// with a value changed since the last refresh. The main scene's focus rule
// reads whether a social login the player started here is still pending
// (the platform's sign-in takes the player out of the game meanwhile).
// Created once; listeners are added at the first show.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
class TabView2D;
class UiEvent;

class OptionsWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/Options";
  static constexpr const char* kLanguageCellPrefabPath = "UI/Cells/OptionsLanguage";
  static constexpr int32_t kLanguageChangeTitle = 588;
  static constexpr int32_t kLanguageChangeText = 589;
  static constexpr int32_t kConnectText = 1707;
  static constexpr int32_t kDisconnectText = 1709;
  static constexpr int32_t kAccountLinkText = 2223;
  static constexpr int32_t kAccountLinkedText = 2258;
  static constexpr int32_t kAccountReadyText = 2224;
  static constexpr int32_t kAccountWaitText = 2254;
  // The development aid's grant.
  static constexpr int32_t kDebugGrant = 10000;
  // The link status of an account free to link, at which the account form
  // can be used.
  static constexpr int32_t kLinkReady = 0;
  // Language rows: the flag icon and the check toggle.
  static constexpr size_t kRowIcon = 0, kRowCheck = 1, kRowName = 2;
  // The social badge's label, found under the badge by this name, and
  // where it moves once a login is seen.
  static constexpr std::string_view kBadgeLabelChild = "BadgeLabel";
  static constexpr float kBadgeLabelX = 10.0f, kBadgeLabelY = 14.0f, kBadgeLabelZ = -0.01f;
  // The two texts the social invitation carries: its data and its
  // recipient filter (players who do not play yet).
  static constexpr const char* kInviteData = "invite";
  static constexpr const char* kInviteFilters = R"(["app_non_users"])";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static engine::GameObject* BuildLanguageCellPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // What the main scene does to this window, given when it registers
  // and when it shows.
  static void GiveSceneSteps();

  void Show() override;
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  void Refresh();
  using Screen2DHandler::Close;
  void Close() override;
  void SetActive(bool active) override { Activate(active); }
  // The activate operation: hiding saves a changed setting first.
  void Activate(bool shown);
  void Update() override;

  void SaveIfChanged();
  bool IsSocialLoginPending() const { return socialLoginPending; }
  void MarkLanguageRow(int32_t row);
  void MarkLanguageRowFromOutside(int32_t language);
  void SelectSwitches();
  void RefreshLanguageArea();
  void RefreshSocialArea();

  void OnDebugButton(const UiEvent&);
  void OnMusicSwitch(const UiEvent&);
  void OnSoundSwitch(const UiEvent&);
  void OnPushSwitch(const UiEvent&);
  void OnLanguageSelected(const UiEvent&);
  void OnConnectSocial(const UiEvent&);
  void OnDisconnectSocial(const UiEvent&);
  // The other settings page; nothing while SettingsPagesBlocked.
  void OnSettingsPageButton(const UiEvent&);
  void OnAccountButton(const UiEvent&);
  void OnInvite(const UiEvent&);
  // Window A is the achievements, window B the information pages.
  void OnOpenWindowA(const UiEvent&);
  void OnOpenWindowB(const UiEvent&);
  // The help row's support links and inquiry.
  void OnOpenSupport(const UiEvent&);
  // The contact notice with the build's contact text.
  void OnOpenContact(const UiEvent&);
  void OnSpareButton(const UiEvent&) {}
  void RefreshSocialCaption();
  // The connect button's caption: empty while the social network is
  // logged in (the button is hidden then), else text 1707.
  std::string GetConnectCaption();

  engine::Ref<Button2D> debugButton;
  engine::Ref<Button2D> spareButton;
  engine::Ref<TabView2D> musicSwitch;
  engine::Ref<TabView2D> soundSwitch;
  engine::Ref<TabView2D> pushSwitch;
  engine::Ref<ListView2D> languageList;
  engine::Ref<Label2D> languageCaption;
  engine::Ref<Element2D> socialBadge;
  engine::Ref<Button2D> connectButton;
  engine::Ref<Button2D> disconnectButton;
  engine::Ref<Button2D> inviteButton;
  engine::Ref<Label2D> captionLabel;
  engine::Ref<Element2D> socialExtra;
  std::array<engine::Ref<Button2D>, 2> spareButtons;
  engine::Ref<Button2D> windowAButton;
  engine::Ref<Button2D> windowBButton;
  engine::Ref<Button2D> supportButton;
  engine::Ref<Button2D> contactButton;
  engine::Ref<Button2D> settingsPageButton;
  engine::Ref<Element2D> switchGatedRow;
  engine::Ref<Element2D> pushRow;
  engine::Ref<Element2D> socialShown;
  engine::Ref<Button2D> accountButton;
  engine::Ref<Label2D> accountStatusLabel;

  bool rememberedMusic = false;
  bool rememberedSound = false;
  bool rememberedPush = false;
  int32_t rememberedLanguage = 0;
  // The languages the list offers, by row.
  std::vector<int32_t> offered;
  bool socialLoginPending = false;

 private:
  void Remember();
  Label2D* BadgeLabel() const;
};

}  // namespace game

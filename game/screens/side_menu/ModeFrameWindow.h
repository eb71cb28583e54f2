#pragma once
// The home screen's side menu: a frame with a strip of eight mode tabs, each
// showing a page that is another window, created once through the window
// manager, parented under the frame's content area and shown and hidden
// there. The chosen mode is class-wide, so the menu reopens on the page last
// shown. While open the frame keeps its chat, gift and notice badges fresh
// every 62 frames.

#include <array>
#include <cstdint>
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
class TabView2D;
class UiEvent;

class ModeFrameWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/ModeFrame";
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  // The tab index is the mode's number.
  enum class Mode : int32_t {
    Clan = 0,
    Blank = 1,  // shows no page: nothing is created, shown or hidden
    Chat = 2,
    Inbox = 3,
    Notice = 4,
    Settings = 5,  // the options or the graphics page, by subMode
    Social = 6,
    Rank = 7,
  };
  // Each settings page's button asks for the other page: the graphics
  // page's for sub-mode 0, the options page's for sub-mode 1. The settings
  // tab shows sub-mode 0, the options page.
  enum class SettingsPage : int32_t { Options = 0, Graphics = 1 };
  static constexpr int32_t kModeCount = 8;

  // Class-wide, kept across closings.
  static inline Mode currentMode = Mode::Clan;
  static inline SettingsPage subMode = SettingsPage::Options;

  // Badges are refreshed when the counter read is this or more: once every
  // 62 frames.
  static constexpr int32_t kBadgeRefreshFrames = 61;
  // The device generation whose panel clips have their own variant.
  static constexpr int32_t kTallScreenGeneration = 39;
  static constexpr std::string_view kOpenClip = "menu_open";
  static constexpr std::string_view kOpenClipTall = "menu_open_tall";
  static constexpr std::string_view kCloseClip = "menu_close";
  static constexpr std::string_view kCloseClipTall = "menu_close_tall";
  static constexpr int32_t kClaimSoundA = 107;
  static constexpr int32_t kClaimSoundB = 88;
  // The chat channel the menu wants the notice of.
  static constexpr int32_t kMenuChatChannel = 1;
  static constexpr float kDimmedAlpha = 0.5f;
  static constexpr float kDimmedCaptionAlpha = 0.75f;

  using Screen2DHandler::Close;
  using Screen2DHandler::Open;
  void Show() override;
  // The opening refresh: badges reset, the chat notice and the clan's pages
  // asked for, buttons dimmed, the panel slides in and the remembered page
  // shows (the clan page while a match window is open).
  void Open(bool flag) override;
  // Every page closed and forgotten, the clan members' data sent.
  void Close(bool flag) override;
  void Update() override;

  // true: the strip's normal look and the page of currentMode; false: the
  // strip's disabled look and every page hidden.
  void ShowMode(bool show);
  void OnTabChanged(const UiEvent& event);
  void OnCloseButton(const UiEvent& event);
  // The menu buttons along the top open what their captions name, over the
  // menu: the player's battle lists, the clan war (as the HUD's war
  // shortcut enters it), the rewards to collect.
  void OnBattlesButton(const UiEvent& event);
  void OnClanWarButton(const UiEvent& event);
  void OnRewardsButton(const UiEvent& event);
  // Mode 5, sub-mode 0: the options page.
  void OpenSettingsSubPage0();
  // Mode 5, sub-mode 1: the graphics page, subMode back to 0 afterwards.
  void OpenSettingsSubPage1();
  // Called by the HUD's menu button right after it opened the frame.
  void ShowMode2();
  // Slides the panel out, then closes the side menus.
  void SlideOutAndClose();
  void CloseSideMenus(const UiEvent& event);
  void RefreshChatBadges();
  void RefreshGiftTimer();
  void RefreshNoticeBadge();
  void PlayClaimSounds();

  // The remaining seconds to the next timed gift, or none when it is ready.
  static bool GiftRemaining(int32_t& remaining);

  engine::Ref<Button2D> closeButton;
  engine::Ref<Element2D> contentRoot;
  engine::Ref<Element2D> menuPanel;  // carries the panel's animation
  engine::Ref<TabView2D> tabView;
  engine::Ref<Element2D> refreshMark;
  engine::Ref<Button2D> menuButtonA;
  engine::Ref<Label2D> chatBadge;
  engine::Ref<Button2D> menuButtonB;
  engine::Ref<Button2D> menuButtonC;
  engine::Ref<Element2D> newMark;
  engine::Ref<Button2D> menuButtonD;
  engine::Ref<Element2D> noticeBadge;
  engine::Ref<Button2D> menuButtonE;
  engine::Ref<Label2D> giftTimerLabel;
  engine::Ref<Element2D> giftReadyMark;
  engine::Ref<Label2D> specialChatBadge;
  engine::Ref<Screen2DHandler> page0Window;
  engine::Ref<Screen2DHandler> graphicsPageWindow;
  engine::Ref<Screen2DHandler> optionsPageWindow;
  engine::Ref<Screen2DHandler> page4Window;
  engine::Ref<Screen2DHandler> page3Window;
  engine::Ref<Screen2DHandler> page2Window;
  engine::Ref<Screen2DHandler> page6Window;
  engine::Ref<Screen2DHandler> page7Window;
  int32_t badgeFrameCounter = 0;

 private:
  // The open side menu's badge follows every notice reply.
  void OnDestroy() override;
  int64_t noticeListener_ = 0;
  // The eight page fields in their declaration order.
  std::array<engine::Ref<Screen2DHandler>*, 8> Pages();
  // The field of the current page and its window, created when missing;
  // null field for a mode without a page.
  engine::Ref<Screen2DHandler>* PageField(Screen2DHandler*& created);
  void PlayPanelClip(std::string_view clip, std::string_view tallClip);
};

}  // namespace game

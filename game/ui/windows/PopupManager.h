#pragma once
// The one place through which the game shows message boxes, notices and the
// wait indicator. Popups are not windows of the window manager: each is
// made from its own prefab, set up, opened and, when it closes, destroys
// itself. The manager keeps references only to the popups of which at most
// one should exist (wait indicator, notice, the current message box, the tap
// notice, the achievement notice); a reference to a popup that destroyed
// itself simply stops being present.
//
// The kit's popups are registered here (RegisterPrefabs); the client's
// popups show themselves through CreatePopup, and the client registers
// their prefabs (SharedPopups::RegisterPrefabs), the tap notice's among
// them: a notice through ShowMessageBoxOfType opens whatever notice the
// prefab at kTapNoticePath makes, with its text and title.
//
// The message box styles are MessageBoxStyle's; a notice runs the first
// callback when it closes. Texts are the player's texts; the ...ById forms
// and the ready-made boxes read them from the string table.
//
// Each new message box is placed 0.2 in front of the frontmost screen, and
// never further back than -150.2.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/media/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/Screen2D.h"

namespace game {

class AchievementNoticePopup;
class ChoiceDialogPopup;
class MessageBoxPopup;
class NoticePopup;
class QuantityPickerPopup;
class WaitIndicatorPopup;
class Screen2DHandler;

class PopupManager {
 public:
  static constexpr std::string_view kMessageBoxPath = "UI/Popups/MessageBox";
  static constexpr std::string_view kPlainMessageBoxPath = "UI/Popups/PlainMessageBox";
  static constexpr std::string_view kNoticePath = "UI/Popups/Notice";
  static constexpr std::string_view kAltNoticePath = "UI/Popups/AltNotice";
  // The client's tap notice (a NoticePopup with a title) has its prefab here.
  static constexpr std::string_view kTapNoticePath = "UI/Popups/TapNotice";
  static constexpr std::string_view kWaitIndicatorPath = "UI/Popups/WaitIndicator";
  static constexpr std::string_view kChoiceDialogPath = "UI/Popups/ChoiceDialog";
  static constexpr std::string_view kAchievementNoticePath = "UI/Popups/AchievementNotice";
  static constexpr std::string_view kErrorCodeTitle = "Error";
  static constexpr std::string_view kErrorCodeKeyPrefix = "error_";
  static constexpr float kFrontDepthLimit = -150.0f;
  static constexpr float kFrontStep = 0.2f;

  static PopupManager& Instance();
  // The prefabs of the kit's popups and windows under their paths.
  static void RegisterPrefabs();

  // A new instance of the popup prefab at the path, and its popup of class T;
  // none (logged) when there is no prefab. A prefab without a T is a set-up
  // error (engine::MissingReference). How every popup is made.
  template <class T>
  static T* CreatePopup(std::string_view path) {
    engine::GameObject* instance = InstantiatePrefab(path);
    if (instance == nullptr) return nullptr;
    T* popup = instance->GetComponent<T>();
    if (popup == nullptr) DiscardWithoutPopup(instance, path);
    return popup;
  }

  // ---- message boxes ----
  bool ShowMessageBox(MessageBoxStyle style, std::optional<std::string> title, std::optional<std::string> message,
                      const UiEventHandler& first = {}, const UiEventHandler& second = {});
  bool ShowMessageBoxCore(MessageBoxStyle style, std::optional<std::string> title,
                          std::optional<std::string> message, const UiEventHandler& first,
                          const UiEventHandler& second, bool alternateLabel);
  bool ShowMessageBoxOfType(MessageBoxStyle style, std::optional<std::string> title,
                            std::optional<std::string> message, const UiEventHandler& first = {},
                            const UiEventHandler& second = {});
  // Title and message by string-table text id (what the client's failures use).
  bool ShowMessageBoxById(MessageBoxStyle style, int32_t titleId, int32_t messageId,
                          const UiEventHandler& first = {}, const UiEventHandler& second = {});
  bool ShowPlainMessageBox(std::optional<std::string> message, const UiEventHandler& first,
                           const UiEventHandler& second);
  bool ShowMessageBoxWithOption(int32_t optionValue, std::optional<std::string> title,
                                std::optional<std::string> message, const UiEventHandler& option,
                                const UiEventHandler& close);
  MessageBoxPopup* CreateMessageBoxWithOption(int32_t optionValue, std::optional<std::string> title,
                                              std::optional<std::string> message, const UiEventHandler& option,
                                              const UiEventHandler& close);
  MessageBoxPopup* GetMessageBox() const;
  void SetMessageBox(MessageBoxPopup* box);
  void CloseMessageBox();
  // While held, the message box on screen stays: no other box replaces it.
  void HoldMessageBox() { holdMessageBox_ = true; }
  void ReleaseMessageBox() { holdMessageBox_ = false; }
  bool messageBoxHeld() const { return holdMessageBox_; }
  void SuppressMessageBoxes() { suppressed_ = true; }
  void AllowMessageBoxes() { suppressed_ = false; }
  bool messageBoxesSuppressed() const { return suppressed_; }

  // ---- ready-made boxes ----
  bool ShowGenericError();
  bool ShowErrorCode(int32_t code);
  bool ShowConfirm949(const UiEventHandler& a, const UiEventHandler& b);
  bool ShowConfirm4033();
  bool ShowConfirm4493(const UiEventHandler& callback, int64_t x, int64_t y);
  bool ShowConfirm3906();

  // ---- dialogs ----
  // The icon goes to the dialog's second icon holder when useIconHolderB.
  ChoiceDialogPopup* CreateChoiceDialog(std::optional<std::string> title, std::optional<std::string> text,
                                        std::shared_ptr<engine::Texture> icon, bool useIconHolderB, int32_t value,
                                        const UiEventHandler& confirm, const UiEventHandler& cancel);
  bool ShowChoiceDialog(int32_t value, std::optional<std::string> title, std::optional<std::string> text,
                        std::shared_ptr<engine::Texture> icon, bool useIconHolderB, const UiEventHandler& confirm,
                        const UiEventHandler& cancel, bool costEnabled);
  bool ShowSingleChoiceDialog(std::optional<std::string> title, std::optional<std::string> text,
                              std::shared_ptr<engine::Texture> icon, bool useIconHolderB,
                              const UiEventHandler& confirm);
  ChoiceDialogPopup* ShowPairChoiceDialog(std::optional<std::string> title, std::optional<std::string> text,
                                          std::shared_ptr<engine::Texture> icon, bool useIconHolderB,
                                          const UiEventHandler& confirm, const UiEventHandler& cancel);
  // The caller keeps the dialog and reads GetCount in its confirm callback.
  ChoiceDialogPopup* ShowQuantityDialog(std::optional<std::string> title, std::optional<std::string> text,
                                        int32_t maximum, int32_t unitValue, std::shared_ptr<engine::Texture> icon,
                                        bool useIconHolderB, const UiEventHandler& confirm,
                                        const UiEventHandler& cancel);
  // A small information popup with the text (and an optional second line);
  // nothing keeps it.
  void ShowInfoPopup(std::optional<std::string> text, std::optional<std::string> second = std::nullopt);
  // A completed achievement's notice; nothing while one is shown.
  void ShowAchievementNotice(const std::string& name, std::shared_ptr<engine::Texture> icon, int32_t premium);
  AchievementNoticePopup* GetAchievementNotice() const { return achievementNotice_.Get(); }
  // Pair choice dialogs titled 4623: message 4620 formatted with x and y,
  // message 4621 formatted with x.
  ChoiceDialogPopup* ShowChoice4620(const UiEventHandler& confirm, const UiEventHandler& cancel, int64_t x,
                                    int64_t y, std::shared_ptr<engine::Texture> icon);
  ChoiceDialogPopup* ShowChoice4621(const UiEventHandler& confirm, const UiEventHandler& cancel, int64_t x,
                                    std::shared_ptr<engine::Texture> icon);

  // ---- the two-choice box ----
  // A question with a title, a text and two buttons: the first runs the
  // first callback, the second the second, each after the box closes. The
  // client's screens register the box they show (the kit sits below them);
  // without one the kit's choice dialog in its pair layout asks instead.
  using TwoChoiceBox = bool (*)(std::optional<std::string> title, std::optional<std::string> text,
                                const UiEventHandler& first, const UiEventHandler& second);
  void SetTwoChoiceBox(TwoChoiceBox box) { twoChoiceBox_ = box; }
  bool ShowTwoChoice(std::optional<std::string> title, std::optional<std::string> text, const UiEventHandler& first,
                     const UiEventHandler& second);

  // ---- item dialogs ----
  // Pair dialogs titled 4623 with the item's picture: text 4620 formatted
  // with the item's text and the building's name (applying it to the
  // building), text 4621 formatted with the item's name (using it). The
  // caller keeps the dialog while its answer is awaited.
  static constexpr int32_t kItemConfirmTitleId = 4623;
  static constexpr int32_t kApplyConfirmTextId = 4620;
  static constexpr int32_t kUseConfirmTextId = 4621;
  ChoiceDialogPopup* ShowApplyConfirm(const std::string& itemText, const std::string& buildingName,
                                      std::shared_ptr<engine::Texture> picture, const UiEventHandler& confirm,
                                      const UiEventHandler& cancel);
  ChoiceDialogPopup* ShowUseConfirm(const std::string& itemName, std::shared_ptr<engine::Texture> icon,
                                    const UiEventHandler& confirm, const UiEventHandler& cancel);
  // A one-button dialog with the item's icon.
  bool ShowItemInfo(std::optional<std::string> title, std::optional<std::string> text,
                    std::shared_ptr<engine::Texture> icon);
  // The quantity picker of an item (its window row), opened and set up; none
  // without its prefab. The confirm callback reads GetQuantity.
  QuantityPickerPopup* ShowQuantityPicker(const std::string& title, const std::string& name, int32_t maximum,
                                          int32_t valuePerItem, std::shared_ptr<engine::Texture> icon,
                                          const UiEventHandler& confirm);

  // ---- notices ----
  bool ShowNotice(std::optional<std::string> text);
  bool ShowAltNotice(std::optional<std::string> text);
  void CloseNotice();
  NoticePopup* GetNotice() const;
  void CloseTapNotice();

  // ---- wait indicator ----
  bool ShowWaitIndicator();
  void HideWaitIndicator();
  bool IsWaitIndicatorShown() const;
  void ShowWaitBusy();
  void SetWaitRetryVisible(bool visible);
  WaitIndicatorPopup* GetWaitIndicator() const;

  // ---- other ----
  // Opens the client configuration's third link.
  void OpenConfiguredLink();
  static constexpr int kConfiguredLinkIndex = 2;
  void QuitApplication();
  // Whether a message box is in the scene.
  bool IsPopupInScene() const;
  void PlaceInFront(Screen2D* screen);
  // The smallest world z of the scene's screens, 10000 when there are none.
  float GetFrontmostDepth() const;

  static void ResetToStart();

 private:
  PopupManager() = default;
  static engine::GameObject* InstantiatePrefab(std::string_view path);
  [[noreturn]] static void DiscardWithoutPopup(engine::GameObject* instance, std::string_view path);
  bool ShowNoticeFrom(std::string_view path, std::optional<std::string> text, bool reuse);

  engine::Ref<WaitIndicatorPopup> waitIndicator_;
  engine::Ref<NoticePopup> notice_;
  engine::Ref<MessageBoxPopup> messageBox_;
  engine::Ref<Screen2DHandler> tapNotice_;
  engine::Ref<AchievementNoticePopup> achievementNotice_;
  bool suppressed_ = false;
  bool holdMessageBox_ = false;
  TwoChoiceBox twoChoiceBox_ = nullptr;
};

}  // namespace game

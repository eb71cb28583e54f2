#pragma once
// The window in which the tutorial talks to the player. Each dialog is a
// prefab of its own, found by the dialog's name under kDialogFolder; the
// window loads the named dialog into itself and binds whatever optional
// children it has (five action buttons, continue and claim buttons, three
// reward amounts, a picture, the tap-to-continue targets) to fixed actions:
// completing the tutorial's current action, claiming a step's reward into
// the wallet, opening the guide link (which earns a grant, command 130009),
// opening the catalogue, or ending the tutorial battle. The tutorial's table
// may give a dialog text in place of a dialog name: such a dialog is shown
// on the plain dialog with that text. Created once and kept for the process;
// TutorialDialogService opens it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Texture;
class Transform;
}  // namespace engine

namespace game {

class GuideLinkRewardRequest;
class UiEvent;

class GuideMissionWindow : public Screen2DHandler {
 public:
  using Completion = std::function<void()>;

  static constexpr std::string_view kPrefabPath = "UI/Windows/GuideMission";
  static constexpr std::string_view kDialogFolder = "UI/GuideDialogs/";
  // The dialog shown for a name that is no dialog prefab (a dialog text).
  static constexpr std::string_view kPlainDialog = "guide_plain";
  // The window's own child behind the dialog.
  static constexpr std::string_view kBackdropName = "Backdrop";
  // The children of a dialog, by their path below the dialog's root.
  static constexpr std::array<std::string_view, 5> kActionPaths = {"LinkButton", "SkipButton", "CatalogueButton",
                                                                   "FinishButton", "BlockButton"};
  static constexpr std::string_view kContinuePath = "ContinueButton";
  static constexpr std::string_view kClaimPath = "ClaimButton";
  static constexpr std::array<std::string_view, 3> kAmountPaths = {"Amount1", "Amount2", "Amount3"};
  static constexpr std::string_view kPicturePath = "Picture";
  static constexpr std::string_view kTapPath = "Tap";
  static constexpr std::string_view kSecondTapPath = "TapArea";
  static constexpr std::string_view kTextPath = "Text";
  static constexpr std::string_view kAvatarPath = "Avatar";
  static constexpr std::string_view kAdjustedPath = "Adjusted";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // Hands the tutorial's dialog service the steps that show and close this
  // window (RegisterWindow gives them too).
  static void GiveDialogSteps();
  // The battle input's step of the guide, given as the program loads.
  static void GiveBattleStep();

  // Stores the dialog's name (or text), whether a tap continues it, and what
  // runs when it is tapped on.
  void Setup(std::string text, bool mode, Completion onComplete);
  // Opens the window for the dialog of the mode and completion.
  virtual void Open(bool mode, Completion onComplete);
  using Screen2DHandler::Open;
  // Opens the window and builds the dialog named by Setup.
  void Refresh();
  // Forgets the dialog's instance, then the base close.
  void Close() override;
  using Screen2DHandler::Close;
  // Deactivates, or activates again, the dialog's instance when there is one.
  void HideOverlay();
  void ShowOverlay();
  // The signed-in player's avatar on the dialog's avatar label, when it has one.
  void ShowPlayerAvatar();
  // Every twelfth call shows the tap element again and rewires it.
  void Update() override;

  void OnContinue(const UiEvent&);
  void OnClaimReward(const UiEvent&);
  void OnTapContinue(const UiEvent&);
  void OnLinkClick(const UiEvent&);
  void OnSkipLink(const UiEvent&);
  void OnOpenCatalogue(const UiEvent&);
  void OnFinishBattle(const UiEvent&);
  void OnBlockClick(const UiEvent&) {}
  void OnLinkRewardReply(GuideLinkRewardRequest& reply);

  // The dialog's name, or its text for the plain dialog.
  std::string text;
  // Tap to continue.
  bool mode = false;
  Completion onComplete;
  // Shown on the picture label; may be empty.
  std::shared_ptr<engine::Texture> picture;
  // The newest instance of the dialog; may be empty.
  engine::Ref<engine::GameObject> overlay;

  std::array<engine::Ref<Button2D>, 5> actionButtons;
  engine::Ref<Button2D> continueButton;
  engine::Ref<Button2D> claimButton;
  std::array<engine::Ref<Label2D>, 3> amountLabels;
  engine::Ref<Button2D> tapElement;
  engine::Ref<InteractiveElement2D> secondTapElement;
  engine::Ref<Element2D> backdrop;
  int32_t frameCounter = 0;

 private:
  void BuildDialog();
  void BindRewardAndContinue();
  void BindTapTargets();
  engine::Transform* DialogChild(std::string_view path) const;
};

}  // namespace game

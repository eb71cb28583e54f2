#pragma once
// What the tutorial changes on the screens: it limits touch input to the
// element the player must use, prepares each action when its dialog opens
// (pauses or resumes the battle, opens the hub's panels), reacts when a step
// is entered, and applies the progression rules by which the main HUD's and
// the hub's buttons appear step by step. A few short routines complete an
// action or pause the battle after a delay; they run on the persistent
// runner so they survive window changes. No state of its own: it reads
// TutorialManager.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/runtime/Coroutine.h"

namespace game {

class Element2D;

class TutorialGuide {
 public:
  static TutorialGuide& Instance();

  // ---- touch restriction, through the kit root ----
  // Only the element receives touches (keep: the world stays blocked).
  void RestrictTouchTo(Element2D* element, bool keep);
  // Nothing receives touches.
  void BlockTouch();
  // Lifts any restriction, when the kit root exists.
  void ReleaseTouch();
  // The same where the caller knows the kit root exists.
  void ReleaseTouchNow();

  // Right after the action's dialog opened.
  void PrepareAction(int32_t actionId);
  void OnStepEntered(int32_t step);

  // The main HUD's elements the progression rules show and hide, by role
  // (MainGroups stands for the HUD's six main groups).
  enum class HudElement {
    MainGroups,
    UnitButton,
    SideToggle,
    CommanderButton,
    ResetNoticeButton,
    PlayerRowsButton,
    RewardInboxButton,
    Kind13Button,
    MainGroupE,
    OwnBaseElementE,
    CommanderAnimation,
    OwnBasePanel,
    StepGatedElement,
  };
  // The battle hub's elements, likewise (GuideObject is created when it is
  // first shown).
  enum class HubElement {
    EndBattleButton,
    CommanderSlotsPanel,
    BoardPartA,
    OptionalButtonsFrame,
    BoardPartC,
    DeployPanel,
    CommanderListButton,
    GuideObject,
    GuideElementA,
    GuideElementB,
    TutorialShownElement,
    TutorialHiddenElementA,
    TutorialHiddenElementB,
    TutorialHiddenElementC,
    SkillLock,
    // The guide's two labels: they take a text, not a visibility.
    GuideLabel,
    GuideLabelB,
  };
  template <class Element>
  using ShowElement = std::function<void(Element, bool shown)>;
  template <class Element>
  using SetElementText = std::function<void(Element, const std::string& text)>;

  // The HUD's buttons by the tutorial's progress, told to the HUD in the
  // order the rules set them (the HUD says whether its rename was paid);
  // nothing with the skip switch on.
  void ApplyHudProgress(bool renamePaid, const ShowElement<HudElement>& show);
  // The HUD's tutorial group on the open HUD.
  void SetHudButtonsHidden(bool hidden);
  // The tutorial runs and is at step 10 or before.
  bool IsEarlyTutorial() const;
  // The battle screen's elements by the tutorial's progress, told to the
  // hub likewise; nothing with the skip switch on.
  // The guide's labels get the bonus text (583) with the game constant of
  // the bonus it shows.
  void PlaceBattlePointers(const ShowElement<HubElement>& show, const SetElementText<HubElement>& setText = {});
  static constexpr int32_t kGuideBonusText = 583;

  // The screens' parts of an action's preparation, given by the battle hub
  // and the main HUD when they register. Each hub step acts on the open
  // hub and answers whether it was open; a step not given answers false.
  struct ScreenSteps {
    std::function<bool(bool first, bool second, bool third)> offerHubTabs;
    std::function<bool(bool first, bool second, bool third)> animateHubPanels;
    std::function<bool(HubElement element, bool shown)> showHubElement;
    // The hub's armed unit type is dropped.
    std::function<bool()> clearArmedUnit;
    // Shows or hides the tutorial group of the open HUD.
    std::function<void(bool hidden)> hudButtonsHidden;
  };
  static inline ScreenSteps screenSteps;

  // ---- timed routines ----
  void RunCoroutine(engine::IEnumerator routine);
  // 0.5 s later the battle pauses.
  void PauseBattleSoon();
  // 0.5 s later the battle pauses while action 109 is still current, else resumes.
  void ToggleBattleForAction109();
  // 0.5 s later action 106 completes.
  void CompleteAction106Soon();
  // The battle resumes at once; 0.01 s later action 112 completes and the battle pauses.
  void CompleteAction112AndPause();

  // Completes the action when the tutorial waits for the player on it.
  static void CompleteAction(int32_t actionId);
  static void PauseBattle();
  static void ResumeBattle();

 private:
  TutorialGuide() = default;
};

}  // namespace game

#pragma once
// The heads-up display over the home base. What stands is what the tutorial
// reads and changes of it: its two side panels and busy flag, the
// screen-clear test the tutorial's start conditions ask, and the elements
// whose visibility the tutorial's progression rules set (any of them may be
// left empty by the prefab and is then skipped), and the battle button that
// opens the wave-defence lobby, and the wallet counters. Its timers and
// menus come with pending(MainHudWindow::Refresh).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "engine/runtime/Time.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class Label2D;
class ProgressBar2D;
class TextField2D;
class UiEvent;

class MainHudWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/MainHud";
  // The display's elements, each bound to its field.
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // The HUD registered and open; null otherwise.
  static MainHudWindow* GetOpen();

  // Every opening redraws the HUD as a whole: the elements that only other
  // operations show go hidden; on the own base the player panel, the work
  // slots, the badges and the flying models are refilled; on a visited
  // base the own-base badges go.
  using Screen2DHandler::Open;
  void Open() override;
  // Wires the feature buttons once.
  void Show() override;
  // Incremented by every redraw.
  static inline int32_t refreshCount = 0;

  // Either side panel shows.
  bool IsSidePanelShown() const;
  // Whether the tutorial may start a step over what the screen holds: always
  // during the battle-result delay; between steps 41 and 60 the side panels
  // close and it is clear; otherwise clear when no other window is open but
  // the tutorial dialog and the base action bar, and both side panels are
  // hidden.
  bool IsScreenClearForTutorial();

  engine::Ref<Element2D> leftSidePanel;
  engine::Ref<Element2D> rightSidePanel;
  // Class-wide: false while the HUD's buttons are locked; the action bar
  // ignores its default action meanwhile.
  static inline bool hudInputReady = true;
  // A HUD animation or request runs; the tutorial waits for it.
  bool busy = false;
  // The HUD keeps its menu button hidden while set.
  bool menuSuppressed = false;
  bool keyedListOpenPending = false;  // the item list is requested; its window opens on the reply

  // ---- elements the tutorial shows and hides ----
  std::array<engine::Ref<Element2D>, 6> tutorialGroup;  // the menu button is one of them
  engine::Ref<Element2D> menuButton;
  engine::Ref<Element2D> lateButtonA;
  engine::Ref<Element2D> lateButtonB;
  engine::Ref<Element2D> lateButtonC;
  engine::Ref<Element2D> lateButtonD;
  engine::Ref<Element2D> lateButtonE;
  engine::Ref<Element2D> earlyHidden;
  engine::Ref<Element2D> inboxButton;
  engine::Ref<Element2D> unitButton;
  engine::Ref<Element2D> finishedMarker;
  engine::Ref<Element2D> optionButton;
  engine::Ref<Element2D> levelPanel;

  // ---- the base's bookkeeping ----
  // "free/total" work slots; with the effect, the count's animation plays.
  void RefreshCountText(bool withEffect);
  // Shown when a production building's construction completes.
  void ShowProductionHint();
  // The two optional buttons go (the level-5 notice replaces them).
  void HideOptionalButtons();
  engine::Ref<Label2D> workSlotCountLabel;
  engine::Ref<Element2D> workSlotCountEffect;
  engine::Ref<Element2D> productionHintElement;
  engine::Ref<Element2D> optionalButtonA;
  engine::Ref<Element2D> optionalButtonB;

  // ---- markers and the player's avatar ----
  // The slot-entry marker shows while the slot entry model's price percent
  // lies strictly between 0 and 100 and one of its entries is unlocked.
  void RefreshSlotEntryMarker();
  // The owned-items marker.
  void SetMarkerVisible(bool visible);
  // The icon of the player's avatar on the player element.
  void RefreshAvatar();
  engine::Ref<Element2D> slotEntryMarker;
  engine::Ref<Element2D> ownedItemsMarker;
  engine::Ref<Label2D> avatarIcon;
  // ---- store marks and the server announcement ----
  // The store button's badge (a premium pack or a timed offer is boosted)
  // and its marker (any store offer is).
  void SetStoreBadge(bool shown);
  void SetStoreMarker(bool shown);
  // Once per announcement: while it has not been shown and the HUD is open
  // and not busy, marks it shown and shows it in a one-button box (title
  // 2476).
  void ShowAnnouncement();
  engine::Ref<Element2D> storeBadge;
  engine::Ref<Element2D> storeMarker;
  bool storeBadgeShown = false;
  bool storeMarkerShown = false;
  // ---- the player panel, the name entry and the board value ----
  // The player's name into the panel.
  void RefreshPlayerPanel();
  // The name entry again, emptied (the name asked for was taken).
  void ReopenNameEntry();
  // The name entry goes and the player panel shows again.
  void CloseNameEntry();
  // The board value into its label; the label shows only when asked to.
  void ShowBoardValue(int32_t value, bool show);
  // The player card goes and the statistics window opens.
  void OpenBattleStatsWindow();
  engine::Ref<Element2D> playerCard;
  engine::Ref<Element2D> playerPanel;
  engine::Ref<Label2D> playerNameLabel;
  engine::Ref<Element2D> renamePanel;
  engine::Ref<TextField2D> renameField;
  engine::Ref<Label2D> boardValueLabel;

  // ---- badges and the base's flying models ----
  // The claimable-achievements count (more than nine as one text) and the
  // battle-list badge while the list holds a battle; nothing while another
  // player's base is shown.
  void RefreshAchievementBadges();
  // A flying model for every flying-model building (one per type).
  static void SpawnBuildingCompanions();
  static constexpr std::string_view kMoreThanNine = "9+";
  engine::Ref<Label2D> achievementBadge;
  engine::Ref<Element2D> friendBattleBadge;

  // ---- the side menu ----
  // The press of a HUD button: the pressed element's highlight animation
  // plays and the side menu closes.
  void OnButtonPressed(const UiEvent& event);
  // Opens the mode frame on its chat page, unless the item window is open
  // or coming, or the side menu is open already.
  void OnMenuButton(const UiEvent&);
  // While the side menu is open: the mode frame closes (when registered)
  // and the flag clears.
  void CloseSideMenu();
  bool sideMenuOpen = false;
  // Hidden while the mode frame is open.
  engine::Ref<Element2D> mainGroupE;

  // ---- feature buttons ----
  // Opens the wave-defence lobby once the mode is unlocked; otherwise a
  // notice (text 4123) names the main building level it needs.
  void OnBattleButton(const UiEvent&);
  static constexpr int32_t kBattleLockedTextId = 4123;
  engine::Ref<Button2D> battleButton;

  // ---- a store purchase started from the HUD ----
  // Nothing when the device may not pay; otherwise the wait indicator goes
  // up and the store listener buys the product for the signed-in player
  // (the quantity is handed on, unused). The HUD's step then watches the
  // listener.
  void StartPurchase(const std::string& productId, int32_t quantity);
  // While a purchase waits: an answer (success or failure) takes the wait
  // indicator down, a failure with a box (title 1304, text 3908); after
  // 300 s without one the wait ends with a notice (text 4021).
  void StepPurchaseWait(float deltaSeconds);
  void Update() override;
  static constexpr float kPurchaseWaitLimit = 300.0f;
  bool purchasePending = false;
  float purchasePendingSeconds = 0.0f;

  // ---- the wallet counters ----
  // Every wallet change ends here (the HUD listens to the main scene's
  // wallet notification): each count runs from what it shows to the new
  // amount within half a second, and an amount that grew restarts its gain
  // effect on the HUD and on the item window, once that window was made.
  void RefreshCurrencyCounters();
  // One counting step; the frame update repeats it while a count runs. The
  // first step settles every count at once.
  void StepCurrencyCounters();
  static constexpr float kCountSeconds = 0.5f;
  std::array<engine::Ref<Label2D>, 3> resourceLabels;  // resources 1 to 3
  engine::Ref<Label2D> premiumLabel;
  std::array<engine::Ref<ProgressBar2D>, 3> resourceBars;  // against the storage limits
  std::array<engine::Ref<Element2D>, 3> resourceGainEffects;
  engine::Ref<Element2D> premiumGainEffect;
  engine::Ref<Element2D> battleToggleMark;
  engine::Ref<Element2D> rankButton;
  // The four counts in the order resource 1, 2, 3, premium: the value each
  // starts from, the amount it runs to, and the time spent on its run.
  static constexpr size_t kCounters = 4;
  bool countersInitialised = false;
  bool countersAnimating = false;
  std::array<int32_t, kCounters> shownAmounts{};
  std::array<int32_t, kCounters> targetAmounts{};
  std::array<float, kCounters> elapsedSeconds{};
  std::array<int32_t, 3> shownCapacities{};
  // What a counting step last drew on each bar; the item window's bars show
  // the same fill.
  std::array<float, 3> barFractions{};

 private:
  int64_t walletListener_ = 0;
  void OnDestroy() override;
};

}  // namespace game

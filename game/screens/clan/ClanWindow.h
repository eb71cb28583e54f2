#pragma once
// The clan window: one framed window with ten pages through which a player
// without a clan finds, joins or founds one, and a member sees the own
// clan, its members, join requests, invitations, donations and gifts. The
// frame keeps the page switch, the two tab button sets behind the eight tab
// slots, the requests each opening makes, the per-frame step (join
// cooldown, leader cooldown, steppers, held donation, gift and commander
// timers, reply flags, the clan request in flight) and the shared failure
// messages of the clan actions. Created once and kept for the run.

#include <array>
#include <memory>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "game/models/ClanModel.h"
#include "game/core/EnumCode.h"
#include "game/core/PlayerSummary.h"
#include "game/data/rows/TroopType.h"
#include "game/net/messages/clan/ClanJoinMode.h"
#include "game/screens/social/FramedWindow.h"
#include "game/ui/kit/ListItem2D.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct LayoutArea;

class Button2D;
class Element2D;
class InteractiveElement2D;
class Label2D;
class ListView2D;
class PrefabBuilder;
class ProgressRecord;
class ProgressBar2D;
class TextField2D;
class Toggle2D;
class UiEvent;
enum class RequestedResource : int32_t;

class ClanWindow : public FramedWindow {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/Clan";
  static constexpr int32_t kPageCount = 10;
  static constexpr size_t kTabSlotCount = 8;
  static constexpr size_t kTabButtonCount = 5;  // the slots that select pages
  // Set A's eighth slot, the request board's count, and the tab of that board.
  static constexpr size_t kBoardCountSlot = 7;
  static constexpr int32_t kBoardTab = 5;
  static constexpr int32_t kUnitSlotCount = 18;  // one donation slot per unit type

  // Pages.
  static constexpr int32_t kLandingPage = 1;
  static constexpr int32_t kCreatePage = 2;
  static constexpr int32_t kSearchPage = 3;
  static constexpr int32_t kInvitationsPage = 4;
  static constexpr int32_t kEditPage = 5;
  static constexpr int32_t kClanPage = 6;
  static constexpr int32_t kJoinRequestsPage = 7;
  static constexpr int32_t kDonationPage = 8;
  static constexpr int32_t kGiftPage = 9;
  static constexpr int32_t kSquadBoardPage = 10;

  // Member ranks.
  static constexpr int32_t kLeaderRank = 1;
  static constexpr int32_t kOfficerRank = 2;

  // Text ids.
  static constexpr int32_t kFailTitleText = 2;
  static constexpr std::array<int32_t, 5> kLandingTexts = {50, 51, 52, 53, 54};
  static constexpr int32_t kNoCooldownText = 51;
  static constexpr int32_t kLandingButtonText = 55;
  static constexpr int32_t kCreateTabText = 56;
  static constexpr int32_t kIntervalText = 66;
  static constexpr int32_t kRequestsTabText = 67;
  static constexpr int32_t kLeaveBlockedTitle = 144;
  static constexpr int32_t kUnitTooBigText = 147;
  static constexpr int32_t kInClanLabelText = 1381;
  static constexpr int32_t kFailText = 2055;
  static constexpr int32_t kExpiredGiftText = 2144;
  static constexpr int32_t kRenameButtonText = 2330;
  static constexpr int32_t kGiftTabText = 2423;
  static constexpr int32_t kGiftTimeText = 2424;
  static constexpr int32_t kLeaderCooldownText = 2628;
  static constexpr int32_t kWarRefusalFirstText = 4657;  // kinds 1..4 at 4657..4660
  static constexpr int32_t kJoinCooldownText = 4670;

  // The per-frame step's pace.
  static constexpr float kDonationRepeatSeconds = 0.8f;
  static constexpr int32_t kSlowTimerFrames = 12;
  static constexpr int32_t kLevelStep = 1;
  static constexpr int32_t kScoreStep = 100;

  // The landing page's fixed icon, of the category-24 icon folder.
  static constexpr int32_t kLandingIconCategory = 24;
  static constexpr std::string_view kLandingIconName = "clan_landing";

  // A donation slot's side.
  static constexpr float kSlotSize = 60.0f;
  // Unit slot row layout: with visible icons from 95 every 85, without any
  // from 120 every 120, counted in the row from its left edge (the first
  // slot's start at the edge).
  static constexpr float kSlotStartX = 95.0f;
  static constexpr float kSlotStepX = 85.0f;
  static constexpr float kEmptySlotStartX = 120.0f;
  static constexpr float kEmptySlotStepX = 120.0f;

  // The join cooldown after leaving a clan: a game-wide value without a
  // key in the game constants file.
  static inline int32_t joinCooldownSeconds = 0;
  // The premium price of a clan rename, from the game constants.
  static int32_t RenamePrice();
  // The achievement event of the first visit to the own clan.
  static constexpr int32_t kClanVisitEvent = 9;

  // The result codes whose failure box runs the follow-up, and those whose
  // box has no callback; any other code is silent.
  static bool IsFollowUpFailure(int64_t code);
  static bool IsPlainFailure(int64_t code);

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // What the main scene does to this window, given when it registers
  // and when it shows.
  static void GiveSceneSteps();
  // The component of a list cell's part; null for a missing cell or part.
  template <class T>
  static T* CellPart(Element2D* cell, size_t index) {
    auto* item = dynamic_cast<ListItem2D*>(cell);
    if (item == nullptr || index >= item->parts.size() || !item->parts[index]) return nullptr;
    return item->parts[index]->template GetComponent<T>();
  }

  // Outside a clan the join cooldown is asked for as the window wakes.
  void Awake() override;
  // Once: every listener wired, the player's squads asked for.
  void Show() override;
  // Every opening and redraw: the frame refresh, the tab bar, the requests
  // of the own clan and the page of the membership.
  void Refresh() override;
  void Update() override;
  // The clan requests' callbacks name this window: they go with it.
  void OnDestroy() override;
  // A page switched away from no longer polls its request: the request, and
  // the wait over the screen, are dropped with it.
  void OnDisable() override;
  // Switched back to while open, a page whose reload of the own clan was
  // dropped so (no page shown yet) asks for the clan again: its answer
  // decides the page.
  void OnEnable() override;
  // The no-argument close: the camera back, the frame guard engaged, the
  // window and the screens opened over the base from it closed.
  using FramedWindow::Close;
  void Close() override { CloseQuiet(); }
  // Every close: the board flag notification left.
  void Close(bool flag) override;
  void CloseQuiet();

  void SetPage(int32_t page);
  int32_t GetPage() const { return currentPage; }
  void RefreshTabBar();
  void SetFrameElementVisible(bool visible);
  void ReloadOwnClan();
  // The war registration reply's flag: the opt-in or opt-out button for a
  // member who is not the leader, while a search runs and no phase started.
  void ApplyWarRegistration(bool registered);
  // A leader who handed the lead over is a plain member again: the war's
  // opt-out is offered to them as to any registered member.
  void OnWarRegistrationChanged() { ApplyWarRegistration(true); }
  // The element only a clan's leader sees.
  void UpdateLeaderOnlyElement();
  // After leaving or losing the clan: the landing page, the cooldown asked again.
  void ResetAfterClanChange();
  // The own clan page opens that member's card at the next opening.
  void SetPendingMemberCard(const std::string& userId);
  // Right after a chat screen opened the window on a member: the fresh clan
  // page leads to the donation page, the member-focus button goes.
  void PrepareMemberFocus();
  // The clan model's board flag notification, heard while the window is
  // open: the selected member's card takes the flag when it is that
  // member's, then the board buttons, the row's pair and the list redraw.
  void SetMemberBoardFlag(const std::string& userId, bool on);
  // The selected row's board flag pair.
  void UpdateSelectedRowBoardMarkers();
  // Enabled with the normal look or disabled with the greyed look; an
  // element in that state already is left alone.
  static void SetControlEnabled(InteractiveElement2D* element, bool enabled);
  // Always applied, whatever state the button is in: enabled with the normal
  // look, or disabled with the greyed look.
  static void EnableNormal(Button2D* button);
  static void DisableGreyed(Button2D* button);
  void LayoutUnitSlots();

  // ---- clan requests and their failures ----
  void OnClanRequestFailed(int64_t code);
  // A notice for the war refusal kind (1..4); any other kind shows nothing.
  static void ShowWarRefusal(int32_t kind);
  static void ShowWarBlocksLeaving();
  // The own clan, the join requests and, in a clan, the war registration;
  // no callbacks.
  static void RequestOwnClanData();
  // The follow-up of failures and join results, and the reload's success:
  // the page of the player's membership with fresh clan data.
  void OnOwnClanReloaded();

  // ---- pages ----
  void ShowLandingPage();
  void ShowSearchPage();
  void ShowInvitationsPage();
  void ShowClanPage();
  void ShowJoinRequestsPage();
  void ShowDonationPage();
  void ShowGiftPage();
  // Tab k (1..5) selected, the others not; any other k selects none.
  void SelectTabButton(int32_t k);
  bool IsTabSelected(int32_t k) const { return k >= 1 && k <= 5 && tabSelected[static_cast<size_t>(k - 1)]; }

  // ---- timers ----
  void UpdateJoinCooldown(bool pending);
  void IncreaseMinLevel();
  void DecreaseMinLevel();
  void IncreaseMinScore();
  void DecreaseMinScore();
  void CheckHeldDonation();
  void UpdateGiftTimers();
  // The join cooldown's length in whole hours, rounded up.
  static int32_t JoinCooldownHours();

  // ---- member list, join requests, invitations and the clan list ----
  // The parts of a member row, in the row's part order.
  enum MemberPart : size_t {
    kMemberPicture, kMemberName, kMemberUserId, kMemberStatus, kMemberTime, kMemberRankName, kMemberCounter2,
    kMemberCounter1, kMemberPoints, kMemberLevel, kMemberDetailsIcon, kMemberWarOn, kMemberWarOff,
    kMemberOptionOn, kMemberOptionOff, kMemberMarker1, kMemberMarker2, kMemberChange, kMemberMedal1,
    kMemberMedal2, kMemberMedal3, kMemberPlainBackground, kMemberPlace, kMemberDownNumber, kMemberDownArrow,
    kMemberUpArrow, kMemberUpNumber, kMemberUnchanged, kMemberFrame1, kMemberFrame2, kMemberFrame3,
    kMemberFrame4, kMemberPartCount
  };
  enum RequestPart : size_t { kRequestPicture, kRequestName, kRequestLevel, kRequestPoints, kRequestPartCount };
  enum InvitationPart : size_t {
    kInvitationEmblem, kInvitationClanName, kInvitationClanLevel, kInvitationClanNumber, kInvitationInviterName,
    kInvitationInviterLevel, kInvitationInviterPicture, kInvitationPartCount
  };
  enum ClanRowPart : size_t {
    kClanRowName, kClanRowEmblem, kClanRowLevel, kClanRowMembers, kClanRowScore, kClanRowMode1, kClanRowMode2,
    kClanRowFurther, kClanRowMinLevel, kClanRowMinScore, kClanRowPartCount
  };
  // The member, request, invitation and clan rows: as wide as the page.
  static constexpr engine::Vector2 kListRowSize{544.0f, 72.0f};
  static constexpr std::string_view kMemberRowPath = "UI/Windows/Clan/MemberRow";
  static constexpr std::string_view kRequestRowPath = "UI/Windows/Clan/RequestRow";
  static constexpr std::string_view kInvitationRowPath = "UI/Windows/Clan/InvitationRow";
  static constexpr std::string_view kClanRowPath = "UI/Windows/Clan/ClanRow";
  static constexpr int32_t kLevelFormatText = 8;
  static constexpr int32_t kJoinPromptText = 57;
  static constexpr int32_t kApplyPromptText = 58;
  static constexpr int32_t kMinLevelText = 1512;
  static constexpr int32_t kMinScoreText = 1513;
  static constexpr int32_t kLastSeenText = 2346;
  static constexpr int32_t kNeverSeenText = 2347;
  static constexpr std::string_view kEmptyName = "---";
  static constexpr std::string_view kRiseSign = "+";
  static constexpr std::string_view kCountSeparator = "/";
  static constexpr std::string_view kRequirementSeparator = " ";
  // The main building level from which the member rows show war icons (no
  // key in the game constants file).
  static inline int32_t warIconMainLevel = 0;

  // "#" and six hexadecimal digits (or x) would colour the text after them:
  // a player's text has its "#" of such a run replaced by a look-alike.
  static std::string EscapeColourTags(std::string_view text);
  void FillMemberList();
  void RefreshMemberStatusColours();
  void RefreshMemberFlags();
  void UpdateJoinRequestBadge();
  void FillJoinRequestList();
  void UpdateInvitationBadge();
  void FillInvitationList();
  void FillClanList();
  void SetJoinPanel(bool open);
  void SetJoinRequestPanel(bool open);
  void SetInvitationPanel(bool open);

  ClanInfo selectedClan;
  int32_t selectedJoinRequestId = 0;
  int32_t selectedInvitationId = 0;
  engine::Ref<ListView2D> clanList;
  engine::Ref<ListView2D> joinRequestList;
  engine::Ref<ListView2D> invitationList;
  engine::Ref<Element2D> joinPanel;
  engine::Ref<Label2D> joinPromptLabel;
  engine::Ref<Label2D> joinClanNameLabel;
  engine::Ref<Element2D> joinRequestPanel;
  engine::Ref<Label2D> applicantNameLabel;
  engine::Ref<Element2D> invitationPanel;
  engine::Ref<Label2D> inviterNameLabel;

  // ---- window state ----
  int32_t currentPage = 0;
  bool statusRequested = true;
  ClanJoinMode joinModeDraft = ClanJoinMode::Open;
  int32_t minLevelDraft = ClanModel::kRequiredLevelLowest;
  int32_t minScoreDraft = ClanModel::kRequiredScoreLowest;
  // Level up, level down, score up, score down.
  std::array<bool, 4> stepperRepeat{};
  int32_t frameCounter = 0;
  int32_t selectedUnitSlot = -1;
  int32_t heldDonationSlot = -1;
  TroopType heldDonationUnit = TroopTypeOf(-1);  // -1: none held
  float lastRepeatTime = 0.0f;
  float memberScrollOffset = 0.0f;
  bool frameElementShown = false;
  bool keyedListsOnClose = false;
  bool memberCardReopen = false;
  bool pendingMemberCard = false;
  std::string pendingMemberUserId;
  std::string pendingClanName;
  int32_t emblemDraft = 1;
  bool donationMade = false;
  bool detailOpen = false;
  int32_t selectedRow = 0;
  ClanMember selectedMember;
  bool hasSelectedMember = false;
  std::array<bool, kTabButtonCount> tabSelected{};

  // ---- elements (any may be missing) ----
  std::array<engine::Ref<Element2D>, kPageCount> pages;  // pages 2 and 5 share one
  std::array<engine::Ref<Button2D>, kTabSlotCount> tabSlots;
  std::array<engine::Ref<Button2D>, kTabSlotCount> tabSetA;
  // Set B: the buttons of slots 1, 2, 3, 6 and 7 at their slot index, then two always hidden.
  std::array<engine::Ref<Button2D>, kTabSlotCount> tabSetB;
  std::array<engine::Ref<Button2D>, 2> tabSetBHidden;
  engine::Ref<Button2D> closeButton;
  std::array<engine::Ref<Label2D>, 5> landingLines;
  engine::Ref<Button2D> landingButton;
  engine::Ref<Label2D> landingIcon;
  engine::Ref<Label2D> joinCooldownLabel;
  engine::Ref<Label2D> joinCooldownTime;  // the cooldown label's child
  engine::Ref<Button2D> leaderTimedButton;
  engine::Ref<Label2D> leaderCooldownLabel;
  engine::Ref<Button2D> warOptInButton;
  engine::Ref<Button2D> warOptOutButton;
  std::array<engine::Ref<Button2D>, 2> warOptionButtons;
  std::array<engine::Ref<Button2D>, 2> warSectionButtons;
  std::array<engine::Vector3, 2> warSectionRest{};
  engine::Ref<Label2D> renamePriceLabel;
  engine::Ref<Button2D> renameButton;
  std::array<engine::Ref<Label2D>, 2> inClanLabels;
  engine::Ref<Element2D> leaderOnlyElement;
  engine::Ref<Element2D> inClanSection;
  engine::Ref<Label2D> giftBadge;
  std::array<engine::Ref<Element2D>, 3> memberCards;
  std::array<engine::Ref<Element2D>, 3> transientPanels;
  engine::Ref<ListView2D> memberList;
  // Level up, level down, score up, score down.
  std::array<engine::Ref<Button2D>, 4> stepperButtons;
  engine::Ref<Label2D> minLevelLabel;
  engine::Ref<Label2D> minScoreLabel;
  engine::Ref<Label2D> intervalLabel;
  engine::Ref<Element2D> donationSecond;
  engine::Ref<Element2D> donationOverlay;
  engine::Ref<Element2D> secondTopElement;
  engine::Ref<Element2D> firstTopInner;
  // The member-focus mark (a glow at the header's end, which takes no
  // finger), its inner part and the inner part's named child.
  engine::Ref<Element2D> memberFocusButton;
  engine::Ref<Element2D> memberFocusInner;
  static constexpr std::string_view kMemberFocusChild = "Glow";
  engine::Ref<Element2D> unitSlotRow;
  std::array<engine::Ref<Button2D>, kUnitSlotCount> unitSlots;
  std::array<engine::Ref<Label2D>, kUnitSlotCount> unitSlotIcons;

  // ---- member card ----
  // One of the card's three layouts (leader, officer, member); the leader
  // layout alone has the rank groups and the transfer button, the member
  // layout no removal button.
  struct CardLayout {
    engine::Ref<Element2D> root;
    engine::Ref<Label2D> nameLabel;
    engine::Ref<Label2D> avatarLabel;
    engine::Ref<Label2D> playerLevelLabel;
    engine::Ref<Label2D> clanLabel;
    engine::Ref<Button2D> markerButton;
    // Profile, visit and close.
    std::array<engine::Ref<Button2D>, 3> furtherButtons;
    engine::Ref<Element2D> demoteGroup;
    engine::Ref<Button2D> demoteButton;
    engine::Ref<Element2D> promoteGroup;
    engine::Ref<Button2D> promoteButton;
    engine::Ref<Button2D> transferButton;
    engine::Ref<Button2D> removalButton;
    engine::Ref<Button2D> nonFriendButton;
    engine::Ref<Button2D> friendButton;
  };
  struct RankBadge {
    engine::Ref<Element2D> base;
    engine::Ref<Label2D> nameLabel;
    std::array<engine::Ref<Element2D>, 6> tiers;
  };
  static constexpr size_t kLeaderLayout = 0;
  static constexpr size_t kOfficerLayout = 1;
  static constexpr size_t kMemberLayout = 2;
  static constexpr int32_t kDemoteText = 62;
  static constexpr int32_t kPromoteText = 63;
  // The war's status value that locks the rank-gated pair, and the search
  // time that means no search is scheduled.
  static constexpr int32_t kWarLockStatus = 1;
  static constexpr int32_t kNoSearchScheduled = -1;
  void SetMemberCard(bool open);
  void FillMemberCard(CardLayout& layout);
  void UpdateMemberBoardButtons();
  void OpenBoardSignUpForSelected();
  void OpenBoardWithdrawForSelected();
  void OpenWarOptInForSelected();
  void CloseMemberCard() { SetMemberCard(false); }
  void OpenBoardPopup(bool signUp);
  void HideManagerLayout();
  // The rank-gated pair by the player's rank and the selected member, then
  // locked while the war's timing asks for it.
  void ApplyRankGate();
  void SetRankGatedPair(bool usable);
  // A click handler for an action without arguments (one method per
  // action, so wiring it twice replaces the first).
  template <void (ClanWindow::*Action)()>
  void Run(const UiEvent&) {
    (this->*Action)();
  }
  void UpdateSelectedRowWarMarkers();
  // The on part of the selected row's pair shown for a set flag from the
  // icon's main building level, the off part for a clear one.
  void ShowSelectedRowFlagPair(size_t on, size_t off, bool flag);
  // The member's status flag that says it takes part on the entry board.
  static constexpr int32_t kBoardFlag = ClanMember::kBoardFlag;

  std::array<CardLayout, 3> cardLayouts;
  engine::Ref<Element2D> rankGatedContainer;
  engine::Ref<Button2D> rankGatedFirst;   // inside the container
  engine::Ref<Button2D> rankGatedSecond;
  engine::Ref<Button2D> rankGatedShared;  // the first variant's action
  engine::Ref<Element2D> boardSignUpGroup;
  engine::Ref<Button2D> boardSignUpButton;
  engine::Ref<Element2D> boardWithdrawGroup;
  engine::Ref<Button2D> boardWithdrawButton;
  std::array<RankBadge, 3> rankBadges;

  // ---- joining, invitations, leaving and members ----
  // 0 longer than 16 code points, 1 empty, 2 holding the forbidden text, 3 acceptable.
  static int32_t CheckClanName(std::string_view name);
  static constexpr std::string_view kForbiddenClanText = "[clan]";
  static constexpr int32_t kMaxFriends = 50;
  // A tap on a list row opens its panel; a tap on the row whose panel is
  // open closes it.
  void OnClanSelected(int32_t index);
  void OnJoinClicked();
  void OnCloseJoinPanel();
  void OnInvitationSelected(int32_t index);
  void OnAcceptInvitationClicked();
  void OnDeclineInvitationClicked();
  void OnCloseInvitationPanel() { SetInvitationPanel(false); }
  void OnLeaveClicked();
  void OnHomeClicked();
  void RefillClanList() { FillClanList(); }
  void OnJoinClanResult();
  void OnJoinRequestResult();
  void OnAcceptInvitationResult();
  void LeaveClan();
  void LeaveAsLastMember();
  void SearchClans();

  void OnMemberSelected(int32_t index);
  void OnPromoteClicked();
  void OnDemoteClicked();
  void OnTransferLeadershipClicked();
  void TransferLeadership();
  void OnKickClicked();
  void KickMember();
  void OnViewProfileClicked();
  void OnVisitMemberClicked();
  void OnVisitApplicantClicked();
  // Stores the card of the base to visit, closes the window and loads that
  // base behind the wait window.
  void VisitBase(PlayerSummary card);
  void CloseSquadPanel();
  void OnAddFriendClicked(size_t layout);
  void OnRemoveFriendClicked(size_t layout);
  void AddFriend();
  void RemoveFriend();
  void OnJoinRequestSelected(int32_t index);
  void OnAcceptApplicantClicked();
  void OnRejectApplicantClicked();
  void OnCloseJoinRequestPanel() { SetJoinRequestPanel(false); }
  void OnPromoteMemberResult();
  void OnDemoteMemberResult();
  void OnTransferLeadershipResult();
  void OnKickMemberResult();
  void OnAcceptApplicantResult();
  void OnRejectApplicantResult();

  int32_t rememberedRow = -1;
  size_t friendLayout = kMemberLayout;
  engine::Ref<Button2D> joinButton;
  engine::Ref<Button2D> joinCloseButton;
  engine::Ref<Button2D> invitationAcceptButton;
  engine::Ref<Button2D> invitationDeclineButton;
  engine::Ref<Button2D> invitationCloseButton;
  engine::Ref<Button2D> joinRequestAcceptButton;
  engine::Ref<Button2D> joinRequestRejectButton;
  engine::Ref<Button2D> joinRequestCloseButton;
  engine::Ref<Button2D> joinRequestVisitButton;
  engine::Ref<Button2D> leaveButton;
  engine::Ref<Button2D> homeButton;
  engine::Ref<Element2D> squadPanel;
  engine::Ref<Button2D> squadCloseButton;
  engine::Ref<TextField2D> searchField;
  engine::Ref<Button2D> searchButton;
  // The request an answer went out for, kept with it: the selection may move
  // before the reply.
  int32_t answeredJoinRequestId = 0;
  std::string acceptedInvitationClan;

  // ---- founding and settings form, renaming ----
  static constexpr int32_t kEmblemCount = 40;
  static constexpr int32_t kFormTitleText = 50;
  static constexpr std::string_view kFormTitleIconName = "clan_found";
  static constexpr std::string_view kEmblemRowPath = "UI/Windows/Clan/EmblemCell";
  static constexpr float kRenameRetrySeconds = 1.0f;
  void ShowCreatePage();
  void ShowEditPage();
  void UpdateLevelRequirement();
  void UpdateScoreRequirement();
  void FillEmblemPicker();
  void OnCreateClanClicked() { SetPage(kCreatePage); }
  void OnEditClanClicked();
  void OpenEmblemPicker();
  void OnEmblemSelected(int32_t index);
  void OnOpenJoinModeClicked();
  void OnRequestJoinModeClicked();
  void OnSubmitClanForm();
  void SubmitCreateClan();
  void OnCreateClanResult();
  void OnEditClanResult();
  void OnRenameClicked();
  void BeginRenameInput();
  void OnRenameSubmitted();
  void OnRenameConfirmed();
  void OnRenameCancelled();
  void CloseRenamePanel();
  void StartRenameRetry();
  void ReopenRenameKeyboard();
  void ResetRenamePanel();

  engine::Ref<Element2D> createBlock;
  engine::Ref<Element2D> editBlock;
  std::array<engine::Ref<Element2D>, 2> formShared;
  engine::Ref<Element2D> emblemGroup;
  engine::Ref<Element2D> emblemPickerPanel;
  engine::Ref<ListView2D> emblemPicker;
  engine::Ref<Button2D> emblemButton;
  engine::Ref<Label2D> emblemPreview;
  engine::Ref<TextField2D> nameField;
  engine::Ref<Label2D> clanNameLabel;  // read-only on the settings page
  engine::Ref<TextField2D> descriptionField;
  engine::Ref<Label2D> formTitleLabel;
  engine::Ref<Label2D> formTitleIcon;
  engine::Ref<Toggle2D> openJoinToggle;
  engine::Ref<Toggle2D> requestJoinToggle;
  engine::Ref<Button2D> formFurtherButton;  // hidden on the settings page
  engine::Ref<Button2D> submitButton;
  engine::Ref<Button2D> editClanButton;
  engine::Ref<Element2D> renamePanel;
  engine::Ref<TextField2D> renameField;
  engine::Ref<Button2D> renameCloseButton;
  // The picker's own selection is not the player's choice.
  bool fillingEmblemPicker = false;

  // ---- clan headers, war section and board buttons ----
  // The own clan's summary, once on the settings page and once over the own
  // clan pages.
  struct ClanHeader {
    engine::Ref<Label2D> emblemLabel;
    engine::Ref<Label2D> nameLabel;
    engine::Ref<Label2D> levelLabel;
    engine::Ref<Label2D> experienceLabel;
    engine::Ref<Label2D> scoreLabel;
    engine::Ref<Label2D> descriptionLabel;
    engine::Ref<Label2D> membersLabel;
    engine::Ref<Element2D> joinMode1Mark;
    engine::Ref<Element2D> joinMode2Mark;
    engine::Ref<ProgressBar2D> experienceBar;
  };
  void FillEditHeader();
  void FillClanHeader();
  void UpdateBoardButtons();
  // The popups for the player himself (no member: the popup keeps the empty user id).
  void OpenOwnWarOptIn();
  void OpenOwnBoardSignUp();
  void OpenOwnBoardWithdraw();
  void RequestClanPageWaited();
  // The clan page came for a member another screen asked for: the list's
  // offset kept, the donation page opened on that member's squad.
  void OnOpenDonationPage();

  ClanHeader editHeader;
  ClanHeader clanHeader;
  engine::Ref<Element2D> warThirdElement;
  engine::Ref<Button2D> ownBoardSignUpButton;
  engine::Ref<Button2D> ownBoardWithdrawButton;

  // ---- unit donations ----
  // Parts of a donation request row.
  enum DonationRequestPart : size_t { kRequestCommanderBar, kRequestUnitBar, kRequestOwnerName, kRequestOwnerPicture };
  // The named children of a unit slot: the first, second (captioned on the
  // target's slots) and third markers.
  static constexpr size_t kSlotMarkerCount = 3;
  static constexpr size_t kTargetSlotCount = 8;
  static constexpr std::string_view kDonationRowPath = "UI/Windows/Clan/DonationRow";
  // The two marker children of a donation request row, hidden by each fill.
  static constexpr std::array<std::string_view, 2> kRequestRowMarkers = {"MarkerA", "MarkerB"};
  static constexpr std::string_view kFillSeparator = "/";
  static constexpr int32_t kRewardText = 6;
  static constexpr int32_t kSlotsFullText = 136;
  static constexpr int32_t kSlotLevelText = 1302;
  static constexpr int32_t kDonationEvent = 30;
  static constexpr float kDonationClickSeconds = 0.8f;
  struct SlotParts {
    engine::Ref<Label2D> count;
    engine::Ref<Label2D> portrait;
    std::array<engine::Ref<Label2D>, kSlotMarkerCount> markers;
  };
  void FillSquadList();
  void UpdateSquadBars();
  void FillTargetSquad();
  void ShowUnitDonationPanel();
  void ShowCommanderDonationPanel();
  void FillOwnUnitSlots();
  void UpdateOwnUnitSlot(TroopType unitType);
  void HideSquadSlotMarkers();
  void UpdateSquadSlotMarkers();
  // False, sending nothing, while the previous donation waits for its reply.
  bool DonateUnit(int32_t slot, TroopType unitType);
  static void ShowDonationRewardNotice(int32_t amount);
  void CloseDonationOverlay() { SetShown(donationOverlay.Get(), false); }
  void OnDonationRequestSelected(int32_t index);
  void OnUnitSlotClicked(int32_t slot);
  void OnDonationResult();
  void ShowDonationLimitText(int32_t kind);
  // The unit type a slot of the own row offers: its caption, 0 for none.
  TroopType SlotUnitType(int32_t slot) const;

  engine::Ref<ListView2D> donationRequestList;
  engine::Ref<Label2D> commanderFillLabel;
  engine::Ref<Label2D> unitFillLabel;
  engine::Ref<Label2D> commanderPortrait;
  // The target squad's two marks: its commander's icon and its data icon.
  engine::Ref<Label2D> squadCommanderIcon, squadDataIcon;
  engine::Ref<Label2D> commanderNameLabel;
  engine::Ref<Element2D> commanderFrame;
  std::array<SlotParts, kTargetSlotCount> targetSlots;
  engine::Ref<Element2D> unitPanel;
  engine::Ref<Element2D> commanderPanel;
  engine::Ref<Button2D> unitTabButton;
  engine::Ref<Button2D> commanderTabButton;
  std::array<SlotParts, kUnitSlotCount> ownSlots;
  TroopType donatedUnitType{};
  bool commanderDonation = false;
  bool donationInFlight = false;
  float lastSlotClickTime = -1.0f;

  // ---- commander donations ----
  // Parts of a commander cell; the timer and the bar show a busy commander.
  enum CommanderPart : size_t {
    kCommanderPortrait, kCommanderName, kCommanderHidden1, kCommanderHidden2, kCommanderTimer, kCommanderBar,
    kCommanderHidden3, kCommanderBadge, kCommanderExtra1, kCommanderExtra2
  };
  static constexpr std::string_view kCommanderCellPath = "UI/Windows/Clan/CommanderCell";
  static constexpr std::string_view kCommanderCellChild = "Marker";
  void FillCommanderList();
  // The target squad's two marks, each shown only for an id above 0.
  void ShowSquadIcons();
  // The list refilled without the cell of that commander (the window's
  // list of available commanders keeps it).
  void RefreshCommanderList(int32_t commanderId);
  void UpdateCommanderTimers();
  void OnCommanderSelected(int32_t index);
  // False, sending nothing, without a commander at the index or while the
  // previous donation waits for its reply.
  bool DonateCommander(int32_t index);

  engine::Ref<ListView2D> commanderList;
  std::vector<std::shared_ptr<ProgressRecord>> availableCommanders;
  int32_t donatedCommanderId = 0;

  // ---- the own squad panel ----
  static constexpr size_t kSquadRowCount = 6;
  static constexpr int32_t kCommanderSlotTag = 100;  // the slot button's tag; rows carry their index
  static constexpr std::string_view kSlotFreeStatus = "0/1";
  static constexpr std::string_view kSlotTakenStatus = "1/1";
  struct SquadRow {
    engine::Ref<Label2D> count;
    engine::Ref<Label2D> portrait;
    engine::Ref<Label2D> value;
    engine::Ref<Button2D> button;
    engine::Ref<Label2D> note;
  };
  void FillSquadPanel();
  // A unit row (its index) or the commander slot (kCommanderSlotTag) shared
  // to the clan chat, at most once per 0.8 s.
  void OnSquadRowClicked(int32_t row);
  void OnSquadRowClick(const UiEvent& event);

  std::array<SquadRow, kSquadRowCount> squadRows;
  engine::Ref<Element2D> squadRowState;
  engine::Ref<Label2D> squadSpaceLabel;
  engine::Ref<Element2D> squadSlot;
  engine::Ref<Label2D> squadSlotImage;
  engine::Ref<Label2D> squadSlotName;
  engine::Ref<Label2D> squadSlotLevel;
  engine::Ref<Element2D> squadSlotMarker;
  engine::Ref<Button2D> squadSlotButton;
  engine::Ref<Element2D> squadOccupiedGroup;
  engine::Ref<Element2D> squadEmptyGroup;
  engine::Ref<Label2D> squadSlotStatus;
  float lastSquadTapTime = -1.0f;

  // ---- the members' squads and requests board ----
  enum BoardPart : size_t { kBoardPicture, kBoardName, kBoardLevel, kBoardHidden, kBoardText, kBoardRank, kBoardButton };
  static constexpr int32_t kSquadRowSource = 1;
  static constexpr int32_t kRequestRowSource = 2;
  static constexpr std::string_view kBoardRowPath = "UI/Windows/Clan/BoardRow";
  static constexpr int32_t kSquadWantsNothingText = 1260;
  static constexpr int32_t kSquadWantsText = 1267;
  static constexpr int32_t kRequestRowText = 3282;
  static constexpr int32_t kRequestKindFirstText = 4217;  // kinds 1..3 at 4217..4219
  void FillSquadBoard();
  // What the squads reply (its refresh flag set) and the empty-key member
  // rows reply call.
  void RefreshSquadBoard();
  void BindSquadBoardRow(Element2D* cell, const std::string& picture, const std::string& name,
                         const std::string& level, const std::string& rankName, const std::string& userId,
                         const std::string& rowText, int32_t source);
  static std::string GetEntryKindLabel(RequestedResource kind);
  void OnSquadBoardMemberClicked(const std::string& userId);
  void OnSquadBoardEntryClicked(const std::string& userId);
  void OnOpenSquadBoard();

  engine::Ref<ListView2D> squadBoardList;
  engine::Ref<Button2D> squadBoardButton;  // on the donation page

  // ---- the gift page ----
  enum GiftPart : size_t { kGiftIcon, kGiftLabel, kGiftTime, kGiftClaim, kGiftBuy, kGiftDiscard };
  static constexpr std::string_view kGiftRowPath = "UI/Windows/Clan/GiftRow";
  static constexpr int32_t kGiftLabelText = 2425;
  static constexpr int32_t kGiftDiscardTitle = 2426;
  static constexpr int32_t kGiftDiscardText = 2427;
  static constexpr int32_t kGiftBuyTitle = 2428;
  static constexpr int32_t kGiftBuyText = 2429;
  // The claim reply's amounts after resources 1..3 and premium.
  static constexpr size_t kCappedPointsAmount = 4;
  static constexpr size_t kCounterPointsAmount = 5;
  // The gift list's limit shown on the tab (no key in the game constants file).
  static inline int32_t giftListLimit = 0;
  // 1 to 4 by the store price; an unlisted price is tier 1.
  static int32_t GiftPriceTier(float price);
  // The deadline is this second or past.
  static bool IsGiftExpired(const ClanTimedEntry& gift);
  void FillGiftList();
  void OnGiftClaimClick(const UiEvent& event);
  void OnGiftBuyClick(const UiEvent& event);
  void OnGiftDiscardClick(const UiEvent& event);
  void ConfirmGiftBuy();
  void ConfirmGiftDiscard();
  // The claim reply for that gift (not whichever row was tapped last).
  void OnGiftClaimed(int32_t giftId);
  void UpdateGiftBadge();
  void UpdateGiftTabLabel();
  void SendGiftBuy();
  void RemoveCurrentGift();

  engine::Ref<ListView2D> giftList;
  ClanTimedEntry currentGift;

 private:
  void OnTabClick(const UiEvent& event);
  void OnBoardCountClick(const UiEvent& event);
  void OnWarSectionClick(const UiEvent& event);
  void OnCloseClick(const UiEvent& event);
  void OnStepperClick(const UiEvent& event);
  void OnStepperLongPress(const UiEvent& event);
  void OnStepperRelease(const UiEvent& event);
  void OnUnitSlotRelease(const UiEvent& event);
  void OnUnitSlotClick(const UiEvent& event);
  void OnUnitSlotPress(const UiEvent& event);
  void OnUnitSlotLongPress(const UiEvent& event);
  void OnDonationRowTapped(const UiEvent& event);
  void OnCommanderTapped(const UiEvent& event);
  void OnSquadBoardMemberClick(const UiEvent& event);
  void OnSquadBoardEntryClick(const UiEvent& event);
  bool TakeCurrentGift(const UiEvent& event);
  // False when the model holds no gift of the id.
  static bool RemoveGift(int32_t giftId);
  static std::string GiftTimeLeft(const ClanTimedEntry& gift);
  static void BuildGiftPage(PrefabBuilder& b, ClanWindow* w);
  static void BuildSquadBoard(PrefabBuilder& b, ClanWindow* w);
  static void BuildSquadPanel(PrefabBuilder& b, ClanWindow* w);
  void WireDonationHandlers();
  static void BuildDonationPage(PrefabBuilder& b, ClanWindow* w, const LayoutArea& room);
  // The membership may have changed on the server: the own clan is loaded
  // again before its page shows (its reply runs OnOwnClanReloaded).
  void OnFailureFollowUp(const UiEvent&) { ReloadOwnClan(); }
  void WireMembershipHandlers();
  void WireFormHandlers();
  void OnEmblemPicked(const UiEvent& event);
  engine::IEnumerator RenameRetryRoutine();
  static void BuildForm(PrefabBuilder& b, ClanWindow* w);
  // The clan's header, a band of kHeaderSize centred at `at`.
  static constexpr engine::Vector2 kHeaderSize{544.0f, 84.0f};
  static void BuildHeader(PrefabBuilder& b, ClanHeader& header, engine::Vector2 at);
  void FillHeader(ClanHeader& header, bool withNextRequirement);
  void OnClanRowTapped(const UiEvent& event);
  void OnInvitationRowTapped(const UiEvent& event);
  void OnMemberRowTapped(const UiEvent& event);
  void OnJoinRequestRowTapped(const UiEvent& event);
  void OnAddFriendTapped(const UiEvent& event);
  void OnRemoveFriendTapped(const UiEvent& event);
  void WireMemberCard(CardLayout& layout, size_t index);
  static void BuildMemberCard(PrefabBuilder& b, ClanWindow* w, const LayoutArea& room);
  // The handler runs with the sender's tag (its row or layout index).
  using TaggedAction = void (ClanWindow::*)(int32_t);
  void Step(size_t stepper);
  int32_t OwnRank() const;
  bool GiftTabsOn() const;
  void ShowJoinCooldownText(float remaining);
  static void SetShown(Element2D* element, bool shown);
  static void BuildListPrefabs();
  bool shownOnce_ = false;
  int64_t boardFlagListener_ = 0;  // while open
  bool reloadDropped_ = false;  // the own clan's reload went with a disable, before any page showed
  void LeaveBoardFlag();
  // The prefab's pages, in the order it builds them.
  // The page of a player outside a clan: its lines, the join and its cooldown.
  static void BuildLandingPage(PrefabBuilder& b, ClanWindow* w);
  // The founding (and editing) form with its steppers and the rename.
  static void BuildCreatePage(PrefabBuilder& b, ClanWindow* w);
  // The search, the clans it found and the chosen clan's join panel.
  static void BuildSearchPage(PrefabBuilder& b, ClanWindow* w, const LayoutArea& page);
  // The invitations (on the room outside a clan) and the join requests
  // (under the header).
  static void BuildListPages(PrefabBuilder& b, ClanWindow* w, const LayoutArea& page, const LayoutArea& inClan);
  // The clan's own page: the war's buttons, the members and the page's buttons.
  static void BuildClanPage(PrefabBuilder& b, ClanWindow* w, const LayoutArea& inClan);
};

}  // namespace game

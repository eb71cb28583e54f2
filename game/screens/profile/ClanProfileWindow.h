#pragma once
// The profile of any clan: looked up by a player's user id or by a clan id
// (ClanModel's viewed ids, stored by the opener), with its summary, its
// members ranked by position, a member detail panel, the join action and a
// visit of a member's base. Created once and kept for the run; an opener
// that wants to be returned to says so before the opening (the return flag
// and target) and suspends itself.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/models/ClanModel.h"
#include "game/screens/social/FramedWindow.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class InteractiveElement2D;
class Label2D;
class ListView2D;
class ProgressBar2D;

class ClanProfileWindow : public FramedWindow {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/ClanProfile";
  static constexpr std::string_view kRowPath = "UI/Windows/ClanProfile/MemberRow";
  // Who the window returns to when it closes.
  enum class ReturnTarget : int32_t { None = 0, CategoryTrack = 1, BattleState = 2 };
  // The parts of a member row, in the row's part order.
  enum RowPart : size_t {
    kPicture, kName, kRank, kCounter1, kCounter2, kDetailsIcon, kPoints, kLevel, kChange, kMedal1, kMedal2, kMedal3,
    kPlainBackground, kPlace, kDownNumber, kDownArrow, kUpArrow, kUpNumber, kUnchanged, kLastLogin, kRowPartCount
  };
  static constexpr size_t kRankTierCount = 6;
  static constexpr int32_t kLevelFormatText = 8;
  static constexpr int32_t kTopLevelText = 87;
  static constexpr int32_t kLevelTooLowText = 138;
  static constexpr int32_t kScoreTooLowText = 139;
  static constexpr int32_t kJoinedText = 131;
  static constexpr int32_t kRequestSentTitle = 1332;
  static constexpr int32_t kRequestSentText = 1232;
  static constexpr int32_t kLastSeenText = 2346;
  static constexpr int32_t kNeverSeenText = 2347;
  // The player profile value that must be set for the join action.
  static constexpr int32_t kJoinProfileValue = 8;
  static constexpr std::string_view kSeparator = "/";
  static constexpr std::string_view kEmptyName = "---";
  static constexpr std::string_view kRiseSign = "+";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  // ---- opening settings, never cleared by the window ----
  void SetReturnFlag(bool value) { returnFlag = value; }
  // The next look-ups by the viewed clan id (true) or by the viewed
  // player's user id (false).
  void UseClanIdLookup(bool byClanId = true) { lookupByClanId = byClanId; }
  void SetReturnToCategoryTrack() {
    returnFlag = true;
    returnTarget = ReturnTarget::CategoryTrack;
  }
  void SetReturnToBattleState() {
    returnFlag = true;
    returnTarget = ReturnTarget::BattleState;
  }

  void Awake() override;
  void Show() override;
  // Every opening: the page hidden behind the wait indicator, the look-up sent.
  void Refresh() override;
  void Update() override;
  // The camera back, the frame guard engaged, a pending war notice opened.
  using FramedWindow::Close;
  void Close() override;

  // ---- what the replies call ----
  void OnClanReply();
  void UpdateJoinAvailability(bool pending);
  void OnJoinReply();

  // ---- the page ----
  void FillInfoPage();
  void FillClanInfo();
  void ShowExperienceText();
  void FillMemberList();
  void ShowMemberDetail(bool show);
  // The tier (1..6) of a competitive rank: three ranks each, 16 and above the sixth.
  static int32_t RankTier(int32_t rank);

  // ---- handlers ----
  void OnMemberTapped(int32_t row);
  void OnListClicked();
  void OnHideDetailClicked() { ShowMemberDetail(false); }
  void OnJoinClicked();
  void OnVisitClicked();
  void OnCloseClicked();
  void OnBackClicked() { CloseAndReturn(); }
  void CloseAndReturn();
  void OpenClanWindow();

  // ---- state ----
  bool returnFlag = false;
  bool lookupByClanId = false;
  ReturnTarget returnTarget = ReturnTarget::None;
  int32_t shownDetailRow = -1;
  bool detailShown = false;
  ClanMember selectedMember;

  // ---- elements (any may be missing) ----
  engine::Ref<Button2D> closeButton;
  engine::Ref<Element2D> closeIcon;
  engine::Ref<Element2D> backIcon;
  engine::Ref<Button2D> backButton;
  std::array<engine::Ref<Element2D>, 3> pageContainers;  // the third stays hidden
  engine::Ref<Label2D> emblemLabel;
  engine::Ref<Label2D> nameLabel;
  engine::Ref<Label2D> levelLabel;
  engine::Ref<Label2D> experienceLabel;
  engine::Ref<Label2D> scoreLabel;
  engine::Ref<Label2D> descriptionLabel;
  engine::Ref<Label2D> memberCountLabel;
  engine::Ref<Element2D> openModeMarker;
  engine::Ref<Element2D> otherModeMarker;
  engine::Ref<ProgressBar2D> experienceBar;
  engine::Ref<Label2D> nextLevelLabel;
  engine::Ref<Button2D> joinButton;
  engine::Ref<Label2D> joinCooldownLabel;
  engine::Ref<ListView2D> memberList;
  engine::Ref<Element2D> detailPanel;
  engine::Ref<Label2D> detailNameLabel;
  engine::Ref<Label2D> detailLevelLabel;
  engine::Ref<Label2D> detailLevelRowLabel;
  engine::Ref<Label2D> detailClanLabel;
  engine::Ref<Element2D> rankBaseIcon;
  std::array<engine::Ref<Element2D>, kRankTierCount> rankTierIcons;
  engine::Ref<Label2D> rankNameLabel;
  engine::Ref<Button2D> hideDetailButton;
  engine::Ref<Button2D> visitButton;

 private:
  static void SetShown(Element2D* element, bool shown);
  static void SetButtonEnabled(InteractiveElement2D* element, bool enabled);
  void ShowJoinSentMessage();
  bool shownOnce_ = false;
};

}  // namespace game

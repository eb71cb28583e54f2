// The clan window's summaries of the own clan (the settings page's and the
// own clan pages' headers), the war section under the own clan pages'
// header, the player's own entry-board buttons and the clan page request
// that opens the donation page on a member.

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Transform.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/ClanWarState.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/ClanWarModel.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/entry_board/BoardSignUpPopup.h"
#include "game/screens/clanwar/WarOptInPopup.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/LayoutArea.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// Builds and fills the header of the own clan, once for the settings page and once for the clan
// page, from ClanModel and the level tables in GameDataRegistry. The clan page's fill goes on to
// set the tabs, the war section and the player's board buttons from rank, status flags and the war
// singletons, so one call brings the page in line with the model. The buttons' handlers open
// popups through WindowManager. The donation page opens later, from the callback of a clan
// request.
constexpr std::string_view kSeparator = "/";

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// An unbound label is passed over, so a header with parts missing can still be filled.
void SetText(const engine::Ref<Label2D>& label, std::string_view text) {
  if (label) label->SetText(text);
}

}  // namespace

void ClanWindow::BuildHeader(PrefabBuilder& b, ClanHeader& header, engine::Vector2 at) {
  // A band as wide as the page: the emblem at the left, the join mode's
  // marks at the right; between them the name, the experience and the
  // score over the level, the experience bar and the members, and the
  // description under all three.
  LayoutArea band = LayoutArea::Of(kHeaderSize, at).Inset(4);
  const LayoutArea emblem = band.TakeLeft(64, 8).Anchored({64, 64}, 0, 0);
  const LayoutArea marks = band.TakeRight(28, 6).Anchored({28, 28}, 0, 0);
  const std::vector<LayoutArea> lines = band.Column(3, 3);
  // Working copies, because each TakeLeft below cuts its piece off the area it is called on.
  LayoutArea first = lines[0], second = lines[1];
  // The experience wide enough for its mark and "1200/3000".
  const LayoutArea name = first.TakeLeft(170, 8), experience = first.TakeLeft(160, 8), score = first;
  // The declarators run from left to right, so the order matters: members is what remains of the
  // line after 200 and 130 units and their gaps are cut away. The line above gives score its width
  // in the same way.
  const LayoutArea level = second.TakeLeft(200, 8), bar = second.TakeLeft(130, 8), members = second;
  b.Image("Emblem", emblem.centre, emblem.size).Bind(header.emblemLabel);
  b.Label("Name", name.centre, name.size).Fit().Bind(header.nameLabel);
  b.Label("Level", level.centre, level.size).Fit().Bind(header.levelLabel);
  // The clan's experience towards its next level, after the level's mark.
  b.LeadingIcon(b.Label("Experience", experience.centre, experience.size).Fit().Bind(header.experienceLabel), Icon::Rank);
  b.Bar("ExperienceBar", bar.centre, {bar.size.x, 12}).Bind(header.experienceBar);
  b.LeadingIcon(b.Label("Score", score.centre, score.size).Fit().Bind(header.scoreLabel), Icon::Star);
  b.LeadingIcon(b.Label("Members", members.centre, members.size).Fit().Bind(header.membersLabel), Icon::Players);
  b.Label("Description", lines[2].centre, lines[2].size).Fit().Bind(header.descriptionLabel);
  // Both marks stand on the same spot; FillHeader shows at most one of them.
  b.Image("JoinMode1", marks.centre, marks.size).Bind(header.joinMode1Mark);
  b.Image("JoinMode2", marks.centre, marks.size).Bind(header.joinMode2Mark);
}

// With withNextRequirement the experience reads as in "1200/3000", the second figure being what
// level + 1 asks for; without it just "1200" is shown. The progress bar is set in both cases.
void ClanWindow::FillHeader(ClanHeader& header, bool withNextRequirement) {
  ClanInfo& own = ClanModel::Instance().ownClan;
  GameDataRegistry& registry = GameDataRegistry::Instance();
  const int32_t level = own.GetLevel();
  if (header.emblemLabel) header.emblemLabel->SetTexture(own.LoadEmblemIcon());
  // Name and description are free text, so a "#" that would start a colour run is replaced before
  // the label sees it.
  SetText(header.nameLabel, EscapeColourTags(own.name));
  SetText(header.levelLabel, SafeFormat::Format(Text(kLevelFormatText), level));
  std::string experience = std::to_string(own.experience);
  if (withNextRequirement) {
    experience += kSeparator;
    experience += std::to_string(registry.GetClanExperienceForLevel(level + 1));
  }
  SetText(header.experienceLabel, experience);
  SetText(header.scoreLabel, std::to_string(own.GetScore()));
  SetText(header.descriptionLabel, EscapeColourTags(own.description));
  SetText(header.membersLabel,
          std::to_string(own.CountMembers()) + std::string(kSeparator) + std::to_string(own.GetMemberCapacity()));
  // A join mode other than these two leaves both marks hidden.
  SetShown(header.joinMode1Mark.Get(), own.joinMode == ClanJoinMode::Open);
  SetShown(header.joinMode2Mark.Get(), own.joinMode == ClanJoinMode::OnRequest);
  if (header.experienceBar) header.experienceBar->SetValue(registry.GetClanLevelProgress(own.experience));
}

void ClanWindow::FillEditHeader() { FillHeader(editHeader, false); }

void ClanWindow::FillClanHeader() {
  FillHeader(clanHeader, true);
  ClanModel& clan = ClanModel::Instance();
  const ClanMember& me = clan.ownMember;
  const int32_t rank = me.rank;
  // A plain member (rank 3) gets neither the join request tab nor its badge. For the others the
  // tab must be shown first, because UpdateJoinRequestBadge lights the badge only while tab 1 is
  // visible.
  if (rank == 3) {
    SetShown(tabSlots[1].Get(), false);
    SetShown(tabSlots[5].Get(), false);
  } else {
    SetShown(tabSlots[1].Get(), true);
    UpdateJoinRequestBadge();
  }

  Button2D* first = warSectionButtons[0].Get();
  Button2D* second = warSectionButtons[1].Get();
  const bool manages = rank == kLeaderRank || rank == kOfficerRank;
  SetShown(first, manages);
  // Place 1 is beside the first button; place 0 is the first button's own, taken when that one is
  // hidden.
  if (second != nullptr) second->transform()->SetLocalPosition(warSectionRest[manages ? 1 : 0]);
  SetShown(second, true);
  SetShown(warThirdElement.Get(), true);

  const ClanWarState& war = ClanWarState::Instance();
  // Flag 6 lifts the lock outright. Without it a rank 3 member lacking flag 5 is locked, and so is
  // everybody while no clan member is flagged. An officer without flags 5 and 6 stays unlocked as
  // long as anyMemberFlagged holds.
  const bool locked = !me.GetStatusFlag(6) && ((!me.GetStatusFlag(5) && rank == 3) || !clan.ownClan.anyMemberFlagged);
  if (second != nullptr && (war.IsFlagSet() || locked)) second->Disable();

  // Both buttons get the same state. A set war flag greys them; a started phase leaves them usable
  // just for a player absent from the participants. The last test comes after these and wins: with
  // neither a search nor a phase the buttons are enabled even if greyed a moment before. A search
  // with no flag and no phase changes nothing.
  for (Button2D* button : {warOptInButton.Get(), warOptOutButton.Get()}) {
    if (button == nullptr) continue;
    if (war.IsFlagSet()) {
      DisableGreyed(button);
    } else if (war.IsPhaseStarted()) {
      if (ClanWarModel::Instance().IsOwnPlayerAbsent()) {
        EnableNormal(button);
      } else {
        DisableGreyed(button);
      }
    }
    if (!war.IsSearchingOrPhaseStarted()) EnableNormal(button);
  }
  UpdateBoardButtons();
}

// Both buttons are first shown and enabled, so greying from an earlier call does not linger. A
// leader then loses both; for other ranks flag 4 picks which one stays.
void ClanWindow::UpdateBoardButtons() {
  Button2D* signUp = ownBoardSignUpButton.Get();
  Button2D* withdraw = ownBoardWithdrawButton.Get();
  for (Button2D* button : {signUp, withdraw}) {
    SetShown(button, true);
    EnableNormal(button);
  }
  const ClanMember& me = ClanModel::Instance().ownMember;
  if (me.rank == kLeaderRank) {
    SetShown(signUp, false);
    SetShown(withdraw, false);
    return;
  }
  const bool signedUp = me.GetStatusFlag(4);
  SetShown(signUp, !signedUp);
  SetShown(withdraw, signedUp);
  // Only the button left on screen is greyed: with flag 4 set and flag 5 missing, that is the
  // withdraw button.
  if (!me.GetStatusFlag(5)) DisableGreyed(signedUp ? withdraw : signUp);
}

void ClanWindow::OpenOwnWarOptIn() {
  if (auto* popup = WindowManager::Instance().GetOrCreate<WarOptInPopup>()) popup->Open();
}

void ClanWindow::OpenOwnBoardSignUp() {
  if (auto* popup = WindowManager::Instance().GetOrCreate<BoardSignUpPopup>()) {
    popup->Open();
    // The mode is set after Open, so this choice is the one that stands, whatever Open itself sets
    // up.
    popup->SetSignUpMode();
  }
}

void ClanWindow::OpenOwnBoardWithdraw() {
  if (auto* popup = WindowManager::Instance().GetOrCreate<BoardSignUpPopup>()) {
    popup->Open();
    popup->SetWithdrawMode();
  }
}

// Sends the request and leaves both outcomes to ClanModel: success opens the donation page,
// failure goes to the window's common handler. The callbacks hold a bare this, so the window has
// to exist when one of them runs.
void ClanWindow::RequestClanPageWaited() {
  ServerApi::RequestClanSquads(false);
  ClanModel::Instance().BeginRequest([this] { OnOpenDonationPage(); }, [this](int64_t code) { OnClanRequestFailed(code); });
}

void ClanWindow::OnOpenDonationPage() {
  // Read before the page changes, while the member list is still the one on screen.
  if (ListView2D* list = memberList.Get()) memberScrollOffset = list->GetScrollOffset();
  SetPage(kDonationPage);
}

}  // namespace game

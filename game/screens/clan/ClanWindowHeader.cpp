// The clan window's summaries of the own clan (the settings page's and the
// own clan pages' headers), the war section under the own clan pages'
// header, the player's own entry-board buttons and the clan page request
// that opens the donation page on a member.

#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/Transform.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/ClanWarState.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/base/ClanWarModel.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/shared/BoardSignUpPopup.h"
#include "game/screens/shared/WarOptInPopup.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr std::string_view kSeparator = "/";

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

void SetText(const engine::Ref<Label2D>& label, std::string_view text) {
  if (label) label->SetText(text);
}

}  // namespace

void ClanWindow::BuildHeader(PrefabBuilder& b, ClanHeader& header, engine::Vector2 at) {
  b.Image("Emblem", {at.x, at.y}, {70, 70}).Bind(header.emblemLabel);
  b.Label("Name", {at.x + 160, at.y + 20}, {240, 30}).Bind(header.nameLabel);
  b.Label("Level", {at.x + 160, at.y - 15}, {240, 26}).Bind(header.levelLabel);
  b.Label("Experience", {at.x + 420, at.y + 20}, {200, 26}).Bind(header.experienceLabel);
  b.Element<ProgressBar2D>("ExperienceBar", {at.x + 420, at.y - 10}, {200, 16}).Bind(header.experienceBar);
  b.Label("Score", {at.x + 620, at.y + 20}, {140, 26}).Bind(header.scoreLabel);
  b.Label("Members", {at.x + 620, at.y - 15}, {140, 26}).Bind(header.membersLabel);
  b.Label("Description", {at.x + 400, at.y - 45}, {600, 26}).Bind(header.descriptionLabel);
  b.Image("JoinMode1", {at.x + 780, at.y}, {40, 40}).Bind(header.joinMode1Mark);
  b.Image("JoinMode2", {at.x + 780, at.y}, {40, 40}).Bind(header.joinMode2Mark);
}

void ClanWindow::FillHeader(ClanHeader& header, bool withNextRequirement) {
  ClanInfo& own = ClanModel::Instance().ownClan;
  GameDataRegistry& registry = GameDataRegistry::Instance();
  const int32_t level = own.GetLevel();
  if (header.emblemLabel) header.emblemLabel->SetTexture(own.LoadEmblemIcon());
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
  SetShown(header.joinMode1Mark.Get(), Is(own.joinMode, ClanJoinMode::Open));
  SetShown(header.joinMode2Mark.Get(), Is(own.joinMode, ClanJoinMode::OnRequest));
  if (header.experienceBar) header.experienceBar->SetValue(registry.GetClanLevelProgress(own.experience));
}

void ClanWindow::FillEditHeader() { FillHeader(editHeader, false); }

void ClanWindow::FillClanHeader() {
  FillHeader(clanHeader, true);
  ClanModel& clan = ClanModel::Instance();
  const ClanMember& me = clan.ownMember;
  const int32_t rank = me.rank;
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
  if (second != nullptr) second->transform()->SetLocalPosition(warSectionRest[manages ? 1 : 0]);
  SetShown(second, true);
  SetShown(warThirdElement.Get(), true);

  const ClanWarState& war = ClanWarState::Instance();
  const bool locked = !me.GetStatusFlag(6) && ((!me.GetStatusFlag(5) && rank == 3) || !clan.ownClan.anyMemberFlagged);
  if (second != nullptr && (war.IsFlagSet() || locked)) second->Disable();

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
  if (!me.GetStatusFlag(5)) DisableGreyed(signedUp ? withdraw : signUp);
}

void ClanWindow::OpenOwnWarOptIn() {
  if (auto* popup = WindowManager::Instance().GetOrCreate<WarOptInPopup>()) popup->Open();
}

void ClanWindow::OpenOwnBoardSignUp() {
  if (auto* popup = WindowManager::Instance().GetOrCreate<BoardSignUpPopup>()) {
    popup->Open();
    popup->SetSignUpMode();
  }
}

void ClanWindow::OpenOwnBoardWithdraw() {
  if (auto* popup = WindowManager::Instance().GetOrCreate<BoardSignUpPopup>()) {
    popup->Open();
    popup->SetWithdrawMode();
  }
}

void ClanWindow::RequestClanPageWaited() {
  ServerApi::RequestClanSquads(false);
  ClanModel::Instance().BeginRequest([this] { OnOpenDonationPage(); }, [this](int64_t code) { OnClanRequestFailed(code); });
}

void ClanWindow::OnOpenDonationPage() {
  if (ListView2D* list = memberList.Get()) memberScrollOffset = list->GetScrollOffset();
  SetPage(kDonationPage);
}

}  // namespace game

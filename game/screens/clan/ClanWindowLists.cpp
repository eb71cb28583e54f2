// The clan window's lists: the own clan's members, the join requests, the
// received invitations and the clan list, their row prefabs, tab badges and
// the three selection panels.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/PlayerProfile.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/ResourceLoader.h"
#include "game/screens/shared/ProfilePictureCache.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"

namespace game {
namespace {

constexpr engine::Vector2 kRowSize = {1000, 72};
// The look-alike of "#" that starts no colour run.
constexpr std::string_view kHashLookAlike = "\xEF\xBC\x83";  // U+FF03

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

template <class T>
T* Part(Element2D* cell, size_t index) {
  auto* item = dynamic_cast<ListItem2D*>(cell);
  if (item == nullptr || index >= item->parts.size() || !item->parts[index]) return nullptr;
  return item->parts[index]->GetComponent<T>();
}

void SetPartText(Element2D* cell, size_t part, std::string_view text) {
  if (auto* label = Part<Label2D>(cell, part)) label->SetText(text);
}

void ShowPart(Element2D* cell, size_t part, bool shown) {
  if (auto* element = Part<Element2D>(cell, part)) element->SetVisible(shown);
}

std::string Level(const std::string& format, int32_t level) { return SafeFormat::Format(format, level); }

std::string NameOrPlaceholder(const std::string& name) {
  return name.empty() ? std::string(ClanWindow::kEmptyName) : ClanWindow::EscapeColourTags(name);
}

// A row: a list cell of the row size whose parts are labels named in order
// (buttons where a part takes touches, all of them when `buttons`).
engine::GameObject* BuildRow(engine::Transform* parent, std::string name, const std::vector<std::string>& parts,
                             const std::vector<size_t>& buttons = {}) {
  PrefabBuilder b(std::move(name), parent);
  auto* cell = b.ListCell<ListItem2D>(kRowSize);
  for (size_t i = 0; i < parts.size(); ++i) {
    const float x = 40.0f + 60.0f * static_cast<float>(i % 16);
    const float y = i < 16 ? -20.0f : -50.0f;
    const bool button = std::find(buttons.begin(), buttons.end(), i) != buttons.end();
    engine::GameObject* go = button ? b.Button(parts[i], {x, y}, {56, 24})->gameObject()
                                    : b.Label(parts[i], {x, y}, {56, 24})->gameObject();
    cell->parts.emplace_back(go);
  }
  return b.root();
}

engine::GameObject* BuildMemberRow(engine::Transform* parent) {
  return BuildRow(parent, "MemberRow",
                  {"Picture", "Name", "UserId", "Status", "Time", "Rank", "Counter2", "Counter1", "Points", "Level",
                   "Details", "WarOn", "WarOff", "OptionOn", "OptionOff", "Marker1", "Marker2", "Change", "Medal1",
                   "Medal2", "Medal3", "Plain", "Place", "DownNumber", "DownArrow", "UpArrow", "UpNumber",
                   "Unchanged", "Frame1", "Frame2", "Frame3", "Frame4"},
                  {ClanWindow::kMemberStatus, ClanWindow::kMemberFrame1, ClanWindow::kMemberFrame2,
                   ClanWindow::kMemberFrame3, ClanWindow::kMemberFrame4});
}
engine::GameObject* BuildRequestRow(engine::Transform* parent) {
  return BuildRow(parent, "RequestRow", {"Picture", "Name", "Level", "Points"});
}
engine::GameObject* BuildInvitationRow(engine::Transform* parent) {
  return BuildRow(parent, "InvitationRow",
                  {"Emblem", "ClanName", "ClanLevel", "ClanNumber", "InviterName", "InviterLevel", "InviterPicture"});
}
engine::GameObject* BuildClanRow(engine::Transform* parent) {
  return BuildRow(parent, "ClanRow",
                  {"Name", "Emblem", "Level", "Members", "Score", "Mode1", "Mode2", "Further", "MinLevel", "MinScore"});
}

void Refill(ListView2D& list, int32_t count) {
  list.Clear();
  if (count > 0) list.AddItems(count);
}

bool IsColourTagChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == 'x' || c == 'X';
}

}  // namespace

void ClanWindow::BuildListPrefabs() {
  const std::pair<std::string_view, engine::GameObject* (*)(engine::Transform*)> rows[] = {
      {kMemberRowPath, &BuildMemberRow},
      {kRequestRowPath, &BuildRequestRow},
      {kInvitationRowPath, &BuildInvitationRow},
      {kClanRowPath, &BuildClanRow}};
  for (const auto& [path, build] : rows) {
    if (!engine::Prefabs::Contains(std::string(path))) engine::Prefabs::Register(std::string(path), build);
  }
}

// Lists made by the window's prefab take their row template by path.
ListView2D* ClanWindow::MakeList(PrefabBuilder& b, std::string name, engine::Vector2 position, std::string_view row) {
  BuildListPrefabs();
  return MakeRowList(b, std::move(name), position, kRowSize, 5, row, nullptr);
}

ListView2D* ClanWindow::MakeRowList(PrefabBuilder& b, std::string name, engine::Vector2 position,
                                    engine::Vector2 cellSize, int32_t rows, std::string_view rowPath,
                                    engine::GameObject* (*build)(engine::Transform*)) {
  if (build != nullptr && !engine::Prefabs::Contains(std::string(rowPath))) {
    engine::Prefabs::Register(std::string(rowPath), build);
  }
  const engine::Vector2 view = {cellSize.x, cellSize.y * static_cast<float>(rows)};
  auto placed = b.Element<ListView2D>(std::move(name), position, view);
  ListView2D* list = placed.operator->();
  list->cellSize = cellSize;
  list->viewSize = view;
  list->direction = ListView2D::kVertical;
  list->initialCount = 0;
  list->templates.emplace_back(engine::Prefabs::GetTemplate(std::string(rowPath)));
  return list;
}


std::string ClanWindow::EscapeColourTags(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    bool tag = text[i] == '#' && i + 6 < text.size();
    if (tag) {
      for (size_t k = 1; k <= 6; ++k) {
        if (!IsColourTagChar(text[i + k])) {
          tag = false;
          break;
        }
      }
    }
    if (tag) {
      out += kHashLookAlike;
    } else {
      out += text[i];
    }
  }
  return out;
}

// ---- members ----

void ClanWindow::FillMemberList() {
  ListView2D* list = memberList.Get();
  if (list == nullptr) return;
  statusRequested = false;
  ClanModel& clan = ClanModel::Instance();
  const auto& members = clan.ownClan.members;
  Refill(*list, static_cast<int32_t>(members.size()));
  const std::string& levelFormat = Text(kLevelFormatText);
  const int32_t mainLevel = PlayerProfile::Instance().GetValue(1);
  int32_t i = 0;
  for (const auto& [userId, member] : members) {
    Element2D* cell = list->GetItem(i);
    const int32_t position = i++;
    if (cell == nullptr) continue;
    if (auto* picture = Part<Label2D>(cell, kMemberPicture)) ProfilePictureCache::Instance().ShowPicture(picture, member.avatarId);
    if (auto* name = Part<Label2D>(cell, kMemberName)) {
      name->SetText(NameOrPlaceholder(member.nickname));
      if (ClanModel::IsOwnUserId(member.userId)) {
        name->SetTextColor(0.0f, 1.0f, 0.0f, 1.0f);
      } else {
        name->SetTextColor(0.5f, 0.5f, 0.5f, 1.0f);
      }
    }
    SetPartText(cell, kMemberUserId, member.userId);
    if (auto* status = Part<Button2D>(cell, kMemberStatus)) SetControlEnabled(status, false);
    SetPartText(cell, kMemberTime,
            member.joinTime != 0
                ? SafeFormat::FormatArgs(Text(kLastSeenText), {GameClock::FromUnixSeconds(member.joinTime, false)})
                : Text(kNeverSeenText));
    SetPartText(cell, kMemberRankName, member.GetRankText());
    SetPartText(cell, kMemberCounter2, std::to_string(member.donationTotal));
    SetPartText(cell, kMemberCounter1, std::to_string(member.donationCount));
    ShowPart(cell, kMemberDetailsIcon, member.hasOpenRequest);
    const bool warShown = mainLevel >= warIconMainLevel;
    const bool registered = member.GetStatusFlag(1);
    ShowPart(cell, kMemberWarOn, registered && warShown);
    ShowPart(cell, kMemberWarOff, !registered);
    // The second pair shows the member's board flag the same way.
    const bool onBoard = member.GetStatusFlag(kBoardFlag);
    ShowPart(cell, kMemberOptionOn, onBoard && warShown);
    ShowPart(cell, kMemberOptionOff, !onBoard);
    // The marker flags do not come with the member record:
    // pending(ClanMember::GetMarkerFlag).
    ShowPart(cell, kMemberMarker1, false);
    ShowPart(cell, kMemberMarker2, false);
    SetPartText(cell, kMemberPoints, std::to_string(member.score));
    SetPartText(cell, kMemberLevel, Level(levelFormat, member.level));
    const int32_t change = member.extraValue;
    SetPartText(cell, kMemberChange,
            change > 0 ? std::string(kRiseSign) + std::to_string(change) : change < 0 ? std::to_string(change) : "");
    ShowPart(cell, kMemberMedal1, position == 0);
    ShowPart(cell, kMemberMedal2, position == 1);
    ShowPart(cell, kMemberMedal3, position == 2);
    ShowPart(cell, kMemberPlainBackground, position > 2);
    SetPartText(cell, kMemberPlace, std::to_string(position + 1));
    ShowPart(cell, kMemberPlace, position > 2);
    ShowPart(cell, kMemberDownNumber, change < 0);
    if (change < 0) SetPartText(cell, kMemberDownNumber, std::to_string(std::abs(change)));
    ShowPart(cell, kMemberDownArrow, change < 0);
    ShowPart(cell, kMemberUpArrow, change >= 1);
    ShowPart(cell, kMemberUpNumber, change >= 1);
    if (change >= 1) SetPartText(cell, kMemberUpNumber, std::to_string(change));
    ShowPart(cell, kMemberUnchanged, change == 0);
    const std::pair<size_t, bool> frames[] = {{kMemberFrame4, position > 2},
                                              {kMemberFrame1, position == 0},
                                              {kMemberFrame2, position == 1},
                                              {kMemberFrame3, position == 2}};
    for (const auto& [part, shown] : frames) {
      if (auto* frame = Part<InteractiveElement2D>(cell, part)) {
        frame->SetVisible(shown);
        frame->SetSelectable(shown);
      }
    }
  }
}

void ClanWindow::RefreshMemberStatusColours() {
  ListView2D* list = memberList.Get();
  if (list == nullptr) return;
  const ClanPresence& presence = ClanPresence::Instance();
  for (int32_t i = 0; i < list->GetItemCount(); ++i) {
    Element2D* cell = list->GetItem(i);
    auto* idLabel = Part<Label2D>(cell, kMemberUserId);
    auto* name = Part<Label2D>(cell, kMemberName);
    auto* status = Part<Button2D>(cell, kMemberStatus);
    if (idLabel == nullptr || name == nullptr || status == nullptr) continue;
    const std::string userId = idLabel->GetText();
    if (ClanModel::IsOwnUserId(userId)) {
      SetControlEnabled(status, true);
    } else if (presence.IsOnline(userId)) {
      SetControlEnabled(status, true);
      name->SetTextColor(1.0f, 1.0f, 1.0f, 1.0f);
    } else {
      SetControlEnabled(status, false);
      name->SetTextColor(0.5f, 0.5f, 0.5f, 1.0f);
    }
  }
}

void ClanWindow::RefreshMemberFlags() {
  ListView2D* list = memberList.Get();
  if (list == nullptr) return;
  int32_t i = 0;
  for (const auto& [userId, member] : ClanModel::Instance().ownClan.members) {
    if (Element2D* cell = list->GetItem(i)) ShowPart(cell, kMemberDetailsIcon, member.hasOpenRequest);
    ++i;
  }
}

// ---- join requests and invitations ----

void ClanWindow::UpdateJoinRequestBadge() {
  const int32_t n = ClanModel::Instance().GetApplicantCount();
  Button2D* badge = tabSlots[5].Get();
  if (badge == nullptr) return;
  if (n > 0) {
    if (tabSlots[1] && tabSlots[1]->IsVisible()) {
      badge->SetVisible(true);
      badge->SetText(std::to_string(n));
    }
  } else {
    badge->SetVisible(false);
  }
}

void ClanWindow::FillJoinRequestList() {
  UpdateJoinRequestBadge();
  ListView2D* list = joinRequestList.Get();
  if (list == nullptr) return;
  const auto& applicants = ClanModel::Instance().applicants;
  Refill(*list, static_cast<int32_t>(applicants.size()));
  const std::string& levelFormat = Text(kLevelFormatText);
  int32_t i = 0;
  for (const auto& [id, applicant] : applicants) {
    Element2D* cell = list->GetItem(i++);
    if (cell == nullptr) continue;
    if (auto* picture = Part<Label2D>(cell, kRequestPicture)) {
      ProfilePictureCache::Instance().ShowPicture(picture, applicant.avatarId);
    }
    SetPartText(cell, kRequestName, NameOrPlaceholder(applicant.nickname));
    SetPartText(cell, kRequestLevel, Level(levelFormat, applicant.level));
    SetPartText(cell, kRequestPoints, std::to_string(applicant.score));
  }
}

void ClanWindow::UpdateInvitationBadge() {
  ClanModel& clan = ClanModel::Instance();
  const size_t n = clan.entryRecords.size();
  if (Button2D* badge = tabSlots[6].Get()) {
    badge->SetVisible(n > 0);
    if (n > 0) badge->SetText(std::to_string(n));
  }
  if (clan.IsInClan()) SetShown(tabSlots[2].Get(), n > 0);
}

void ClanWindow::FillInvitationList() {
  UpdateInvitationBadge();
  ListView2D* list = invitationList.Get();
  if (list == nullptr) return;
  const auto& invitations = ClanModel::Instance().entryRecords;
  Refill(*list, static_cast<int32_t>(invitations.size()));
  const std::string& levelFormat = Text(kLevelFormatText);
  int32_t i = 0;
  for (const auto& [id, invitation] : invitations) {
    Element2D* cell = list->GetItem(i++);
    if (cell == nullptr) continue;
    if (auto* emblem = Part<Label2D>(cell, kInvitationEmblem)) {
      emblem->SetTexture(ResourceLoader::Instance().LoadPrefixedIcon(std::to_string(invitation.emblemId)));
    }
    SetPartText(cell, kInvitationClanName, EscapeColourTags(invitation.clanName));
    SetPartText(cell, kInvitationClanLevel, Level(levelFormat, invitation.first));
    SetPartText(cell, kInvitationClanNumber, std::to_string(invitation.further3));
    SetPartText(cell, kInvitationInviterName, NameOrPlaceholder(invitation.text2));
    SetPartText(cell, kInvitationInviterLevel, Level(levelFormat, invitation.value));
    if (auto* picture = Part<Label2D>(cell, kInvitationInviterPicture)) {
      ProfilePictureCache::Instance().ShowPicture(picture, invitation.nickname);
    }
  }
}

// ---- the clan list and the selection panels ----

void ClanWindow::FillClanList() {
  ListView2D* list = clanList.Get();
  if (list == nullptr) return;
  std::vector<ClanInfo>& clans = ClanModel::Instance().clanList;
  Refill(*list, static_cast<int32_t>(clans.size()));
  const std::string& levelFormat = Text(kLevelFormatText);
  for (size_t i = 0; i < clans.size(); ++i) {
    Element2D* cell = list->GetItem(static_cast<int32_t>(i));
    if (cell == nullptr) continue;
    ClanInfo& info = clans[i];
    SetPartText(cell, kClanRowName, EscapeColourTags(info.name));
    if (auto* emblem = Part<Label2D>(cell, kClanRowEmblem)) emblem->SetTexture(info.LoadEmblemIcon());
    SetPartText(cell, kClanRowLevel, Level(levelFormat, info.GetStoredLevel()));
    SetPartText(cell, kClanRowMembers,
            std::to_string(info.memberCount) + std::string(kCountSeparator) + std::to_string(info.memberCapacity));
    SetPartText(cell, kClanRowScore, std::to_string(info.GetScore()));
    ShowPart(cell, kClanRowMode1, Is(info.joinMode, ClanJoinMode::Open));
    ShowPart(cell, kClanRowMode2, Is(info.joinMode, ClanJoinMode::OnRequest));
    ShowPart(cell, kClanRowFurther, true);
    SetPartText(cell, kClanRowMinLevel,
            Text(kMinLevelText) + std::string(kRequirementSeparator) + std::to_string(info.requiredLevel));
    ShowPart(cell, kClanRowMinLevel, true);
    SetPartText(cell, kClanRowMinScore,
            Text(kMinScoreText) + std::string(kRequirementSeparator) + std::to_string(info.requiredScore));
    ShowPart(cell, kClanRowMinScore, true);
  }
}

void ClanWindow::SetJoinPanel(bool open) {
  SetShown(joinPanel.Get(), false);
  detailOpen = open;
  if (!open) return;
  SetShown(joinPanel.Get(), true);
  if (joinPromptLabel) joinPromptLabel->SetText(Text(selectedClan.joinMode == 1 ? kJoinPromptText : kApplyPromptText));
  if (joinClanNameLabel) joinClanNameLabel->SetText(EscapeColourTags(selectedClan.name));
}

void ClanWindow::SetJoinRequestPanel(bool open) {
  SetShown(joinRequestPanel.Get(), false);
  detailOpen = open;
  if (!open) return;
  SetShown(joinRequestPanel.Get(), true);
  if (applicantNameLabel) {
    applicantNameLabel->SetText(EscapeColourTags(ClanModel::Instance().GetApplicantName(selectedJoinRequestId).value_or("")));
  }
}

void ClanWindow::SetInvitationPanel(bool open) {
  SetShown(invitationPanel.Get(), false);
  detailOpen = open;
  if (!open) return;
  SetShown(invitationPanel.Get(), true);
  if (inviterNameLabel) {
    inviterNameLabel->SetText(EscapeColourTags(ClanModel::Instance().GetEntryText(selectedInvitationId).value_or("")));
  }
}

}  // namespace game

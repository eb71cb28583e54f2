/*
 * Fills a list cell with one commander and shows how long that commander stays busy. Bind looks
 * the labels up by their place in the cell's parts and hides the parts not needed yet, then Fill
 * writes the entry into the labels. RefreshTimer looks the record up again on every call, so the
 * countdown moves on only when it is called repeatedly. Bind has to come first, since Fill skips
 * labels that are not set.
 */
#include "game/screens/clanwar/CommanderRowBinder.h"

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/models/ClanModel.h"
#include "game/core/DurationFormatter.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/ui/kit/ListItem2D.h"

namespace game {
namespace {

void Shown(Element2D* element, bool shown) {
  if (element != nullptr) element->SetVisible(shown);
}

void SetInteractive(Element2D* element, bool on) {
  if (element == nullptr) return;
  if (on) {
    element->Enable();
  } else {
    element->Disable();
  }
}

}  // namespace

// Gives null for a holder that is no list cell, an index past the end or an empty part, so callers
// can pass fixed part numbers without checking the cell's size.
Element2D* CommanderRowBinder::PartAt(size_t index) const {
  auto* cell = root ? dynamic_cast<ListItem2D*>(root.Get()) : nullptr;
  if (cell == nullptr || index >= cell->parts.size() || !cell->parts[index]) return nullptr;
  return cell->parts[index]->GetComponent<Element2D>();
}

void CommanderRowBinder::Bind(engine::Component* holder) {
  MatchFlowRowBinder::Bind(holder);
  if (!root || dynamic_cast<ListItem2D*>(root.Get()) == nullptr) return;
  pictureLabel = dynamic_cast<Label2D*>(PartAt(kPicturePart));
  nameLabel = dynamic_cast<Label2D*>(PartAt(kNamePart));
  badgeLabel = dynamic_cast<Label2D*>(PartAt(kBadgePart));
  // Parts 0, 1 and 7 are left out: picture and name stay in use, and Fill decides about the badge.
  // Timer parts 4 and 5 stay hidden until RefreshTimer finds time remaining.
  for (size_t i : {2, 3, 4, 5, 6, 8, 9}) Shown(PartAt(i), false);
  rowButton = FindChild<Toggle2D>(kButtonChild);
  ListenClick(rowButton.Get(), false);
  Shown(FindChild<Element2D>(kNameChild), false);
}

void CommanderRowBinder::Fill(const RowEntry& e) {
  MatchFlowRowBinder::Fill(e);
  if (nameLabel) nameLabel->SetText(entry.name);
  if (pictureLabel) {
    pictureLabel->SetTexture(entry.picture);
    if (ClanModel::Instance().IsWarUsedCommander(entry.id)) pictureLabel->Disable();
  }
  if (badgeLabel) {
    if (entry.badge) badgeLabel->SetTexture(entry.badge);
    badgeLabel->SetVisible(static_cast<bool>(entry.badge));
  }
}

void CommanderRowBinder::RefreshTimer() {
  if (!root || dynamic_cast<ListItem2D*>(root.Get()) == nullptr) return;
  // The record below is a bare pointer taken from this list, so the list must stay in scope while
  // it is used. An index outside the list gives no record, which counts as zero seconds remaining.
  const std::vector<ProgressRecordManager::RecordPtr> records = ProgressRecordManager::Instance().GetAvailableRecords();
  const ProgressRecord* record = entry.index >= 0 && static_cast<size_t>(entry.index) < records.size()
                                     ? records[static_cast<size_t>(entry.index)].get()
                                     : nullptr;
  for (size_t i : {2, 3, 6}) Shown(PartAt(i), false);
  const int32_t remaining = record != nullptr ? record->GetRemainingSeconds() : 0;
  if (remaining < 1) {
    Shown(PartAt(kTimerPart), false);
    Shown(PartAt(kTimerBarPart), false);
    SetInteractive(PartAt(kPicturePart), true);
    return;
  }
  Element2D* timer = PartAt(kTimerPart);
  Shown(timer, true);
  if (auto* label = dynamic_cast<Label2D*>(timer)) label->SetText(DurationFormatter::Format(remaining));
  // At a recovery progress of 0.75 the bar is scaled to 0.25 of its width.
  if (Element2D* bar = PartAt(kTimerBarPart)) {
    bar->SetVisible(true);
    // The bar shrinks as the busy time runs out.
    bar->SetLocalScale(1.0f, 1.0f - record->GetRecoveryProgress(), 1.0f);
  }
  SetInteractive(PartAt(kPicturePart), false);
}

void CommanderRowBinder::SetWaiting(bool waiting) { SetInteractive(rowButton.Get(), !waiting); }

}  // namespace game

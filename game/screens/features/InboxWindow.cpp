/*
 * Applies inbox changes straight to InboxModel's messages and keeps the window's id list and
 * selection beside them. The selection is a position in the model's list, so FillEntries clears it
 * whenever the ids are rebuilt.
 */
#include "game/screens/features/InboxWindow.h"

#include "game/models/InboxModel.h"

namespace game {

namespace {

// Null for -1 or an index past the end. The pointer is for immediate use only, since erasing from
// the list can invalidate it.
InboxMessage* Selected(int32_t index) {
  auto& entries = InboxModel::Instance().AllMessages;
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return nullptr;
  return &entries[static_cast<size_t>(index)];
}

}  // namespace

void InboxWindow::FillEntries() {
  shownIds.clear();
  for (const InboxMessage& entry : InboxModel::Instance().AllMessages) shownIds.push_back(entry.MessageId);
  selectedEntry = -1;
}

void InboxWindow::MarkEntryRead() {
  --InboxModel::Instance().NewCount;
  if (InboxMessage* entry = Selected(selectedEntry)) entry->MessageValue = kReadState;
}

void InboxWindow::RemoveSelected() {
  if (Selected(selectedEntry) == nullptr) return;
  auto& entries = InboxModel::Instance().AllMessages;
  entries.erase(entries.begin() + selectedEntry);
  // With ids 5, 6, 7 and index 1 removed, index 1 would now mean 7, so the ids are rebuilt and the
  // selection dropped.
  FillEntries();
}

void InboxWindow::ShowClaimedReward() {
  if (InboxMessage* entry = Selected(selectedEntry)) entry->Attachments.clear();
}

void InboxWindow::OnAllClaimed() {
  for (InboxMessage& entry : InboxModel::Instance().AllMessages) entry.Attachments.clear();
}

}  // namespace game

#include "game/screens/clan/ClanWindow.h"

namespace game {

void ClanWindow::ShowClanEntries() {
  shownEntries = ClanModel::Instance().timedEntries;
  selectedEntry = -1;
}

void ClanWindow::RemoveAnsweredEntry() {
  if (selectedEntry < 0 || static_cast<size_t>(selectedEntry) >= shownEntries.size()) return;
  shownEntries.erase(shownEntries.begin() + selectedEntry);
  selectedEntry = -1;
}

void ClanWindow::RebuildMembers() {
  shownMembers.clear();
  for (const auto& [key, row] : ClanModel::Instance().GetMemberDirectory()) shownMembers.push_back(key);
}

}  // namespace game

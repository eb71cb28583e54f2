/*
 * Indexes the participants of both clans by user id and hands out slot numbers, even for the
 * player's clan and odd for the opponents. Participants are shared, not copied, so a change made
 * through FindParticipant shows for every holder of that record.
 */
#include "game/base/ClanWarModel.h"

namespace game {

ClanWarModel::ClanWarModel() {
  for (size_t i = 0; i < kSlotsPerSide; ++i) {
    evenSlotNumbers.push_back(static_cast<int32_t>(2 * i + 2));
    oddSlotNumbers.push_back(static_cast<int32_t>(2 * i + 1));
  }
}

// The slot number lists stay, since only the constructor fills them.
void ClanWarModel::Reset() {
  participantsByUserId_.clear();
  sideValuesA_.clear();
  sideValuesB_.clear();
}

int32_t ClanWarModel::OwnSlotNumber(size_t i) const {
  // Index 0 gives 2 and index 29 gives 60 from the list; index 30 is past its end and is computed
  // as 62.
  return i < evenSlotNumbers.size() ? evenSlotNumbers[i] : static_cast<int32_t>(2 * i + 2);
}

int32_t ClanWarModel::OpponentSlotNumber(size_t i) const {
  return i < oddSlotNumbers.size() ? oddSlotNumbers[i] : static_cast<int32_t>(2 * i + 1);
}

void ClanWarModel::SetParticipants(const std::vector<std::shared_ptr<ClanWarOwnParticipant>>& own,
                                   const std::vector<std::shared_ptr<ClanWarOpponentParticipant>>& opponents) {
  participantsByUserId_.clear();
  for (const auto& p : own) participantsByUserId_.insert_or_assign(p->userId, p);
  // Opponents go in second, so an id present in both lists would end up with the opponent. The
  // pointers in both lists must not be null.
  for (const auto& p : opponents) participantsByUserId_.insert_or_assign(p->userId, p);
}

std::shared_ptr<ClanWarParticipant> ClanWarModel::FindParticipant(const std::string& userId) const {
  if (userId.empty()) return nullptr;
  const auto* found = participantsByUserId_.find(userId);
  return found != nullptr ? *found : nullptr;
}

void ClanWarModel::SetFirstMemberValue(const std::string& userId, int32_t value) {
  sideValuesA_.insert_or_assign(userId, value);
}

void ClanWarModel::SetSecondMemberValue(const std::string& userId, int32_t value) {
  sideValuesB_.insert_or_assign(userId, value);
}

}  // namespace game

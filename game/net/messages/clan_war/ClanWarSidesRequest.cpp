/*
 * Turns one reply object into the public fields of the message, in a fixed order: war state,
 * options, rewards, own side, opponent side. One ReplyReader is passed down through the helpers,
 * and the first read that fails ends the whole reading with false. Fields filled before that point
 * keep their values, so a caller should use the result only after true. Each side gets a summary
 * first and then its participants, whose place on the map follows from their position in the list
 * and the list's length.
 */
#include "game/net/messages/clan_war/ClanWarSidesRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ItemKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"

namespace game {
namespace {

constexpr KeyUse kOpt = KeyUse::Optional;

// A list of int texts, kept only when the key holds a list.
bool ReadIntList(ReplyReader& r, const JsonObject& from, std::string_view key,
                 std::optional<std::vector<int32_t>>& out) {
  const JsonList* list = nullptr;
  if (!r.List(from, key, list, kOpt)) return false;
  // An absent key is a success that leaves out without a value, while an empty list gives it an
  // empty vector. Callers can tell the two apart.
  if (list == nullptr) return true;
  std::vector<int32_t> values;
  values.reserve(list->size());
  for (const JsonData& element : *list) {
    int32_t value = 0;
    if (!r.IntValue(element, value, key)) return false;
    values.push_back(value);
  }
  // Handed over only after each element was read, so a bad element leaves out as it was.
  out = std::move(values);
  return true;
}

// Fills only what the reply carries for both sides. The maximum stars, maximum attacks and attacks
// used of the summary are not set here and stay 0.
bool ReadSummaryValues(ReplyReader& r, const JsonObject& side, ClanWarSideSummary& s) {
  return r.IntText(side, ProtocolKeys::kWarSideValueA, s.sideValueA, kOpt) &&
      r.IntText(side, ProtocolKeys::kWarSideValueB, s.sideValueB, kOpt) &&
      r.IntText(side, ProtocolKeys::kWarSideStars, s.stars, kOpt) &&
      r.IntText(side, ProtocolKeys::kWarTieBreak, s.tieBreakValue, kOpt);
}

// The keys both kinds of participant start with.
bool ReadParticipantHead(ReplyReader& r, const JsonObject& e, ClanWarParticipant& p, int32_t clanId) {
  if (!r.Text(e, ProtocolKeys::kWarMemberId, p.userId) ||
      !r.IntText(e, ProtocolKeys::kWarMarkerNumber, p.markerNumber, kOpt)) {
    return false;
  }
  p.clanId = clanId;
  // Set before the optional read below, so a reply without a note leaves this text in place.
  // Setting it afterwards would overwrite a note that was sent.
  p.note = std::string(ProtocolKeys::kYesText);
  return r.Text(e, ProtocolKeys::kWarMemberName, p.name) && r.Text(e, ProtocolKeys::kAvatar, p.avatar) &&
         r.Text(e, ProtocolKeys::kNote, p.note, kOpt) && r.IntText(e, ProtocolKeys::kWarMemberValueA, p.memberValueA) &&
         r.IntText(e, ProtocolKeys::kWarMemberValueB, p.memberValueB) &&
         r.IntText(e, ProtocolKeys::kWarAttacksUsed, p.attacksUsed) &&
         r.IntText(e, ProtocolKeys::kWarParticipantNumber, p.number);
}

}  // namespace

ClanWarSidesRequest::ClanWarSidesRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

// With Optional, a key that is left out keeps the value q already has, so a record can be updated
// in place; with Required it fails the read.
bool ClanWarSidesRequest::ReadAttacks(ReplyReader& r, const JsonObject& e, ClanWarAttackDetails& q, KeyUse use) {
  return r.Text(e, ProtocolKeys::kWarAttack1TextA, q.attack1TextA, use) &&
         r.IntText(e, ProtocolKeys::kWarAttack1ValueA, q.attack1ValueA, use) &&
         r.IntText(e, ProtocolKeys::kWarAttack1ValueB, q.attack1ValueB, use) &&
         r.Text(e, ProtocolKeys::kWarAttack1TextB, q.attack1TextB, use) &&
         r.IntText(e, ProtocolKeys::kWarAttack1ValueC, q.attack1ValueC, use) &&
         r.Text(e, ProtocolKeys::kWarAttack2TextA, q.attack2TextA, use) &&
         r.IntText(e, ProtocolKeys::kWarAttack2ValueA, q.attack2ValueA, use) &&
         r.IntText(e, ProtocolKeys::kWarAttack2ValueB, q.attack2ValueB, use) &&
         r.Text(e, ProtocolKeys::kWarAttack2TextB, q.attack2TextB, use) &&
         r.IntText(e, ProtocolKeys::kWarAttack2ValueC, q.attack2ValueC, use);
}

int32_t ClanWarSidesRequest::MapSpot(int32_t s, size_t n) {
  // Each block of four slots covers five places, and the last term skips the third place of the
  // block. Slots 1, 2, 3, 4 give 1, 2, 4, 5, and slots 5 to 8 give 6, 7, 9, 10.
  if (n == 20) return 5 * (s / 4) + (s % 4) + (s % 4) / 3;
  if (n == 15 || n == 10) {
    const int32_t* t = n == 15 ? spotTable15.data() : spotTable10.data();
    const int32_t k = s / 2;
    // An odd slot is the opposing one of a pair and an even slot the own one, and both must reach
    // the same table entry. With 10 per side, slots 3 and 4 both give index 1, whose entry is 6,
    // so they stand at 6 and 7. Slot 0 would give index -1, which the check below catches.
    const int32_t index = s % 2 != 0 ? k : k - 1;
    // A slot number past the table keeps its own number as its place.
    if (index < 0 || static_cast<size_t>(index) >= n) return s;
    return s % 2 != 0 ? t[index] : t[index] + 1;
  }
  return s;
}

bool ClanWarSidesRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  const bool hasState = p->contains(ProtocolKeys::kResult);
  if (!r.IntText(*p, ProtocolKeys::kResult, warState, kOpt)) return false;
  // A negative state is a valid answer with nothing more to read, so it counts as success and the
  // options, rewards and sides stay as they were.
  if (hasState && warState < 0) return true;
  if (!r.IntText(*p, ProtocolKeys::kWarSelectedOption, selectedOption, kOpt) ||
      !ReadIntList(r, *p, ProtocolKeys::kWarOfferedOptions, offeredOptions) ||
      !ReadIntList(r, *p, ProtocolKeys::kWarMarkedOptions, markedOptions)) {
    return false;
  }

  const JsonObject* block = nullptr;
  if (!r.Object(*p, ProtocolKeys::kWarRewards, block, kOpt)) return false;
  if (block != nullptr) {
    rewards = std::make_shared<ClanWarRecord>();
    ClanWarRecord& w = *rewards;
    int32_t flag = 0;
    const bool hasFlag = block->contains(ProtocolKeys::kWarRewardFlag);
    if (!r.IntText(*block, ProtocolKeys::kPremium, w.premiumAmount, kOpt) ||
        !r.IntText(*block, ProtocolKeys::kWallet1, w.walletAmount1, kOpt) ||
        !r.IntText(*block, ProtocolKeys::kWallet2, w.walletAmount2, kOpt) ||
        !r.IntText(*block, ProtocolKeys::kWallet3, w.walletAmount3, kOpt) ||
        !r.IntText(*block, ProtocolKeys::kWarRewardCapped, w.cappedPoints, kOpt) ||
        !r.IntText(*block, ProtocolKeys::kCounterPoints, w.counterPoints, kOpt) ||
        !r.IntText(*block, ProtocolKeys::kWarRewardFlag, flag, kOpt)) {
      return false;
    }
    // Only 1 sets the flag; another number such as 2 reads as false.
    if (hasFlag) w.rewardFlag = flag == 1;
  }

  const JsonObject* side = nullptr;
  if (!r.Object(*p, ProtocolKeys::kWarOwnSide, side, kOpt)) return false;
  if (side != nullptr && !ReadOwnSide(r, *side)) return false;

  // Cleared so that the pointer to the own side cannot be taken for the opponent when that key is
  // absent.
  side = nullptr;
  if (!r.Object(*p, ProtocolKeys::kWarOpponentSide, side, kOpt)) return false;
  if (side == nullptr) return true;
  return ReadOpponentSide(r, *side);
}

bool ClanWarSidesRequest::ReadOwnSide(ReplyReader& r, const JsonObject& side) {
  ownSummary = std::make_shared<ClanWarSideSummary>();
  if (!ReadSummaryValues(r, side, *ownSummary)) return false;
  // Done before the list is looked for: a side without participants gives an empty vector, whereas
  // a reply without the side leaves the optional without a value.
  ownParticipants.emplace();
  const JsonList* list = nullptr;
  if (!r.ListIfPresent(side, ProtocolKeys::kWarOwnParticipants, list)) return false;
  if (list == nullptr) return true;
  const size_t n = list->size();
  size_t i = 0;
  return r.ForEachObject(*list, ProtocolKeys::kWarOwnParticipants, [&](const JsonObject& e) {
    auto q = std::make_shared<ClanWarOwnParticipant>();
    if (!ReadParticipantHead(r, e, *q, 0) || !ReadAttacks(r, e, *q, KeyUse::Required) ||
        !r.Text(e, ProtocolKeys::kWarDefenceTextB, q->defenceTextB) ||
        !r.IntText(e, ProtocolKeys::kWarStarsLost, q->starsLost) ||
        !r.IntText(e, ProtocolKeys::kWarDefenceValue, q->defenceValue) ||
        !r.Text(e, ProtocolKeys::kWarDefenceTextA, q->defenceTextA) ||
        !r.IntText(e, ProtocolKeys::kWarValue, q->warValue)) {
      return false;
    }
    // The index counts records from 0 in reply order, so the order of the list decides the places.
    // With 15 per side the second record has index 1, slot 4 and place 5.
    q->mapPosition = MapSpot(OwnSlotNumber(i++), n);
    q->markerStars = q->starsLost;
    ownParticipants->push_back(std::move(q));
    return true;
  });
}

bool ClanWarSidesRequest::ReadOpponentSide(ReplyReader& r, const JsonObject& side) {
  opponentSummary = std::make_shared<ClanWarSideSummary>();
  ClanWarSideSummary& s = *opponentSummary;
  // The clan id has to be read before the participants, because each of them is given a copy of
  // it. A reply without it leaves them with clan id 0.
  if (!r.IntText(side, ProtocolKeys::kClanId, s.clanId, kOpt) ||
      !r.Text(side, ProtocolKeys::kClanName, s.clanName, kOpt) ||
      !r.IntText(side, ProtocolKeys::kClanEmblem, s.emblem, kOpt)) {
    return false;
  }
  if (!ReadSummaryValues(r, side, s)) return false;
  opponentParticipants.emplace();
  const JsonList* list = nullptr;
  if (!r.ListIfPresent(side, ProtocolKeys::kWarOpponentParticipants, list)) return false;
  if (list == nullptr) return true;
  const size_t n = list->size();
  size_t i = 0;
  return r.ForEachObject(*list, ProtocolKeys::kWarOpponentParticipants, [&](const JsonObject& e) {
    auto q = std::make_shared<ClanWarOpponentParticipant>();
    // The defence value is kept as text here, while the own side reads the same key as a number.
    if (!ReadParticipantHead(r, e, *q, s.clanId) || !r.Text(e, ProtocolKeys::kWarDefenceTextA, q->defenceTextA) ||
        !r.Text(e, ProtocolKeys::kWarDefenceTextB, q->defenceTextB) ||
        !r.IntText(e, ProtocolKeys::kWarStarsLost, q->starsLost) ||
        !r.Text(e, ProtocolKeys::kWarDefenceValue, q->defenceValueText) ||
        !r.IntText(e, ProtocolKeys::kWarOpponentValue1, q->opponentValue1) ||
        !r.IntText(e, ProtocolKeys::kWarOpponentValue2, q->opponentValue2) ||
        !r.IntText(e, ProtocolKeys::kWarOpponentValue3, q->opponentValue3) ||
        !r.IntText(e, ProtocolKeys::kWarOpponentValue4, q->opponentValue4)) {
      return false;
    }
    // Opposing slots are odd. With 20 per side the third record has index 2, slot 5 and place 6,
    // right beside the own record of the same index at place 7.
    q->mapPosition = MapSpot(OpponentSlotNumber(i++), n);
    if (!r.IntText(e, ProtocolKeys::kWarValue, q->warValue)) return false;
    q->markerStars = q->starsLost;
    opponentParticipants->push_back(std::move(q));
    return true;
  });
}

}  // namespace game

/*
 * Reads the progress reply of a running clan war into public fields: plain values first, then a
 * block for both sides, a news block and an achievement value. ReadReply hands one ReplyReader
 * down to ReadSideBlock and ReadNews, and reading stops at the first value that fails. What was
 * read by then stays in the fields, so they are to be used only after a true result. The optional
 * members are set when their block or list is met, so an empty update list can be told from an
 * absent one.
 */
#include "game/net/messages/clan_war/ClanWarProgressRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/messages/clan_war/ClanWarSidesRequest.h"

namespace game {
namespace {

constexpr KeyUse kOpt = KeyUse::Optional;

// The member values of a side; elements that are no objects are passed over.
bool ReadMemberValues(ReplyReader& r, const JsonObject& block, std::string_view key,
                      std::vector<ClanWarMemberValues>& out) {
  const JsonList* list = nullptr;
  if (!r.ListIfPresent(block, key, list)) return false;
  // An absent list is a success that leaves out untouched, so a side's members look the same for
  // an absent list and an empty one.
  if (list == nullptr) return true;
  for (const JsonData& element : *list) {
    const JsonObject* e = element.If<JsonObject>();
    if (e == nullptr) continue;
    ClanWarMemberValues v;
    if (!r.Text(*e, ProtocolKeys::kWarMemberId, v.userId, kOpt) ||
        !r.IntText(*e, ProtocolKeys::kWarMemberValueA, v.memberValueA, kOpt) ||
        !r.IntText(*e, ProtocolKeys::kWarMemberValueB, v.memberValueB, kOpt)) {
      return false;
    }
    // Reached only when all three values were readable, so a bad element is never added; the
    // elements before it stay in out though the call fails.
    out.push_back(std::move(v));
  }
  return true;
}

}  // namespace

ClanWarProgressRequest::ClanWarProgressRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ClanWarProgressRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!r.IntText(*p, ProtocolKeys::kResult, progressState, kOpt) ||
      !r.IntText(*p, ProtocolKeys::kWarPhaseTime1, phaseTime1, kOpt) ||
      !r.IntText(*p, ProtocolKeys::kWarPhaseTime2, phaseTime2, kOpt) ||
      !r.IntText(*p, ProtocolKeys::kWarPhaseTime3, phaseTime3, kOpt)) {
    return false;
  }
  // find and If stand here in place of r.Object so that a block of another kind, such as a list,
  // gives null and is skipped; the news block is still read after it.
  if (const JsonData* block = p->find(ProtocolKeys::kWarSideBlock)) {
    if (const JsonObject* sides = block->If<JsonObject>(); sides != nullptr && !ReadSideBlock(r, *sides)) return false;
  }
  const JsonObject* news = nullptr;
  if (!r.Object(*p, ProtocolKeys::kWarNewsBlock, news, kOpt)) return false;
  if (news != nullptr && !ReadNews(r, *news)) return false;
  const JsonObject* achievement = nullptr;
  if (!r.Object(*p, ProtocolKeys::kWarAchievementBlock, achievement, kOpt)) return false;
  // Without the block achievementValue keeps its initial -1, and the reply still counts as read.
  return achievement == nullptr ||
         r.IntText(*achievement, ProtocolKeys::kWarAchievementValue, achievementValue, kOpt);
}

bool ClanWarProgressRequest::ReadSideBlock(ReplyReader& r, const JsonObject& block) {
  ownProgress.emplace();
  ClanWarOwnProgress& own = *ownProgress;
  int32_t flag = 0;
  const bool hasFlag = block.contains(ProtocolKeys::kWarNoticeFlag);
  if (!r.IntText(block, ProtocolKeys::kWarNoticeFlag, flag, kOpt) ||
      !r.Text(block, ProtocolKeys::kWarNoticeMember, own.noticeMemberId, kOpt) ||
      !r.IntText(block, ProtocolKeys::kWarSideValueA, own.sideValueA, kOpt) ||
      !r.IntText(block, ProtocolKeys::kWarSideValueB, own.sideValueB, kOpt)) {
    return false;
  }
  // Only 1 raises the flag; a 0 or a 2 in the reply gives false.
  if (hasFlag) own.noticeFlag = flag == 1;
  if (!ReadMemberValues(r, block, ProtocolKeys::kWarOwnParticipants, own.members)) return false;
  // Set only once the own side has been read, and then even if the block holds no opponent keys,
  // so a present opponentProgress may be all defaults.
  opponentProgress.emplace();
  ClanWarOpponentProgress& opponent = *opponentProgress;
  return r.IntText(block, ProtocolKeys::kWarOpponentSideValueA, opponent.sideValueA, kOpt) &&
         r.IntText(block, ProtocolKeys::kWarOpponentSideValueB, opponent.sideValueB, kOpt) &&
         ReadMemberValues(r, block, ProtocolKeys::kWarOpponentParticipants, opponent.members);
}

bool ClanWarProgressRequest::ReadNews(ReplyReader& r, const JsonObject& news) {
  const JsonList* attacks = nullptr;
  if (!r.List(news, ProtocolKeys::kWarLatestAttacks, attacks, kOpt)) return false;
  if (attacks != nullptr) {
    // Set before the loop so that an empty list gives an empty vector, not an unset optional.
    latestAttacks.emplace();
    if (!r.ForEachObject(*attacks, ProtocolKeys::kWarLatestAttacks, [&](const JsonObject& e) {
          ClanWarAttackNotice notice;
          if (!r.Text(e, ProtocolKeys::kWarAttackerId, notice.attackerId, kOpt) ||
              !r.Text(e, ProtocolKeys::kWarDefenderId, notice.defenderId, kOpt)) {
            return false;
          }
          latestAttacks->push_back(std::move(notice));
          return true;
        })) {
      return false;
    }
  }
  if (!r.IntText(news, ProtocolKeys::kWarOwnStars, ownStars, kOpt) ||
      !r.IntText(news, ProtocolKeys::kWarOpponentStars, opponentStars, kOpt)) {
    return false;
  }
  const JsonList* list = nullptr;
  if (!r.ListIfPresent(news, ProtocolKeys::kWarOwnUpdates, list)) return false;
  if (list != nullptr) {
    ownUpdates.emplace();
    for (const JsonData& element : *list) {
      const JsonObject* e = element.If<JsonObject>();
      if (e == nullptr) continue;
      ClanWarOwnUpdate u;
      // ReadAttacks fills the part that ClanWarOwnUpdate inherits from ClanWarAttackDetails. It
      // belongs to the sides request, so a change made there also changes how these updates are
      // read.
      if (!r.Text(*e, ProtocolKeys::kWarMemberId, u.userId, kOpt) ||
          !r.IntText(*e, ProtocolKeys::kWarAttacksUsed, u.attacksUsed, kOpt) ||
          !ClanWarSidesRequest::ReadAttacks(r, *e, u, kOpt) ||
          !r.Text(*e, ProtocolKeys::kWarDefenceTextA, u.defenceTextA, kOpt) ||
          !r.Text(*e, ProtocolKeys::kWarDefenceTextB, u.defenceTextB, kOpt) ||
          !r.IntText(*e, ProtocolKeys::kWarStarsLost, u.starsLost, kOpt) ||
          !r.IntText(*e, ProtocolKeys::kWarDefenceValue, u.defenceValue, kOpt)) {
        return false;
      }
      ownUpdates->push_back(std::move(u));
    }
  }
  if (!r.ListIfPresent(news, ProtocolKeys::kWarOpponentUpdates, list)) return false;
  if (list == nullptr) return true;
  opponentUpdates.emplace();
  for (const JsonData& element : *list) {
    const JsonObject* e = element.If<JsonObject>();
    if (e == nullptr) continue;
    ClanWarOpponentUpdate u;
    // An opponent's update has no attack details, and its defence value is read as text where the
    // own update takes a number, so leading zeros as in 0099 are not lost.
    if (!r.Text(*e, ProtocolKeys::kWarMemberId, u.userId, kOpt) ||
        !r.IntText(*e, ProtocolKeys::kWarAttacksUsed, u.attacksUsed, kOpt) ||
        !r.Text(*e, ProtocolKeys::kWarDefenceTextA, u.defenceTextA, kOpt) ||
        !r.Text(*e, ProtocolKeys::kWarDefenceTextB, u.defenceTextB, kOpt) ||
        !r.IntText(*e, ProtocolKeys::kWarStarsLost, u.starsLost, kOpt) ||
        !r.Text(*e, ProtocolKeys::kWarDefenceValue, u.defenceValueText, kOpt)) {
      return false;
    }
    opponentUpdates->push_back(std::move(u));
  }
  return true;
}

}  // namespace game

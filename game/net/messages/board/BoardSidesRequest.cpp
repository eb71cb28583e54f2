/*
 * Decodes the reply of the sides command into per-side scores, names, texts, members and pairs.
 * ReadReply takes the side values first, because that loop finds the last side without a name and
 * ReadMembers needs its index to know where the default members go. ReadPairs comes last and fills
 * its gaps from the preceding side, so it must walk the sides in ascending order. All three
 * sections are optional, and a section absent from the payload leaves its fields untouched.
 */
#include "game/net/messages/board/BoardSidesRequest.h"

#include "engine/text/NumberText.h"
#include "game/data/GameDataRegistry.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/board/BoardReply.h"

namespace game {

BoardSidesRequest::BoardSidesRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool BoardSidesRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonObject* p = r.RequireObject(payload);
  if (p == nullptr) return false;
  constexpr KeyUse kOpt = KeyUse::Optional;
  int32_t unnamedSide = -1;
  const JsonData* values = p->find(ProtocolKeys::kBoardSideValues);
  // When the side values are absent or not an object, the loop is skipped and unnamedSide stays
  // -1, which matches no side in ReadMembers.
  if (const JsonObject* d = values != nullptr ? values->If<JsonObject>() : nullptr) {
    for (int32_t i = 0; i < BoardReply::kSideCount; ++i) {
      const std::string nameKey = BoardReply::Prefixed(i, ProtocolKeys::kBoardNameSuffix);
      std::string name = GameDataRegistry::Instance().GetBoardDefaultName();
      std::string text(ProtocolKeys::kBoardEmptySideText);
      sideScores[i] = 0;
      sideSecondScores[i] = 0;
      // Later sides overwrite earlier ones: with b and d unnamed, this ends at 3.
      if (!d->contains(nameKey)) unnamedSide = i;
      if (!r.Int(*d, BoardReply::Prefixed(i, ProtocolKeys::kBoardScoreSuffix), sideScores[i], kOpt) ||
          !r.TextForm(*d, nameKey, name, kOpt) ||
          !r.Int(*d, BoardReply::Prefixed(i, ProtocolKeys::kBoardSecondScoreSuffix), sideSecondScores[i], kOpt) ||
          !r.TextForm(*d, BoardReply::Prefixed(i, ProtocolKeys::kBoardTextSuffix), text, kOpt)) {
        return false;
      }
      sideNames[i] = std::move(name);
      sideTexts[i] = std::move(text);
    }
  }
  if (const JsonData* members = p->find(ProtocolKeys::kMembers)) {
    // Clearing comes before the type test, so a members value that is not an object still succeeds
    // and leaves the map empty.
    sideMembers.clear();
    if (const JsonObject* bySide = members->If<JsonObject>()) {
      if (!ReadMembers(r, *bySide, unnamedSide)) return false;
    }
  }
  if (const JsonData* pairs = p->find(ProtocolKeys::kBoardPairs)) {
    sidePairs.clear();
    if (const JsonObject* bySide = pairs->If<JsonObject>()) return ReadPairs(r, *bySide);
  }
  return true;
}

bool BoardSidesRequest::ReadMembers(ReplyReader& r, const JsonObject& bySide, int32_t unnamedSide) {
  for (int32_t i = 0; i < BoardReply::kSideCount; ++i) {
    // Indexing creates the entry, so a side without members still has an empty list and can be
    // looked up.
    std::vector<SideMemberRecord>& list = sideMembers[i];
    const JsonList* members = nullptr;
    const std::string letter = BoardReply::Letter(i);
    if (!r.ListIfPresent(bySide, letter, members)) return false;
    if (members != nullptr && !r.ForEachObject(*members, letter, [&](const JsonObject& e) {
          SideMemberRecord m;
          if (!r.TextForm(e, ProtocolKeys::kBoardUser, m.userId) || !r.Int(e, ProtocolKeys::kPostValue, m.value) ||
              !r.TextForm(e, ProtocolKeys::kName, m.name)) {
            return false;
          }
          list.push_back(std::move(m));
          return true;
        })) {
      return false;
    }
    if (i == unnamedSide) {
      for (const std::string& name : GameDataRegistry::Instance().GetBoardDefaultMemberNames()) {
        list.push_back(SideMemberRecord{std::string(ProtocolKeys::kBoardNoUser), 0, name});
      }
    }
    // Runs after the default members are added, so an empty name from either source is replaced.
    for (SideMemberRecord& m : list) {
      if (m.name.empty()) m.name = std::string(ProtocolKeys::kBoardUnnamedMember);
    }
  }
  return true;
}

bool BoardSidesRequest::ReadPairs(ReplyReader& r, const JsonObject& bySide) {
  for (int32_t i = 0; i < BoardReply::kSideCount; ++i) {
    const std::string letter = BoardReply::Letter(i);
    const JsonData* value = bySide.find(letter);
    if (value == nullptr) {
      // A side the reply leaves out takes the ids of the side before it.
      if (i == 0) {
        r.Fail(letter, "missing: no side before it");
        return false;
      }
      // The lookup finds a list because each earlier pass stored one or returned false. Working on
      // a copy keeps the zeroing away from the side before. With pairs only for a and c, b takes
      // a's ids, and d, e and f take c's.
      std::vector<SidePairRecord> copied = sidePairs.at(i - 1);
      for (SidePairRecord& pair : copied) pair.value = 0;
      sidePairs.insert_or_assign(i, std::move(copied));
      continue;
    }
    std::vector<SidePairRecord>& list = sidePairs[i];
    const JsonObject* byId = value->If<JsonObject>();
    if (byId == nullptr) {
      r.Fail(letter, "not an object");
      return false;
    }
    for (const JsonMember& m : *byId) {
      // Skipped before parsing, since a member name that is not a number fails the whole reply.
      if (m.key() == ProtocolKeys::kBoardReservedMember) continue;
      SidePairRecord pair;
      if (!engine::TryParseInt32(m.key(), pair.id)) {
        r.Fail(m.key(), "member name is not a 32-bit integer");
        return false;
      }
      if (!r.IntValue(m.get<1>(), pair.value, m.key())) return false;
      list.push_back(pair);
    }
  }
  return true;
}

}  // namespace game

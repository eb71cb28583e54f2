/*
 * Empties both lists, then fills them in one loop that picks the key and the target by a flag, so
 * both share one record reader. Entries are appended as they are read, so a refused reply can
 * leave earlier ones behind; go by the result before using the lists.
 */
#include "game/net/messages/board/BoardEntryListsRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/board/BoardReply.h"

namespace game {

BoardEntryListsRequest::BoardEntryListsRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool BoardEntryListsRequest::ReadReply(const JsonData* payload) {
  firstList.clear();
  secondList.clear();
  ReplyReader r;
  const JsonObject* p = r.RequireObject(payload);
  if (p == nullptr) return false;
  constexpr KeyUse kOpt = KeyUse::Optional;
  for (const bool second : {false, true}) {
    const std::string_view key = second ? ProtocolKeys::kBoardSecondList : ProtocolKeys::kBoardFirstList;
    std::vector<BoardListEntry>& out = second ? secondList : firstList;
    const JsonList* list = nullptr;
    if (!r.ListIfPresent(*p, key, list)) return false;
    // Moves on instead of returning, so a reply with only the second list is still read.
    if (list == nullptr) continue;
    const bool ok = r.ForEachObject(*list, key, [&](const JsonObject& e) {
      BoardListEntry entry;
      // The kind is the one key not passed as optional: an element such as {"entry":"2"} refuses
      // the whole reply.
      if (!r.Int(e, ProtocolKeys::kKind, entry.kind) || !r.Int(e, ProtocolKeys::kEntry, entry.entryId, kOpt) ||
          !r.Int(e, ProtocolKeys::kAmount, entry.amount, kOpt) ||
          !r.TextForm(e, ProtocolKeys::kBoardListTextB, entry.textB, kOpt) ||
          !r.TextForm(e, ProtocolKeys::kBoardListTextA, entry.textA, kOpt)) {
        return false;
      }
      // The first list's elements may carry these keys too; they are ignored there and the texts
      // stay empty.
      if (second && (!r.TextForm(e, ProtocolKeys::kBoardListTextC, entry.textC, kOpt) ||
                     !r.TextForm(e, ProtocolKeys::kBoardListTextD, entry.textD, kOpt))) {
        return false;
      }
      if (!r.Int(e, ProtocolKeys::kBoardListValue, entry.value, kOpt)) return false;
      entry.fromSecondList = second;
      out.push_back(std::move(entry));
      return true;
    });
    if (!ok) return false;
  }
  return true;
}

}  // namespace game

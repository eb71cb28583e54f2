/*
 * Posts the chosen view of the entry board and reads the reply into the request's own fields. The
 * mode set before sending later picks the reader too, so it must not change until the reply is
 * read. ReadReply takes the members common to the three views first, then calls ReadStage, reads
 * the ownership lists itself, or runs ReadEntries, ReadPosts and ReadSideTimers in that order. One
 * ReplyReader is passed through the helpers, and a helper that returns false ends the reading.
 * Fields filled before a failure keep what they got.
 */
#include "game/net/messages/board/BoardSyncRequest.h"

#include "engine/runtime/Time.h"
#include "engine/text/NumberText.h"
#include "game/core/EnumCode.h"
#include "game/data/GameDataRegistry.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EventKeys.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/PlayerKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/keys/StoreKeys.h"
#include "game/net/messages/board/BoardReply.h"
#include "game/net/messages/board/BoardSyncMode.h"
#include "game/net/messages/ParamWriter.h"

namespace game {
namespace {

constexpr KeyUse kOpt = KeyUse::Optional;

// Dictionary ids arrive as member names, which are text in JSON, so they are parsed here: "7"
// gives 7, while "7a" fails the reply. A reader that has already failed is left alone, so its
// first error is not followed by a second one.
bool KeyInt(ReplyReader& r, const std::string& key, int32_t& out) {
  if (!r.ok()) return false;
  if (!engine::TryParseInt32(key, out)) {
    r.Fail(key, "member name is not a 32-bit integer");
    return false;
  }
  return true;
}

// The members of a dictionary of id/value pairs, appended in order.
bool ReadPairs(ReplyReader& r, const JsonObject& from, std::vector<std::array<int32_t, 2>>& out) {
  for (const JsonMember& m : from) {
    std::array<int32_t, 2> pair{};
    // The member name goes to IntValue as well, to label the value if it is not a number. A pair
    // is added only when both halves were read; pairs before a failing one stay in the list.
    if (!KeyInt(r, m.key(), pair[0]) || !r.IntValue(m.get<1>(), pair[1], m.key())) return false;
    out.push_back(pair);
  }
  return true;
}

}  // namespace

BoardSyncRequest::BoardSyncRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

// A request whose mode was never set would post 0, which is none of the three views, so the caller
// has to choose one first.
std::optional<JsonData> BoardSyncRequest::GetParams() { return ParamWriter().Int(ProtocolKeys::kKind, Code(mode)).Done(); }

// The reader's errors come back as false. A true result for the error form leaves every field but
// status as it was, so callers must look at status before using the rest.
bool BoardSyncRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonObject* p = r.RequireObject(payload);
  if (p == nullptr) return false;
  // This test comes before the required members, since an error reply need not carry them and
  // would otherwise be refused for the missing board value.
  if (p->contains(ProtocolKeys::kStatus)) return r.Int(*p, ProtocolKeys::kStatus, status);
  if (!r.Int(*p, ProtocolKeys::kBoardValue, boardValue) || !r.Int(*p, ProtocolKeys::kTime, timeSeconds)) return false;
  sideScores.emplace();
  // Each side's score has its own member, named from the side's index and a common suffix. A side
  // without one counts as 0.
  for (int32_t i = 0; i < BoardReply::kSideCount; ++i) {
    (*sideScores)[i] = 0;
    if (!r.Int(*p, BoardReply::Prefixed(i, ProtocolKeys::kBoardScoreSuffix), (*sideScores)[i], kOpt)) return false;
  }

  // The mode is the one that was sent, because nothing in the reply is read to tell which view it
  // holds.
  if (mode == BoardSyncMode::Full) return ReadStage(r, *p);
  if (mode == BoardSyncMode::Ownership) {
    sideEntryIds.emplace();
    const JsonObject* sides = nullptr;
    if (!r.Object(*p, ProtocolKeys::kBoardSideEntryIds, sides)) return false;
    for (int32_t i = 0; i < BoardReply::kSideCount; ++i) {
      const JsonList* ids = nullptr;
      if (!r.ListIfPresent(*sides, BoardReply::Letter(i), ids)) return false;
      // A side without a list keeps an empty one, so in this view sideEntryIds has a value for all
      // six sides and no slot needs a test of its own.
      if (ids == nullptr) continue;
      for (const JsonData& id : *ids) {
        int32_t entryId = 0;
        if (!r.IntValue(id, entryId, ProtocolKeys::kBoardSideEntryIds)) return false;
        (*sideEntryIds)[i].push_back(entryId);
      }
    }
    return true;
  }
  // A mode outside the three views ends here with the common members read and counts as a success.
  if (mode != BoardSyncMode::Detail) return true;

  // The six slots start as none and ReadEntries fills them side by side.
  sideEntries.emplace();
  const JsonData* sides = p->find(ProtocolKeys::kBoardSideEntries);
  if (sides == nullptr) {
    r.Fail(ProtocolKeys::kBoardSideEntries, "missing");
    return false;
  }
  // A sides value that is no dictionary leaves every slot none; the posts
  // and timers are still read.
  if (const JsonObject* bySide = sides->If<JsonObject>()) {
    if (!ReadEntries(r, *bySide)) return false;
  }

  for (const std::string_view key : {ProtocolKeys::kBoardPosts1, ProtocolKeys::kBoardPosts2}) {
    const JsonData* value = p->find(key);
    if (value == nullptr) continue;
    const bool second = key == ProtocolKeys::kBoardPosts2;
    // Just the first key empties the list, even when its value is no dictionary. The second key's
    // posts are appended behind the first's, so the order of the two keys matters.
    if (!second) posts.clear();
    if (const JsonObject* list = value->If<JsonObject>()) {
      if (!ReadPosts(r, *list, second)) return false;
    }
  }
  // The timers are optional: without the key, or with a value that is no dictionary, sideTimers
  // stays untouched and the reply still succeeds.
  if (const JsonData* timers = p->find(ProtocolKeys::kBoardSideTimers)) {
    if (const JsonObject* bySide = timers->If<JsonObject>()) return ReadSideTimers(r, *bySide);
  }
  return true;
}

bool BoardSyncRequest::ReadStage(ReplyReader& r, const JsonObject& p) {
  sideNames.emplace();
  sideTexts.emplace();
  for (int32_t i = 0; i < BoardReply::kSideCount; ++i) {
    std::string& name = (*sideNames)[i];
    std::string& text = (*sideTexts)[i];
    const std::string nameKey = BoardReply::Prefixed(i, ProtocolKeys::kBoardNameSuffix);
    const std::string textKey = BoardReply::Prefixed(i, ProtocolKeys::kBoardTextSuffix);
    // The key is tested first so that only a missing name takes the default from the game data; a
    // name that is there but cannot be read fails the reply.
    if (p.contains(nameKey)) {
      if (!r.TextForm(p, nameKey, name)) return false;
    } else {
      name = GameDataRegistry::Instance().GetBoardDefaultName();
    }
    if (p.contains(textKey)) {
      if (!r.TextForm(p, textKey, text)) return false;
    } else {
      text = std::string(ProtocolKeys::kBoardEmptySideText);
    }
  }
  if (!r.Int(p, ProtocolKeys::kBoardFirstEntry, currentEntryId) ||
      !r.Int(p, ProtocolKeys::kBoardSecondEntry, secondEntryId)) {
    return false;
  }
  stagePairs.emplace();
  const JsonObject* stage = nullptr;
  if (!r.Object(p, ProtocolKeys::kBoardStage, stage)) return false;
  // The stage dictionary mixes four named members with numbered ones, so the names are tested
  // first and whatever is left must be an id/value pair. None of the four is required; one that is
  // missing leaves its field as it was.
  for (const JsonMember& m : *stage) {
    const JsonData& value = m.get<1>();
    if (m.key() == ProtocolKeys::kId) {
      if (!r.IntValue(value, stageId, m.key())) return false;
    } else if (m.key() == ProtocolKeys::kEntry) {
      if (!r.IntValue(value, stageKind, m.key())) return false;
    } else if (m.key() == ProtocolKeys::kBoardRowMember) {
      if (!r.IntValue(value, boardRowId, m.key())) return false;
    } else if (m.key() == ProtocolKeys::kBoardTriples) {
      const JsonObject* triples = value.If<JsonObject>();
      if (triples == nullptr) {
        r.Fail(m.key(), "not an object");
        return false;
      }
      // Each member's name is the triple's key and its value holds the other two numbers. The
      // triple is stored only once all three are read.
      for (const JsonMember& t : *triples) {
        StageTripleRecord triple;
        const JsonObject* parts = t.get<1>().If<JsonObject>();
        if (!KeyInt(r, t.key(), triple.key)) return false;
        if (parts == nullptr) {
          r.Fail(t.key(), "not an object");
          return false;
        }
        if (!r.Int(*parts, ProtocolKeys::kEntry, triple.first) ||
            !r.Int(*parts, ProtocolKeys::kBoardTripleSecond, triple.second)) {
          return false;
        }
        stageTriples.push_back(triple);
      }
    } else {
      // A member "7" with value 3 becomes the pair {7, 3}. A name that is neither known nor a
      // number fails the whole reply.
      std::array<int32_t, 2> pair{};
      if (!KeyInt(r, m.key(), pair[0]) || !r.IntValue(value, pair[1], m.key())) return false;
      stagePairs->push_back(pair);
    }
  }
  if (const JsonData* values = p.find(ProtocolKeys::kBoardStageValues)) {
    // Old values go as soon as the key is there, even if its value is no dictionary; without the
    // key they are kept.
    stageValues.clear();
    if (const JsonObject* byKey = values->If<JsonObject>()) {
      for (const JsonMember& m : *byKey) {
        int32_t key = 0;
        int32_t value = 0;
        if (!KeyInt(r, m.key(), key) || !r.IntValue(m.get<1>(), value, m.key())) return false;
        // Should two member names parse to the same number, the later value replaces the earlier.
        stageValues.insert_or_assign(key, value);
      }
    }
  }
  return true;
}

// Fills the six slots of sideEntries, which ReadReply must have emplaced before. A slot has three
// outcomes: no member for the side gives an empty list, a member that is no list leaves none, and
// a list gives its entries.
bool BoardSyncRequest::ReadEntries(ReplyReader& r, const JsonObject& sides) {
  static const JsonList kNoEntries;
  for (int32_t i = 0; i < BoardReply::kSideCount; ++i) {
    const JsonList* list = &kNoEntries;
    if (const JsonData* value = sides.find(BoardReply::Letter(i))) {
      list = value->If<JsonList>();
      if (list == nullptr) continue;  // that side stays none
    }
    SideEntries& slot = (*sideEntries)[i];
    slot.emplace();
    const bool ok = r.ForEachObject(*list, ProtocolKeys::kBoardSideEntries, [&](const JsonObject& e) {
      auto entry = std::make_shared<BoardEntry>();
      BoardEntry& b = *entry;
      float second = 0.0f;
      // Remembered apart from the value, so that an absent second time is never compared: its 0
      // would otherwise lift a negative remaining time.
      const bool hasSecond = e.contains(ProtocolKeys::kBoardRemaining2);
      int32_t active = 0;
      if (!r.TextForm(e, ProtocolKeys::kBoardUser, b.ownerUserId) || !r.Int(e, ProtocolKeys::kEntry, b.entryId) ||
          !r.TextForm(e, ProtocolKeys::kName, b.ownerName) ||
          !r.FloatForm(e, ProtocolKeys::kRemainingSeconds, b.remainingSeconds, kOpt) ||
          !r.FloatForm(e, ProtocolKeys::kBoardRemaining2, second, kOpt) ||
          !r.FloatForm(e, ProtocolKeys::kBoardElapsed, b.elapsedSeconds, kOpt)) {
        return false;
      }
      // The longer of the two times wins: 30 and 45 give 45, while 30 and 20 stay at 30.
      if (hasSecond && second > b.remainingSeconds) b.remainingSeconds = second;
      b.ownerSlot = i;
      if (!r.Int(e, ProtocolKeys::kActive, active)) return false;
      b.active = active > 0;
      // Stored before the commanders and the guest are read. The list shares the object with the
      // code below, so later values still reach it, and an entry whose commanders fail remains in
      // the list.
      slot->push_back(entry);

      const JsonList* commanders = nullptr;
      if (!r.ListIfPresent(e, ProtocolKeys::kBoardCommanders, commanders)) return false;
      if (commanders != nullptr &&
          !r.ForEachObject(*commanders, ProtocolKeys::kBoardCommanders, [&](const JsonObject& c) {
            // Place 0 is the commander id and places 1 to 4 are the growth values; place 5 is not
            // read and stays 0.
            std::array<int32_t, 6> commander{};
            if (!r.Int(c, ProtocolKeys::kCommanderId, commander[0]) || !r.Int(c, ProtocolKeys::kGrowth1, commander[1]) ||
                !r.Int(c, ProtocolKeys::kGrowth2, commander[2]) || !r.Int(c, ProtocolKeys::kGrowth3, commander[3]) ||
                !r.Int(c, ProtocolKeys::kGrowth4, commander[4])) {
              return false;
            }
            b.commanders.push_back(commander);
            return true;
          })) {
        return false;
      }

      const JsonData* guestValue = e.find(ProtocolKeys::kBoardGuest);
      if (guestValue == nullptr) return true;
      const JsonObject* guest = guestValue->If<JsonObject>();
      b.guest.reset();
      if (guest == nullptr) return true;
      if (guest->contains(ProtocolKeys::kBoardUser)) {
        // The guest array exists only when the guest has a user. It is zeroed first, so growth
        // values the reply leaves out read as 0.
        b.guest.emplace();
        b.guest->fill(0);
        if (!r.Int(*guest, ProtocolKeys::kBoardUser, (*b.guest)[0])) return false;
      }
      static constexpr std::string_view kGuestKeys[] = {ProtocolKeys::kCommanderId, ProtocolKeys::kGrowth1,
                                                        ProtocolKeys::kGrowth2, ProtocolKeys::kGrowth3,
                                                        ProtocolKeys::kGrowth4};
      // Place 0 belongs to the user, so key k goes to place k + 1: the commander id to 1 and the
      // fourth growth value to 5.
      for (size_t k = 0; k < 5; ++k) {
        if (!guest->contains(kGuestKeys[k])) continue;
        // Growth values of a guest without a user have no array to go into.
        if (!b.guest) {
          r.Fail(kGuestKeys[k], "guest without a user");
          return false;
        }
        if (!r.Int(*guest, kGuestKeys[k], (*b.guest)[k + 1])) return false;
      }
      return r.TextForm(*guest, ProtocolKeys::kName, b.guestName, kOpt) &&
             r.Long(*guest, ProtocolKeys::kBoardGuestTime, b.guestTime, kOpt);
    });
    if (!ok) return false;
  }
  return true;
}

// Appends one record per member to posts and leaves the emptying to ReadReply, which calls this
// once for each of the two lists. A post that fails is not added, while the ones before it remain.
bool BoardSyncRequest::ReadPosts(ReplyReader& r, const JsonObject& list, bool second) {
  for (const JsonMember& m : list) {
    const JsonObject* e = m.get<1>().If<JsonObject>();
    if (e == nullptr) {
      r.Fail(m.key(), "post is not an object");
      return false;
    }
    auto post = std::make_shared<BoardPostRecord>();
    BoardPostRecord& b = *post;
    if (!KeyInt(r, m.key(), b.postId) || !r.Int(*e, ProtocolKeys::kAmount, b.amount, kOpt) ||
        !r.TextForm(*e, ProtocolKeys::kBoardPostOwner, b.ownerUserId, kOpt)) {
      return false;
    }
    // Name and side are read only for a post with an owner; with the no-user mark both keep the
    // record's defaults, whatever the reply holds for them.
    if (b.ownerUserId != ProtocolKeys::kBoardNoUser) {
      if (const JsonData* name = e->find(ProtocolKeys::kBoardPostName)) {
        if (name->IsNull()) {
          b.name = std::string(ProtocolKeys::kBoardUnnamedPost);
        } else if (!r.TextFormValue(*name, b.name, ProtocolKeys::kBoardPostName)) {
          return false;
        }
      }
      if (const JsonData* letter = e->find(ProtocolKeys::kBoardLetter)) {
        if (letter->IsNull()) {
          // A null letter means no side, kept as -1 because 0 is already the first side.
          b.side = -1;
        } else if (!BoardReply::LetterIndex(r, *letter, b.side, ProtocolKeys::kBoardLetter)) {
          return false;
        }
      }
    }
    if (!r.Int(*e, ProtocolKeys::kPostValue, b.value, kOpt)) return false;
    if (const JsonData* pairs = e->find(ProtocolKeys::kPairsB)) {
      b.pairsB.clear();
      const JsonObject* byId = pairs->If<JsonObject>();
      if (byId == nullptr) {
        r.Fail(ProtocolKeys::kPairsB, "not an object");
        return false;
      }
      if (!ReadPairs(r, *byId, b.pairsB)) return false;
      // A post from the second list is marked only if this dictionary has members; an empty one
      // leaves the mark unset.
      if (second && !byId->empty()) b.fromSecondList = true;
    }
    if (const JsonData* pairs = e->find(ProtocolKeys::kGrowth1)) {
      b.pairsA.clear();
      const JsonObject* byId = pairs->If<JsonObject>();
      if (byId == nullptr) {
        r.Fail(ProtocolKeys::kGrowth1, "not an object");
        return false;
      }
      if (!ReadPairs(r, *byId, b.pairsA)) return false;
    }
    posts.push_back(std::move(post));
  }
  return true;
}

// Replaces the timers of all sides. A side missing from the reply still gets an empty list, since
// the map entry is made before the lookup.
bool BoardSyncRequest::ReadSideTimers(ReplyReader& r, const JsonObject& timers) {
  sideTimers.clear();
  for (int32_t i = 0; i < BoardReply::kSideCount; ++i) {
    std::vector<BoardGroupBonus>& list = sideTimers[i];
    const JsonData* value = timers.find(BoardReply::Letter(i));
    if (value == nullptr) continue;
    const JsonObject* byId = value->If<JsonObject>();
    if (byId == nullptr) {
      r.Fail(BoardReply::Letter(i), "not an object");
      return false;
    }
    for (const JsonMember& m : *byId) {
      BoardGroupBonus timer;
      if (!KeyInt(r, m.key(), timer.groupId)) return false;
      const JsonObject* e = m.get<1>().If<JsonObject>();
      // A timer whose value is no dictionary is skipped, but its name must still be a number
      // because it was parsed first.
      if (e == nullptr) continue;
      if (!r.Int(*e, ProtocolKeys::kBoardTimerElapsed, timer.accruedSeconds, kOpt) ||
          !r.Int(*e, ProtocolKeys::kRemainingSeconds, timer.remainingSeconds, kOpt)) {
        return false;
      }
      // The reply gives lengths of time, not moments, so the local clock is noted beside them.
      // Both stamps take the same reading and therefore start out equal.
      timer.receivedAt = engine::Time::realtimeSinceStartup();
      timer.remainingStamp = timer.receivedAt;
      list.push_back(timer);
    }
  }
  return true;
}

}  // namespace game

#pragma once
// A squad: the units and commanders clan members gave one player, with the
// two capacity pairs (army space, commanders). The same record serves the
// player's squads in SquadSet and the other members' squads that take
// donations in ClanModel. The units and commanders belong to other players,
// so they carry their own levels and equipment.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/models/ProgressRecord.h"
#include "game/models/UnitCountEntry.h"
#include "game/net/messages/clan/SquadDataRequest.h"
#include "game/net/messages/clan/SquadValues.h"

namespace game {

// One donated unit type: the amount (`count`), the donor's level of the
// type and the server's key of the entry.
struct SquadUnitEntry : UnitCountEntry {
  std::string itemKey;
  std::string text;
  int32_t level = 1;

  // A level of 0 is stored as 1.
  void Init(TroopType type, std::string entryText, int32_t amount, int32_t entryLevel, std::string key);
  void InitWithoutKey(TroopType type, std::string entryText, int32_t amount, int32_t entryLevel);
  int32_t GetLevel() const { return level; }
  const std::string& GetText() const { return text; }
  // The unit's name for its prefab: the type's troop row name, empty
  // without a row.
  std::string GetName() const;
  // Army space of one unit of the type; 0 without a row.
  int32_t GetSpace() const;
};

// A commander another player donated. Its skill entries come with it (the
// donor's entries are not in the local registry), by slot 1 to 3.
struct SquadCommander : ProgressRecord {
  explicit SquadCommander(int32_t id = 0);

  // Stores the text and, per slot, a copy of each given entry; only kind 1
  // makes a skill entry, any other kind leaves its slot empty.
  void SetSkills(std::string text, const std::optional<SquadBonus>& entry1, const std::optional<SquadBonus>& entry2,
                 const std::optional<SquadBonus>& entry3);

  // The five per-slot stat bonuses (operation 1 to 5): the slot entry's
  // percentage for the operation's stat code times the commander's base
  // stat at its level, over 100. Any slot but 1 to 3, an empty slot, a
  // missing level row or an operation outside 1 to 5 gives 0. A skill
  // entry's three values are its stat code, its percentage and its level.
  float GetSlotBonus(int32_t operation, int32_t slot) const;

  // ---- the unit detail window ----
  bool IsSquadMember() const override { return true; }
  const std::vector<OwnedItem>* CarriedItems() const override { return &items; }

  std::string text1;
  std::string text2;
  std::string text3;  // not filled by the squad replies
  engine::OrderedMap<int32_t, std::optional<SquadBonus>> skills;
  // The items the squad reply lists on the entry, as its donor equipped them.
  std::vector<OwnedItem> items;
};

struct Squad {
  std::string ownerUserId;
  int32_t squadValue = 0;
  int32_t requestTime = 0;  // server seconds of the owner's last unit request
  int32_t unitSpaceUsed = 0;
  int32_t unitSpaceCapacity = 0;
  int32_t commandersUsed = 0;
  int32_t commanderCapacity = 0;
  int32_t extraInt1 = 0;
  int32_t extraInt2 = 0;
  std::vector<SquadUnitEntry> units;         // in reply order
  std::vector<SquadCommander> commanders;    // in reply order
  std::vector<std::string> extraList;        // carried through from the clan-war squad
  std::vector<SquadCommander> busyCommanders;

  // Empties the units and the commanders (not extraList nor busyCommanders).
  void ClearLists();
  // The owner, request time, four capacity values and two extra ints of a
  // squad reply.
  void TakeValues(const SquadValues& values);
  // Owner, value, request time, the four capacity values, the two extra
  // ints and the extra list; new, empty units and commanders.
  Squad CloneHeader() const;
  int32_t CountUnitsOfType(TroopType type) const;
  // The first entry's level of the type; 1 without one.
  int32_t GetLevelOfType(TroopType type) const;
  // The first entry's key of the type; none without one.
  std::optional<std::string> GetItemKeyOfType(TroopType type) const;
  // One total per unit type 1 to 18 that the squad holds, in type order:
  // the type, the summed amount, the first entry's level and key.
  std::vector<SquadUnitEntry> BuildUnitCounts() const;
  // The commanders whose state is busy (2), into busyCommanders.
  const std::vector<SquadCommander>& CollectBusyMembers();
  // Over the own squad of SquadSet: the space of each unit entry times its amount.
  static int32_t GetOwnUnitSpaceUsed();
};

}  // namespace game

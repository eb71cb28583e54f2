#pragma once
// The exchange commands of family 37 that ExchangeModel sends. Each keeps
// what its reply carries for the model's completion. Results default to
// what a reply without one means.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/net/ServerRequest.h"

namespace game {

// One owned entry. Each cost text is an effect type and a value joined by
// '_'; the first one gives the entry's bonus.
struct ExchangeEntry {
  static constexpr char kTextSeparator = '_';

  int32_t entryId = 0;
  int32_t entryValue2 = 0;
  int32_t entryValue3 = 0;
  int32_t entryValue4 = 0;
  int32_t entryKind = 0;
  int32_t flagValue = 0;  // 1: active, its bonus applies
  std::vector<std::string> costTexts;
};

// 370001: no parameters. The reply holds the optional tier and purchase
// count, the entries, the material counts and, read unless skipJobSection,
// the job section; a section may be the empty marker. The reader keeps what
// it read before it stopped, with how far it got: the model takes a reply
// refused part-way as far as it was read, as it takes a whole one.
class ExchangeStateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 370001;
  explicit ExchangeStateRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  bool skipJobSection = true;

  // ---- read from the reply; none for what it did not reach or left out ----
  bool readStarted = false;  // the reading began: the model starts from a reset
  std::optional<int32_t> level;
  std::optional<int32_t> purchaseCount;
  std::vector<ExchangeEntry> entries;  // in reply order, each read whole
  // The material section, by material key (empty when it was no object),
  // and whether it was read to its end.
  std::optional<engine::OrderedMap<int32_t, int32_t>> materialCounts;
  bool materialsRead = false;
  bool sectionsRead = false;  // the entries and materials are behind it
  // The job section: its value, material key and seconds as far as they
  // were read, and whether it was read whole.
  std::optional<int32_t> jobValue;
  std::optional<int32_t> jobMaterialKey;
  std::optional<int32_t> jobSeconds;
  bool jobRead = false;
};

}  // namespace game

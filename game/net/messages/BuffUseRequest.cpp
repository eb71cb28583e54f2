/*
 * Sends the five numbers describing a buff use and turns the granted items into reward texts on
 * the shared BuffModel. A subset of the items is also reported to analytics while the reply is
 * being read.
 */
#include "game/net/messages/BuffUseRequest.h"

#include <iterator>
#include <string>
#include <string_view>

#include "game/core/AnalyticsBridge.h"
#include "game/models/BuffModel.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

namespace {

constexpr int32_t kFirstTrackedItem = 1000;
constexpr std::string_view kItemEvent = "buff_item";
constexpr std::string_view kItemCategory = "buff";
// Indexed by id minus kFirstTrackedItem, so the labels must stay in id order without gaps; their
// number also sets the tracked range.
constexpr std::string_view kItemLabels[] = {"item_1000", "item_1001", "item_1002",
                                            "item_1003", "item_1004", "item_1005"};

}  // namespace

BuffUseRequest::BuffUseRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BuffUseRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kCategory, category)
      .Int(ProtocolKeys::kEffectKind, effectKind)
      .Int(ProtocolKeys::kValue, value)
      .Int(ProtocolKeys::kBuildingType, buildingType)
      .Int(ProtocolKeys::kBuffFifth, fifth)
      .Done();
}

bool BuffUseRequest::ReadReply(const JsonData* payload) {
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return false;
  ReplyReader r;
  BuffModel& model = BuffModel::Instance();
  return r.ForEachObject(*list, "reward", [&](const JsonObject& e) {
    int32_t id = 0;
    int32_t count = 0;
    if (!(r.Int(e, ProtocolKeys::kRewardId, id, KeyUse::Untested) &&
          r.Int(e, ProtocolKeys::kAmount, count, KeyUse::Untested))) {
      return false;
    }
    // Item 1002 with count 5 becomes "1002_5". The list is not cleared here, and texts added
    // before a later element fails stay in it.
    model.extraList.push_back(std::to_string(id) + "_" + std::to_string(count));
    // Six labels give ids 1000 to 1005; 1006 still gets its text but no event.
    if (id >= kFirstTrackedItem && id < kFirstTrackedItem + static_cast<int32_t>(std::size(kItemLabels))) {
      AnalyticsBridge::TrackEvent(kItemEvent, kItemLabels[id - kFirstTrackedItem], kItemCategory, count, {});
    }
    return true;
  });
}

}  // namespace game

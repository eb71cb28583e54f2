#include "game/net/messages/ReplyLists.h"

#include <string>

#include "engine/text/NumberText.h"
#include "game/net/messages/ParamWriter.h"


namespace game {

bool ReadIntTextList(ReplyReader& r, const JsonList& list, std::string_view what, std::vector<int32_t>& out,
                     bool numbersToo) {
  for (const JsonData& element : list) {
    int32_t id = 0;
    if (!numbersToo && !element.IsString()) {
      r.Fail(what, "element is not a decimal text");
      return false;
    }
    if (!r.IntValue(element, id, what)) return false;
    out.push_back(id);
  }
  return true;
}

bool ReadOptionalIntTextList(ReplyReader& r, const JsonObject& from, std::string_view key,
                             std::vector<int32_t>& out) {
  const JsonData* value = from.find(key);
  if (value == nullptr) return r.ok();
  out.clear();
  const JsonList* list = value->If<JsonList>();
  if (list == nullptr) {
    r.Fail(key, "not a list");
    return false;
  }
  return ReadIntTextList(r, *list, key, out);
}

bool ReadIntTextMap(ReplyReader& r, const JsonObject& map, std::string_view what, IntMap& out,
                    bool numbersToo) {
  for (const auto& [key, value] : map) {
    int32_t id = 0;
    int32_t count = 0;
    if (!engine::TryParseInt32(key, id)) {
      r.Fail(what, "key is not a decimal integer");
      return false;
    }
    if (!numbersToo && !value.IsString()) {
      r.Fail(what, "value is not a decimal text");
      return false;
    }
    if (!r.IntValue(value, count, what) || !r.AddOnce(out, id, count, what)) return false;
  }
  return true;
}

JsonObject IntMapParam(const IntMap& map) {
  ParamWriter object;
  for (const auto& [id, value] : map) object.Int(std::to_string(id), value);
  return std::move(object.Done()->Get<JsonObject>());
}

}  // namespace game

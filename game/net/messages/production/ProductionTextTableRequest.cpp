/*
 * Turns a reply object keyed by decimal ids into a table of texts, joining each pair of the listed
 * objects with kSeparator. The table is cleared before the payload is checked, so a failed read
 * leaves it empty or holding the entries read before the failure.
 */
#include "game/net/messages/production/ProductionTextTableRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"
#include "engine/text/NumberText.h"

namespace game {

ProductionTextTableRequest::ProductionTextTableRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ProductionTextTableRequest::ReadReply(const JsonData* payload) {
  texts.clear();
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  for (const auto& [key, value] : *p) {
    std::vector<std::string> list;
    // A value that is not a list still gives its id an entry, with no texts in it.
    if (const JsonList* elements = value.If<JsonList>()) {
      for (const JsonData& element : *elements) {
        const JsonObject* object = element.If<JsonObject>();
        if (object == nullptr) continue;
        for (const auto& [k, v] : *object) list.push_back(k + std::string(kSeparator) + ReplyReader::TextForm(v));
      }
    }
    int32_t id = 0;
    if (!engine::TryParseInt32(key, id)) {
      r.Fail("table id", "not a 32-bit decimal integer");
      return false;
    }
    // Duplicates are judged by the parsed id, not by the key text.
    if (!r.AddOnce(texts, id, std::move(list), "table id", "id given twice")) return false;
  }
  return true;
}

}  // namespace game

/*
 * Splits each text of a layout reply at its bars into five raw fields, without converting any of
 * them to numbers.
 */
#include "game/net/messages/base/LayoutTextEntry.h"

#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

bool ReadLayoutTexts(const JsonData* payload, std::vector<LayoutTextEntry>& out) {
  out.clear();
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return false;
  ReplyReader r;
  for (const JsonData& element : *list) {
    std::string text;
    if (!r.TextValue(element, text, "layout text")) return false;
    if (text.empty()) continue;
    LayoutTextEntry entry;
    size_t field = 0;
    size_t start = 0;
    while (field < entry.fields.size()) {
      const size_t bar = text.find('|', start);
      entry.fields[field++] = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
    // Too few bars end the loop early: "1|2|3|" fills four fields, the last empty, and fails.
    // "1|2|3|4|" fills five and passes.
    if (field < entry.fields.size()) return false;
    out.push_back(std::move(entry));
  }
  return true;
}

}  // namespace game

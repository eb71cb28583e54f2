/*
 * Copies texts into a JSON list in their given order, keeping duplicates; an empty vector gives an
 * empty list.
 */
#include "game/net/messages/player/TextList.h"

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

JsonData TextList(const std::vector<std::string>& texts) {
  JsonList list;
  list.reserve(texts.size());
  for (const std::string& text : texts) list.emplace_back(text);
  return JsonData(std::move(list));
}

}  // namespace game

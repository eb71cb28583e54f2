/*
 * Copies the text fields into a request, opens the platform's dialog with it and turns the answer
 * into the inherited status and response texts. SendInvite only asks for the dialog; the outcome
 * arrives through the callback, which hands it to HandleResult. Optional fields left empty add
 * nothing to the request.
 */
#include "game/platform/FacebookInviteSender.h"

#include <exception>

#include "engine/object/Ref.h"
#include "engine/platform/SocialSdk.h"
#include "engine/text/NumberText.h"
#include "game/core/LocalizedStringTable.h"
#include "game/json/JsonCodec.h"

namespace game {

void FacebookInviteSender::SendInvite() {
  message = LocalizedStringTable::Instance().GetText(kMessageText);
  title = LocalizedStringTable::Instance().GetText(kTitleText);
  engine::AppRequestOptions request;
  request.message = message;
  request.title = title;
  request.data = data;
  if (!maxRecipients.empty()) {
    int32_t max = 0;
    if (engine::TryParseInt32(maxRecipients, max)) {
      request.maxRecipients = max;
    } else {
      status = "Maximum recipients is not a number";
    }
  }
  if (!exclusions.empty()) {
    size_t start = 0;
    while (true) {
      const size_t comma = exclusions.find(',', start);
      // The last id has no comma after it, so the loop ends only after this push. "12,34" gives
      // "12" from position 0 and "34" from position 3; pieces are not trimmed, and two commas in a
      // row give an empty id.
      request.excludeIds.push_back(exclusions.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  if (!filters.empty()) {
    try {
      const JsonData parsed = JsonCodec::Deserialize(filters);
      if (const JsonList* list = parsed.If<JsonList>()) {
        for (const JsonData& filter : *list) {
          // A text filter goes in without its JSON quotes; other values are written back as JSON.
          request.filters.push_back(filter.IsString() ? filter.Get<std::string>() : JsonCodec::Serialize(filter));
        }
      }
    } catch (const std::exception&) {
      status = std::string(kErrorStatus);
      return;
    }
  }
  // The handle is tested again in the callback, because this object may be gone when the dialog
  // answers.
  engine::Ref<FacebookInviteSender> self(this);
  engine::SocialSdk::AppRequest(request, [self](const engine::DialogResult& result) {
    if (self) self->HandleResult(result);
  });
}

void FacebookInviteSender::HandleResult(const engine::DialogResult& result) {
  if (!result.error.empty()) {
    status = std::string(kErrorStatus);
    lastResponse = std::string(kResponsePrefix) + result.error;
  } else if (result.cancelled) {
    status = std::string(kCancelStatus);
    lastResponse = std::string(kResponsePrefix) + result.rawResult;
  } else if (result.rawResult.empty()) {
    lastResponse = std::string(kEmptyResponse);
  } else {
    status = std::string(kSuccessStatus);
    lastResponse = std::string(kResponsePrefix) + result.rawResult;
  }
}

}  // namespace game

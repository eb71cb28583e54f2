#pragma once
// A post to the local server's set-up path and a look into its reply, for
// the tests of the path's operations.
#include <httplib.h>

#include <string>
#include <string_view>

#include "app/LocalServerSetupKeys.h"
#include "game/json/JsonCodec.h"
#include "game/json/JsonData.h"

namespace localserver {

// The reply of a set-up post on `port` (null when none came).
inline game::JsonData PostSetup(int port, const std::string& body) {
  httplib::Client client("127.0.0.1", port);
  const httplib::Result reply =
      client.Post(std::string(game::LocalServerSetupKeys::kSetupPath), body, "application/json");
  if (!reply) return game::JsonData();
  return game::JsonCodec::Deserialize(reply->body);
}

// A member of a reply object; null when there is none.
inline const game::JsonData* SetupField(const game::JsonData& reply, std::string_view key) {
  const game::JsonObject* fields = reply.If<game::JsonObject>();
  return fields != nullptr ? fields->find(key) : nullptr;
}

}  // namespace localserver

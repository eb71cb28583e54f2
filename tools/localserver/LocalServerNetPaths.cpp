// The set-up operations of the transport's bad days (app/LocalServerSetupKeys.h):
// a batch reply that loses a command's element, a connection cut after the
// server acted on a batch, a command the server refuses with a code of its
// own, a keepalive reply's status bits; and what the transport posted: the
// sequence numbers a command's posts carried (so that a client can be seen
// to post a command again under its own number, never anew) and the count
// of a path's signed requests.
#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include "app/LocalServerSetupKeys.h"
#include "game/json/JsonData.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "tools/localserver/LocalServer.h"

namespace localserver {
namespace {

using game::JsonData;
using game::JsonList;
using game::JsonObject;
using Keys = game::LocalServerSetupKeys;

int64_t NumberAt(const JsonObject& args, std::string_view key, int64_t absent) {
  const JsonData* v = args.find(key);
  if (v == nullptr) return absent;
  if (const int64_t* i = v->If<int64_t>()) return *i;
  if (const uint64_t* u = v->If<uint64_t>()) return static_cast<int64_t>(*u);
  return absent;
}

JsonData Refused(std::string why) {
  return JsonData(JsonObject{{std::string(Keys::kError), JsonData(std::move(why))}});
}

}  // namespace

std::optional<JsonData> LocalServer::NetPathReply(std::string_view op, const JsonObject& args) {
  if (op == Keys::kCommandSequences) {
    JsonList sequences;
    for (const auto& posted : server_->CommandsOf(static_cast<int32_t>(NumberAt(args, Keys::kCommand, 0)))) {
      sequences.emplace_back(static_cast<int64_t>(posted.sequence));
    }
    return JsonData(JsonObject{{std::string(Keys::kValue), JsonData(std::move(sequences))}});
  }
  if (op == Keys::kSignedCount) {
    const JsonData* path = args.find(Keys::kText);
    const std::string* text = path != nullptr ? path->If<std::string>() : nullptr;
    if (text == nullptr) return Refused("a path expected");
    int64_t count = 0;
    for (const auto& request : server_->signedRequests()) count += request.path == *text ? 1 : 0;
    return JsonData(JsonObject{{std::string(Keys::kValue), JsonData(count)}});
  }
  if (op == Keys::kKeepaliveStatus) {
    const int64_t status = NumberAt(args, Keys::kValue, 0);
    if (status < 1 || status > 127) return Refused("a status from 1 to 127 expected");
    keepaliveStatus_.store(static_cast<int32_t>(status));
    return JsonData(JsonObject{});
  }
  if (op != Keys::kBatchFault) return std::nullopt;
  const int64_t command = NumberAt(args, Keys::kCommand, 0);
  const int64_t count = NumberAt(args, Keys::kCount, 1);
  if (command <= 0 || command > INT32_MAX) return Refused("a command number expected");
  if (count <= 0 || count > 100) return Refused("a count from 1 to 100 expected");
  const JsonData* name = args.find(Keys::kName);
  const std::string* fault = name != nullptr ? name->If<std::string>() : nullptr;
  using Fault = game::FakeGameServer::Fault;
  if (fault != nullptr && (*fault == Keys::kFaultDropElement || *fault == Keys::kFaultCutConnection)) {
    server_->InjectFaultOnCommand(*fault == Keys::kFaultDropElement ? Fault::DropElement : Fault::CloseConnection,
                                  static_cast<int32_t>(command), static_cast<int>(count));
    return JsonData(JsonObject{});
  }
  if (fault != nullptr && *fault == Keys::kFaultRefuse) {
    const int64_t code = NumberAt(args, Keys::kValue, 0);
    if (code == 0) return Refused("a server code other than 0 expected");
    server_->RefuseCommand(static_cast<int32_t>(command), code, static_cast<int>(count));
    return JsonData(JsonObject{});
  }
  return Refused("a fault named " + std::string(Keys::kFaultDropElement) + ", " +
                 std::string(Keys::kFaultCutConnection) + " or " + std::string(Keys::kFaultRefuse) + " expected");
}

}  // namespace localserver

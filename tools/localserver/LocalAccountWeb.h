#pragma once
// The account web service of the local server: the sign-in with the
// platform's identity proof, and the list of identities linked to the
// account it signs in to. The client's AccountWebClient asks for the proof
// at sign-in and sends it here; the service checks that the proof is whole
// (the public key's https address, a Base64 signature and salt, a decimal
// timestamp, the player and the bundle) and answers with the account's user
// id and a service token that the identities' request must carry.
//
//   POST <prefix>/v1/gamecenter/signin   {"auth": {...}}  -> user id, token, expiry
//   GET  <prefix>/v1/users/<id>/identities                -> the linked identities

#include <functional>
#include <memory>
#include <string>

namespace game {
class FakeGameServer;
}

namespace localserver {

class LocalAccountWeb {
 public:
  static constexpr const char* kPrefix = "/account";
  // The demo player's account in the service.
  static constexpr const char* kUserId = "70001";
  static constexpr const char* kBundleId = "com.vesker.client";
  static constexpr int64_t kTokenSeconds = 3600;

  // `now`: the server's clock in Unix seconds.
  LocalAccountWeb(game::FakeGameServer& server, std::function<int64_t()> now);

  // Proofs taken and refused so far.
  int signIns() const { return state_->signIns; }
  int refused() const { return state_->refused; }

  // The client's account web addresses point here.
  static void PointClientAt(const std::string& url);

 private:
  struct State {
    std::function<int64_t()> now;
    std::string token;  // the last token handed out, empty before a sign-in
    int signIns = 0;
    int refused = 0;
  };
  std::shared_ptr<State> state_;
};

}  // namespace localserver

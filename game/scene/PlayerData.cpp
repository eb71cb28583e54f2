#include "game/scene/PlayerData.h"

#include "game/data/DataSeams.h"
#include "game/platform/AccountSession.h"

namespace game {
namespace {

struct State {
  int32_t counterPoints = 0;
  int32_t cappedPoints = 0;
  int32_t kind22Amount = 0;
  int32_t kind23Amount = 0;
};

State& state() {
  static State s;
  return s;
}

ResourceBundle& wallet() {
  static ResourceBundle w(AccountSession::Instance().GetUserId());
  return w;
}

void Store(int32_t& field, int32_t value, std::string_view attribute) {
  field = value;
  DataSeams::SetUserAttribute(attribute, value);
}

}  // namespace

ResourceBundle& PlayerData::GetWallet() {
  ResourceBundle& w = wallet();
  w.SetOwnerId(AccountSession::Instance().GetUserId());
  return w;
}

int32_t PlayerData::GetCounterPoints() { return state().counterPoints; }
void PlayerData::SetCounterPoints(int32_t value) { Store(state().counterPoints, value, kCounterPointsAttribute); }
int32_t PlayerData::GetCappedPoints() { return state().cappedPoints; }
void PlayerData::SetCappedPoints(int32_t value) { Store(state().cappedPoints, value, kCappedPointsAttribute); }
int32_t PlayerData::GetKind22Amount() { return state().kind22Amount; }
void PlayerData::SetKind22Amount(int32_t value) { Store(state().kind22Amount, value, kKind22Attribute); }
int32_t PlayerData::GetKind23Amount() { return state().kind23Amount; }
void PlayerData::SetKind23Amount(int32_t value) { Store(state().kind23Amount, value, kKind23Attribute); }

void PlayerData::ResetForTesting() {
  state() = State{};
  // The same wallet object stays; only its amounts go back to 0.
  ResourceBundle& w = wallet();
  w.SetOwnerId(std::string());
  w.SetAll(0, 0, 0, 0);
}

}  // namespace game

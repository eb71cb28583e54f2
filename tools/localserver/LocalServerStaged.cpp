// The set-up operations that stage what a fresh demo player never meets
// (app/LocalServerSetupKeys.h): a defence report with losses and rewards to
// collect, another player's message arriving in a chat room, another
// player's application to a clan, a clan leader's invitation, the bootstrap's request compression, the
// shop currency of the player's data, the server's announcement, the
// timed pass's time left, the timed offer's sale or end, the timed store's entries, premium given to
// the run's wallet, the placements the marks reply lists (a defence's damage), and the tutorial step
// the sign-ins resume from.
#include <algorithm>
#include <climits>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/LocalServerSetupKeys.h"
#include "game/json/JsonData.h"
#include "game/net/ProtocolKeys.h"
#include "tools/localserver/LocalServer.h"

namespace localserver {
namespace {

using game::JsonData;
using game::JsonList;
using game::JsonObject;
using Keys = game::LocalServerSetupKeys;

// Answers the set-up operations that the handler table does not hold, in one chain of comparisons.
// StagedReply asks the layout editor first, then tries its own branches, and hands what is left to
// NetPathReply. A branch that refuses does so before it changes anything. Members of the server
// itself, such as the announcement and the marks, are changed under mutex_, while the rest goes
// through the feature objects or the server's own methods. The number reader here takes integers
// only, so a number sent as text counts as 0.
int64_t NumberOf(const JsonData* v) {
  if (v == nullptr) return 0;
  if (const int64_t* i = v->If<int64_t>()) return *i;
  if (const uint64_t* u = v->If<uint64_t>()) return static_cast<int64_t>(*u);
  return 0;
}

// Missing and mistyped text both come back empty, so a branch that requires a text tests for
// emptiness.
std::string TextOf(const JsonObject& args, std::string_view key) {
  const JsonData* v = args.find(key);
  const std::string* s = v != nullptr ? v->If<std::string>() : nullptr;
  return s != nullptr ? *s : std::string();
}

// A refusal is still a reply: it fills the optional, so SetupReply does not mistake it for an
// unknown operation.
JsonData Refusal(std::string why) {
  return JsonData(JsonObject{{std::string(Keys::kError), JsonData(std::move(why))}});
}

}  // namespace

// An empty result is what SetupReply turns into its unknown-operation error, so a branch that
// recognises its name must always return a reply. The caller already holds setupMutex_.
std::optional<JsonData> LocalServer::StagedReply(std::string_view op, const JsonObject& args, const std::string& user) {
  // The editor sees each operation first; a name it answers never reaches the branches below.
  if (std::optional<JsonData> layout = layoutEditor_->SetupReply(op, args)) return layout;
  if (op == Keys::kDefenceReport) {
    const JsonData* value = args.find(Keys::kValue);
    const JsonList* numbers = value != nullptr ? value->If<JsonList>() : nullptr;
    LocalFeaturesD::ReportCounters counters{};
    // The length must equal the number of counters, which also keeps the indexing below in bounds.
    // An entry that is no integer does not refuse the list but counts as 0.
    if (numbers == nullptr || numbers->size() != counters.size()) {
      return Refusal("a list of " + std::to_string(counters.size()) + " numbers expected");
    }
    for (size_t i = 0; i < counters.size(); ++i) counters[i] = NumberOf(&(*numbers)[i]);
    JsonList before;
    // The former counters come back in the same order, so the list can be sent again as "value" to
    // restore them.
    for (const int64_t n : featuresD_->SetReportCounters(counters)) before.emplace_back(n);
    return JsonData(JsonObject{{std::string(Keys::kBefore), JsonData(std::move(before))}});
  }
  if (op == Keys::kChatMessage) {
    LocalChat::Message message;
    message.userId = user;
    message.nickname = TextOf(args, Keys::kName);
    message.level = static_cast<int32_t>(NumberOf(args.find(Keys::kLevel)));
    message.text = TextOf(args, Keys::kText);
    // Only the sender and the text are required; a missing name stays empty and a missing level is
    // 0.
    if (message.userId.empty() || message.text.empty()) return Refusal("a sender's user id and a text expected");
    const int64_t id = chat_->AddMessage(LocalChat::Channel::Room, TextOf(args, Keys::kRoom), std::move(message));
    return JsonData(JsonObject{{std::string(Keys::kValue), JsonData(id)}});
  }
  if (op == Keys::kClanApply) {
    if (user.empty()) return Refusal("a user id expected");
    const JsonData* value = args.find(Keys::kValue);
    const bool* apply = value != nullptr ? value->If<bool>() : nullptr;
    // Only an explicit false withdraws; a missing value, true or a value of another type applies.
    // Withdrawing needs no clan id and answers how many applications were taken back.
    if (apply != nullptr && !*apply) {
      const int32_t withdrawn = clans_->WithdrawApplicationsForSetup(user);
      return JsonData(JsonObject{{std::string(Keys::kValue), JsonData(static_cast<int64_t>(withdrawn))}});
    }
    const int64_t clanId = NumberOf(args.find(Keys::kId));
    if (clanId <= 0) return Refusal("a clan id expected");
    // As the client's application (220007) names the clan and the applicant.
    namespace K = game::ProtocolKeys;
    // The clan id is sent as text, so 101 becomes "101".
    clans_->Apply(JsonData(JsonObject{{std::string(K::kClanId), JsonData(std::to_string(clanId))},
                                      {std::string(K::kNickname), JsonData(TextOf(args, Keys::kName))}}),
                  user);
    // The 1 says that the application was handed to Apply, not what Apply made of it.
    return JsonData(JsonObject{{std::string(Keys::kValue), JsonData(int64_t{1})}});
  }
  if (op == Keys::kClanInvite) {
    const int64_t clanId = NumberOf(args.find(Keys::kId));
    if (user.empty() || clanId <= 0) return Refusal("a user id and a clan id expected");
    const int32_t status = clans_->InviteForSetup(static_cast<int32_t>(clanId), user);
    return JsonData(JsonObject{{std::string(Keys::kValue), JsonData(static_cast<int64_t>(status))}});
  }
  if (op == Keys::kRequestCompression) {
    const JsonData* value = args.find(Keys::kValue);
    const bool* on = value != nullptr ? value->If<bool>() : nullptr;
    // Only true or false will do; a 1 is refused, unlike the flags that are read through Number.
    if (on == nullptr) return Refusal("a true or false value expected");
    // The exchange stores the new flag and yields the old one in a single step, so mutex_ is not
    // taken.
    return JsonData(JsonObject{{std::string(Keys::kBefore), JsonData(stagedRequestCompression_.exchange(*on))}});
  }
  if (op == Keys::kShopCurrency) {
    const JsonData* value = args.find(Keys::kValue);
    std::lock_guard lock(mutex_);
    // No value takes the staged amount away, which differs from staging an amount of 0.
    if (value == nullptr) {
      shopCurrency_.reset();
    } else if (value->If<int64_t>() != nullptr || value->If<uint64_t>() != nullptr) {
      shopCurrency_ = NumberOf(value);
    } else {
      return Refusal("an amount expected");
    }
    return JsonData(JsonObject{});
  }
  if (op == Keys::kAnnouncement) {
    std::lock_guard lock(mutex_);
    announcement_ = TextOf(args, Keys::kText);
    return JsonData(JsonObject{});
  }
  if (op == Keys::kMarks) {
    const JsonData* value = args.find(Keys::kValue);
    const JsonList* list = value != nullptr ? value->If<JsonList>() : nullptr;
    if (user.empty() || list == nullptr) return Refusal("a user id and a list of placement ids expected");
    std::vector<int32_t> ids;
    for (const JsonData& id : *list) {
      // The ids are gathered in a local list before the lock, so one bad id leaves the user's
      // earlier marks as they were.
      if (id.If<int64_t>() == nullptr || NumberOf(&id) <= 0) return Refusal("placement ids expected");
      ids.push_back(static_cast<int32_t>(NumberOf(&id)));
    }
    std::lock_guard lock(mutex_);
    // An empty list removes the user's entry instead of storing an empty one; any other list
    // replaces the earlier marks and does not add to them.
    if (ids.empty()) {
      stagedMarks_.erase(user);
    } else {
      stagedMarks_[user] = std::move(ids);
    }
    return JsonData(JsonObject{});
  }
  if (op == Keys::kPassSeconds) {
    const JsonData* value = args.find(Keys::kValue);
    // Both integer forms are accepted. An unsigned number too large for int64_t turns negative in
    // NumberOf (18446744073709551615 becomes -1) and is refused by the last test.
    if (value == nullptr || (value->If<int64_t>() == nullptr && value->If<uint64_t>() == nullptr) ||
        NumberOf(value) < 0) {
      return Refusal("a number of seconds expected");
    }
    return JsonData(JsonObject{{std::string(Keys::kBefore), JsonData(shop_->SetPassSecondsLeft(NumberOf(value)))}});
  }
  if (op == Keys::kTimedOffer) {
    using State = LocalShop::OfferState;
    // Read in both directions: from the requested text to the state, and from the former state
    // back to its text.
    static constexpr std::pair<std::string_view, State> kStates[] = {
        {Keys::kOfferOnSale, State::OnSale}, {Keys::kOfferSold, State::Sold}, {Keys::kOfferEnded, State::Ended}};
    const std::string wanted = TextOf(args, Keys::kValue);
    const auto* found = std::find_if(std::begin(kStates), std::end(kStates),
                                     [&wanted](const auto& entry) { return entry.first == wanted; });
    if (found == std::end(kStates)) return Refusal("\"on_sale\", \"sold\" or \"ended\" expected");
    const State before = shop_->SetOfferState(found->second);
    const auto* named = std::find_if(std::begin(kStates), std::end(kStates),
                                     [before](const auto& entry) { return entry.second == before; });
    // The second search is dereferenced without a test, so the table must have a row for each
    // state that SetOfferState can return; a new state needs its row here.
    return JsonData(JsonObject{{std::string(Keys::kBefore), JsonData(std::string(named->first))}});
  }
  if (op == Keys::kTimedEntries) {
    const JsonData* value = args.find(Keys::kValue);
    const JsonList* list = value != nullptr ? value->If<JsonList>() : nullptr;
    if (list == nullptr) return Refusal("a list of package ids expected");
    std::vector<int32_t> ids;
    for (const JsonData& id : *list) {
      // The upper bound is tested before the narrowing below: 2147483648 is refused here and never
      // becomes a negative id.
      if (id.If<int64_t>() == nullptr || NumberOf(&id) <= 0 || NumberOf(&id) > INT32_MAX) {
        return Refusal("package ids expected");
      }
      ids.push_back(static_cast<int32_t>(NumberOf(&id)));
    }
    std::lock_guard lock(mutex_);
    JsonList before;
    // The old ids are copied out before the new ones replace them, under one lock, so no other
    // holder of mutex_ sees a state in between.
    for (const int32_t id : timedEntries_) before.emplace_back(static_cast<int64_t>(id));
    timedEntries_ = std::move(ids);
    return JsonData(JsonObject{{std::string(Keys::kBefore), JsonData(std::move(before))}});
  }
  if (op == Keys::kPremium) {
    const JsonData* value = args.find(Keys::kValue);
    if (value == nullptr || value->If<int64_t>() == nullptr) return Refusal("an amount of premium expected");
    // The number is a difference on the fourth amount: with 200 held, 50 answers 250, and a
    // negative number takes premium away.
    const Wallet after = ChangeWallet({0, 0, 0, NumberOf(value)});
    return JsonData(JsonObject{{std::string(Keys::kValue), JsonData(after[3])}});
  }
  if (op == Keys::kTutorialStep) {
    const JsonData* value = args.find(Keys::kValue);
    // Allows 0 to 2147483647, so the cast below keeps the value.
    if (value == nullptr || (value->If<int64_t>() == nullptr && value->If<uint64_t>() == nullptr) ||
        NumberOf(value) < 0 || NumberOf(value) > INT32_MAX) {
      return Refusal("a tutorial step expected");
    }
    StageTutorialStepForSetup(static_cast<int32_t>(NumberOf(value)));
    return JsonData(JsonObject{});
  }
  // Last in line, so a name handled above never reaches it; its empty result is passed on as it
  // is.
  return NetPathReply(op, args);
}

}  // namespace localserver

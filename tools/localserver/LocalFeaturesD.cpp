/*
 * Answers the client's inbox, challenge, notice and friendly-battle commands from one State, which
 * the constructor fills from the JSON file and later calls change in memory. A request enters
 * through Reply, which picks the case by command number, works under the state's mutex and builds
 * the payload. A claim goes one step further: after the mutex is released it pays the wallet
 * through the callback and answers with the result. The setters change the same State, so the next
 * reply shows what they left. ServeFeaturesD ties one shared object to the server's handlers.
 */
#include "tools/localserver/LocalFeaturesD.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/Paths.h"
#include "engine/text/NumberText.h"
#include "game/net/ProtocolKeys.h"
#include "game/screens/inbox/InboxWindow.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "tools/localserver/LocalParams.h"

namespace localserver {
namespace {

using game::FakeGameServer;
using game::InboxWindow;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
using params::ListOf;
using params::Refuse;
using params::S;
using params::Text;
using params::TextOf;
using params::Whole;
namespace K = game::ProtocolKeys;

// An entry of kind 1 carries its own title and body; an entry with the
// attached flag carries its attachment state and list.
constexpr int32_t kTextEntryKind = 1;
// A link entry carries the link's two texts and a body; the client makes
// its title from the first.
constexpr int32_t kLinkEntryKind = 7;
// Without this flag InboxList sends 0 and leaves out both the attachment state and the list.
constexpr int32_t kAttachedFlag = 2;
// The results of a deletion and of a challenge post.
constexpr int32_t kDone = 1, kRefused = -1, kPostRefused = 0;
// Reply reads the counters by fixed index, five at the top level and three in the detail object,
// so a new size means changing Reply and the header's ReportCounters too.
constexpr size_t kFriendBattleCounters = 8;

// The reference points into the value passed in, so the parsed document must outlive it. The
// dereference relies on Refuse not returning.
const JsonObject& ObjectOf(const JsonData& value, const std::string& path, std::string_view what) {
  const JsonObject* object = value.If<JsonObject>();
  if (object == nullptr) Refuse(path, S(what) + " is not an object");
  return *object;
}

}  // namespace

// The mutex guards what changes after construction: the inbox, the counters and the notice. The
// clock, the wallet callback and the slot map are set in the constructor alone, so pay can use the
// callback without the lock.
struct LocalFeaturesD::State {
  struct Attachment {
    int64_t item = 0, count = 0;
  };
  struct Entry {
    int64_t id = 0;
    std::string title, body;
    // A link message (kind 7): the link's text, which the inbox's Link
    // button shows, and its second text; empty for a text message.
    std::string linkText, linkExtra;
    // Both are absolute times of the server's clock, worked out once from the file's relative
    // seconds.
    int64_t sentTime = 0, endTime = 0;
    bool read = false, claimed = false;
    std::vector<Attachment> attachments;
    // An entry without attachments never waits, so it can be deleted at once. Items that have no
    // wallet slot wait for a claim like the others.
    bool Waiting() const { return !attachments.empty() && !claimed; }
  };
  std::mutex mutex;
  std::function<int64_t()> now;
  WalletChange changeWallet;
  // Slots are stored from 0, while the file counts them from 1.
  std::map<int64_t, size_t> walletSlots;  // item key to its wallet slot
  std::vector<Entry> inbox;                // in reply order
  // Kept in the form of the reply, so 450006 only copies it.
  JsonObject challengeMarks;
  std::array<int64_t, kFriendBattleCounters> friendCounters{};
  std::string friendMarks;
  // The day's notice as 270001 answers it; empty: none.
  JsonObject dayNotice;

  // The caller holds the mutex, except in the constructor, where the object is not shared yet. The
  // pointer leads into the vector and is no longer valid after an insert or erase.
  Entry* Find(int64_t id) {
    const auto at = std::find_if(inbox.begin(), inbox.end(), [id](const Entry& e) { return e.id == id; });
    return at != inbox.end() ? &*at : nullptr;
  }
  // Marks the entry claimed and returns what its wallet items pay.
  Amounts Claim(Entry& entry) const {
    Amounts paid{};
    // A second claim ends here with four zeros, which is what makes an entry pay only once.
    if (!entry.Waiting()) return paid;
    entry.claimed = true;
    for (const Attachment& a : entry.attachments) {
      // An item without a slot adds nothing, though its entry still becomes claimed. Two
      // attachments with the same slot add up.
      if (const auto slot = walletSlots.find(a.item); slot != walletSlots.end()) paid[slot->second] += a.count;
    }
    return paid;
  }
  JsonData InboxList() const;
};

// A fault anywhere in the file goes to Refuse and ends the construction, so no object exists with
// half of the file loaded.
LocalFeaturesD::LocalFeaturesD(const std::string& dataDir, std::function<int64_t()> now, WalletChange changeWallet)
    : state_(std::make_unique<State>()) {
  const std::string path = engine::PathCombine(dataDir, kFile);
  const JsonData root = params::ReadObjectFile(path);
  const JsonObject& object = root.Get<JsonObject>();
  state_->now = std::move(now);
  state_->changeWallet = std::move(changeWallet);
  // Read once, so that the times of all entries count from the same instant.
  const int64_t at = state_->now();
  for (const JsonData& item : ListOf(object, "wallet_items", path)) {
    const JsonObject& row = ObjectOf(item, path, "a wallet item");
    const int64_t slot = Whole(row, "wallet", path);
    // Checked before the subtraction and the cast below, so the index stays within Amounts: 1
    // becomes 0 and 4 becomes 3.
    if (slot < 1 || slot > static_cast<int64_t>(Amounts().size())) Refuse(path, "a wallet item's slot is not 1 to 4");
    state_->walletSlots[Whole(row, "item", path)] = static_cast<size_t>(slot - 1);
  }
  for (const JsonData& item : ListOf(object, "inbox", path)) {
    const JsonObject& row = ObjectOf(item, path, "an inbox entry");
    State::Entry entry;
    entry.id = Whole(row, "id", path);
    // Claims, read marks and deletions name an entry by its id alone, so ids must be unique. Find
    // sees the entries already added, so the second of two equal ids is the one refused.
    if (state_->Find(entry.id) != nullptr) Refuse(path, "inbox entry " + std::to_string(entry.id) + " is given twice");
    entry.title = TextOf(row, "title", path);
    entry.body = TextOf(row, "body", path);
    // With the clock at 10000, a sent_ago of 3600 gives 6400 and an expires_in of 600 gives 10600.
    entry.sentTime = at - Whole(row, "sent_ago", path);
    entry.endTime = at + Whole(row, "expires_in", path);
    const JsonData* read = row.find("read");
    // The flag must be given: a missing one is refused rather than taken as unread.
    if (read == nullptr || read->If<bool>() == nullptr) Refuse(path, "\"read\" is not true or false");
    entry.read = read->Get<bool>();
    for (const JsonData& a : ListOf(row, "attachments", path)) {
      const JsonObject& attachment = ObjectOf(a, path, "an attachment");
      entry.attachments.push_back({Whole(attachment, "item", path), Whole(attachment, "count", path)});
    }
    state_->inbox.push_back(std::move(entry));
  }
  const JsonData* marks = object.find("challenge_marks");
  if (marks == nullptr) Refuse(path, "\"challenge_marks\" is missing");
  for (const auto& [id, mark] : ObjectOf(*marks, path, "\"challenge_marks\"")) {
    int64_t number = 0;
    const int64_t* value = mark.If<int64_t>();
    // The id is parsed only to check that it is a number; the text itself stays the key of the
    // reply.
    if (!engine::TryParseInt64(id, number) || value == nullptr) Refuse(path, "challenge mark " + id + " is not a number");
    state_->challengeMarks.insert_or_assign(id, Text(*value));
  }
  const JsonData* battles = object.find("friend_battles");
  if (battles == nullptr) Refuse(path, "\"friend_battles\" is missing");
  const JsonObject& record = ObjectOf(*battles, path, "\"friend_battles\"");
  const JsonList& counters = ListOf(record, "counters", path);
  // This must come before the loop, which writes into an array of fixed size.
  if (counters.size() != kFriendBattleCounters) Refuse(path, "\"counters\" does not hold 8 numbers");
  for (size_t i = 0; i < counters.size(); ++i) {
    const int64_t* value = counters[i].If<int64_t>();
    if (value == nullptr) Refuse(path, "a friendly-battle counter is not a number");
    state_->friendCounters[i] = *value;
  }
  state_->friendMarks = TextOf(record, "marks", path);
  // An empty text passes, as it holds no other character.
  if (state_->friendMarks.find_first_not_of("01") != std::string::npos) Refuse(path, "\"marks\" is not of 0 and 1");
}

LocalFeaturesD::~LocalFeaturesD() = default;

int64_t LocalFeaturesD::AddLinkMessage(std::string linkText, std::string body, int64_t expiresIn) {
  State& s = *state_;
  const int64_t at = s.now();
  std::lock_guard lock(s.mutex);
  State::Entry entry;
  // The new id is one above the highest in the inbox: 9001 to 9003 give 9004, and an empty inbox
  // gives 1.
  for (const State::Entry& e : s.inbox) entry.id = std::max(entry.id, e.id);
  ++entry.id;
  entry.linkText = std::move(linkText);
  entry.body = std::move(body);
  entry.sentTime = at;
  entry.endTime = at + expiresIn;
  const int64_t id = entry.id;
  // Replies follow the order of the vector, so the front is what puts the message first.
  s.inbox.insert(s.inbox.begin(), std::move(entry));
  return id;
}

// Unlike the client's deletion (420005), this does not ask whether an attachment waits. An unknown
// id changes nothing.
void LocalFeaturesD::RemoveMessage(int64_t id) {
  std::lock_guard lock(state_->mutex);
  std::erase_if(state_->inbox, [id](const State::Entry& e) { return e.id == id; });
}

// The old count comes back so that a caller can restore it afterwards.
int64_t LocalFeaturesD::SetUnseenDefences(int64_t count) {
  std::lock_guard lock(state_->mutex);
  return std::exchange(state_->friendCounters[0], count);
}

LocalFeaturesD::ReportCounters LocalFeaturesD::SetReportCounters(const ReportCounters& counters) {
  // Keeps the header's array type and this file's count equal at compile time.
  static_assert(std::tuple_size_v<ReportCounters> == kFriendBattleCounters);
  std::lock_guard lock(state_->mutex);
  return std::exchange(state_->friendCounters, counters);
}

void LocalFeaturesD::SetDayNotice(int32_t id, std::string title, std::string text, int64_t seconds) {
  State& s = *state_;
  const int64_t at = s.now();
  std::lock_guard lock(s.mutex);
  // Clearing comes before the test of the duration, so zero or negative seconds leave the empty
  // object that stands for no notice.
  s.dayNotice.clear();
  if (seconds <= 0) return;
  // Every value a text, as the client reads them; no picture to fetch.
  s.dayNotice.insert_or_assign(S(K::kNoticeId), Text(id));
  s.dayNotice.insert_or_assign(S(K::kStart), Text(at));
  s.dayNotice.insert_or_assign(S(K::kEndTime), Text(at + seconds));
  s.dayNotice.insert_or_assign(S(K::kActive), Text(1));
  s.dayNotice.insert_or_assign(S(K::kLink), JsonData(std::string()));
  s.dayNotice.insert_or_assign(S(K::kTitle), JsonData(std::move(title)));
  s.dayNotice.insert_or_assign(S(K::kNoticeText), JsonData(std::move(text)));
}

// Takes no lock itself: the caller already holds the mutex, which cannot be locked twice by one
// thread.
JsonData LocalFeaturesD::State::InboxList() const {
  JsonList list;
  for (const Entry& e : inbox) {
    JsonObject row;
    row.insert_or_assign(S(K::kId), Text(e.id));
    // The link text alone decides the kind, so a message added with an empty one is listed as a
    // text entry with an empty title.
    if (e.linkText.empty()) {
      row.insert_or_assign(S(K::kInboxKind), Text(kTextEntryKind));
      row.insert_or_assign(S(K::kTitle), JsonData(e.title));
    } else {
      row.insert_or_assign(S(K::kInboxKind), Text(kLinkEntryKind));
      row.insert_or_assign(S(K::kKind7Value), JsonData(e.linkText));
      row.insert_or_assign(S(K::kKind7Extra), JsonData(e.linkExtra));
    }
    row.insert_or_assign(S(K::kBody), JsonData(e.body));
    row.insert_or_assign(S(K::kReadState), Text(e.read ? InboxWindow::kReadState : InboxWindow::kUnreadState));
    row.insert_or_assign(S(K::kEndTime), Text(e.endTime));
    row.insert_or_assign(S(K::kSentTime), Text(e.sentTime));
    if (e.attachments.empty()) {
      row.insert_or_assign(S(K::kKind), Text(0));
    } else {
      row.insert_or_assign(S(K::kKind), Text(kAttachedFlag));
      // A claimed entry keeps its attachment list and only its state changes, so the client can
      // still show what it held.
      row.insert_or_assign(S(K::kAttachmentState),
                           Text(e.claimed ? InboxWindow::kRewardClaimed : InboxWindow::kRewardUnclaimed));
      JsonList attachments;
      for (const Attachment& a : e.attachments) {
        attachments.push_back(JsonData(JsonObject{{S(K::kId), Text(a.item)}, {S(K::kItemCount), Text(a.count)}}));
      }
      row.insert_or_assign(S(K::kAttachments), JsonData(std::move(attachments)));
    }
    list.push_back(JsonData(std::move(row)));
  }
  return JsonData(std::move(list));
}

JsonData LocalFeaturesD::Reply(int32_t command, const JsonData& params) {
  State& s = *state_;
  // Read for every command, though only 420002, 420003 and 420005 use it.
  const int32_t id = params::IntParam(params, K::kId);
  // Runs even when nothing was claimed: an unknown or already claimed entry gives a change of four
  // zeros, and the client still gets a wallet reply.
  const auto pay = [&s](const Amounts& paid) {
    // The wallet is changed outside the lock: its owner takes its own.
    return FakeGameServer::WalletReply(s.changeWallet(paid));
  };
  switch (command) {
    case 420001: {
      std::lock_guard lock(s.mutex);
      return s.InboxList();
    }
    case 420002: {
      std::lock_guard lock(s.mutex);
      // An unknown id is passed over and gets the same empty answer.
      if (State::Entry* entry = s.Find(id)) entry->read = true;
      return JsonData(JsonObject{});
    }
    case 420003: {
      Amounts paid{};
      {
        // The inner block ends the lock before pay runs. The entry is already marked by then, so a
        // second request arriving in between finds nothing to pay.
        std::lock_guard lock(s.mutex);
        if (State::Entry* entry = s.Find(id)) paid = s.Claim(*entry);
      }
      return pay(paid);
    }
    case 420004: {
      Amounts paid{};
      {
        std::lock_guard lock(s.mutex);
        for (State::Entry& entry : s.inbox) {
          // Sums slot by slot, so the wallet changes once for the whole inbox: {500, 0, 0, 0} and
          // {0, 0, 0, 10} pay {500, 0, 0, 10}.
          const Amounts one = s.Claim(entry);
          for (size_t i = 0; i < paid.size(); ++i) paid[i] += one[i];
        }
      }
      return pay(paid);
    }
    case 420005: {
      std::lock_guard lock(s.mutex);
      State::Entry* entry = s.Find(id);
      int32_t result = kRefused;
      // An unknown id and a waiting attachment give the same refusal.
      if (entry != nullptr && !entry->Waiting()) {
        std::erase_if(s.inbox, [id](const State::Entry& e) { return e.id == id; });
        result = kDone;
      }
      return JsonData(JsonObject{{S(K::kStatus), Text(result)}});
    }
    case 420006: {
      std::lock_guard lock(s.mutex);
      // The two counts are independent: an unread entry with a waiting attachment is in both.
      const auto unread = std::count_if(s.inbox.begin(), s.inbox.end(), [](const State::Entry& e) { return !e.read; });
      const auto waiting = std::count_if(s.inbox.begin(), s.inbox.end(), [](const State::Entry& e) { return e.Waiting(); });
      return JsonData(JsonObject{{S(K::kNewCount), Text(unread)}, {S(K::kSecondCount), Text(waiting)}});
    }
    case 420007: {
      const int64_t at = s.now();
      std::lock_guard lock(s.mutex);
      // An entry is expired at its end time itself: one ending at 100 stays at 99 and goes at 100,
      // even with an attachment waiting.
      std::erase_if(s.inbox, [at](const State::Entry& e) { return e.endTime <= at; });
      return JsonData(JsonObject{});
    }
    case 450001: {
      const JsonObject* object = params.If<JsonObject>();
      const JsonData* text = object != nullptr ? object->find(K::kPostText) : nullptr;
      const std::string* post = text != nullptr ? text->If<std::string>() : nullptr;
      // A missing text, a value of another type, an empty text and one of spaces alone are all
      // refused. The post is only judged, not kept.
      const bool posted = post != nullptr && post->find_first_not_of(' ') != std::string::npos;
      return JsonData(JsonObject{{S(K::kStatus), Text(posted ? kDone : kPostRefused)}});
    }
    case 450006: {
      std::lock_guard lock(s.mutex);
      return JsonData(s.challengeMarks);
    }
    case 270001: {
      std::lock_guard lock(s.mutex);
      return JsonData(s.dayNotice);
    }
    default: {  // 210014
      std::lock_guard lock(s.mutex);
      // The position in this table is the counter's index; the last three counters go into the
      // detail object below.
      const std::string_view top[] = {K::kCounter1, K::kCounter2, K::kCounter3, K::kCounter4, K::kCounter5};
      JsonObject reply;
      for (size_t i = 0; i < std::size(top); ++i) reply.insert_or_assign(S(top[i]), Text(s.friendCounters[i]));
      reply.insert_or_assign(S(K::kEntries), JsonData(s.friendMarks));
      reply.insert_or_assign(S(K::kDetail), JsonData(JsonObject{{S(K::kCounter6), Text(s.friendCounters[5])},
                                                                {S(K::kCounter7), Text(s.friendCounters[6])},
                                                                {S(K::kCounter8), Text(s.friendCounters[7])}}));
      return JsonData(std::move(reply));
    }
  }
}

std::shared_ptr<LocalFeaturesD> ServeFeaturesD(FakeGameServer& server, const std::string& dataDir,
                                               std::function<int64_t()> now, LocalFeaturesD::WalletChange changeWallet) {
  // Built before any handler is set, so a file that does not read leaves the server's replies as
  // they were.
  auto features = std::make_shared<LocalFeaturesD>(dataDir, std::move(now), std::move(changeWallet));
  for (int32_t command : LocalFeaturesD::kCommands) {
    // Each handler holds its own share of the object, which therefore lives on even if the caller
    // drops the returned pointer.
    server.SetReply(command, [features](const FakeGameServer::Command& c) {
      return FakeGameServer::Element(0, features->Reply(c.command, c.params));
    });
  }
  return features;
}

}  // namespace localserver

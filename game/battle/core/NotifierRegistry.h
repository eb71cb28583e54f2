#pragma once
// Lets objects follow the steps of one battle entity by key: objects that
// follow a combat entity register under its battle id as decimal text,
// commanders under their commander key. The group step notifies the key of
// every combat entity and commander it has stepped.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class NotificationReceiver {
 public:
  virtual ~NotificationReceiver() = default;
  virtual void OnNotify(const std::string& message) = 0;
};

class NotifierRegistry {
 public:
  // What the group step passes to the listeners.
  static constexpr const char* kStepMessage = "stepped";

  static NotifierRegistry& Instance();

  // Replaces an earlier listener of the key. The listener must unregister
  // before it goes away.
  void Register(const std::string& key, NotificationReceiver* listener);
  void Unregister(const std::string& key);
  // Removes the key only while it still names this listener (a later one
  // registered under the same key stays).
  void Unregister(const std::string& key, const NotificationReceiver* listener);
  // The key names this listener now.
  bool IsRegistered(const std::string& key, const NotificationReceiver* listener) const;
  void Notify(const std::string& key, const std::string& message);
  void Clear() { table_.reset(); }
  // False until the first Register (and after Clear): nobody can be told.
  bool HasTable() const { return table_.has_value(); }

  // The key a commander registers under: one prefix per combination of its
  // seeker and guest flags, then its commander id.
  static std::string CommanderKey(bool seeker, bool guest, int32_t commanderId);

  static void ResetForTesting() { Instance().Clear(); }

 private:
  friend class Battle;
  NotifierRegistry() = default;
  // Looked up only, never enumerated.
  std::optional<std::map<std::string, NotificationReceiver*, std::less<>>> table_;
};

}  // namespace game

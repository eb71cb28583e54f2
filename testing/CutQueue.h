#pragma once
// Test support only: the cuts a fault proxy was asked for, each the `nth`
// request (counting from 1) from when it was asked whose path starts with
// its prefix. Cuts for the same prefix queue up, each counted on its own.
// Safe to use from the proxy's threads.

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class CutQueue {
 public:
  void Add(std::string pathPrefix, size_t nth) {
    std::lock_guard lock(mutex_);
    cuts_.push_back(Cut{std::move(pathPrefix), nth == 0 ? 1 : nth});
  }
  // Cuts asked for that have not yet landed.
  size_t pending() const {
    std::lock_guard lock(mutex_);
    return cuts_.size();
  }
  // Whether a cut lands on this request (it then counts as landed).
  bool Take(const std::string& path) {
    std::lock_guard lock(mutex_);
    bool cut = false;
    for (auto it = cuts_.begin(); it != cuts_.end();) {
      if (!path.starts_with(it->pathPrefix) || --it->remaining > 0) {
        ++it;
        continue;
      }
      cut = true;
      it = cuts_.erase(it);
    }
    return cut;
  }

 private:
  struct Cut {
    std::string pathPrefix;
    size_t remaining;
  };
  mutable std::mutex mutex_;
  std::vector<Cut> cuts_;
};

}  // namespace engine

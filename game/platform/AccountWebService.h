#pragma once
// The account web service's client side. So far its session text: none until
// the web-session reply sets it.

#include <optional>
#include <string>

namespace game {

class AccountWebService {
 public:
  static AccountWebService& Instance() {
    static AccountWebService service;
    return service;
  }

  const std::optional<std::string>& GetSessionText() const { return sessionText_; }
  void SetSessionText(std::string text) { sessionText_ = std::move(text); }

  static void ResetForTesting() { Instance().sessionText_.reset(); }

 private:
  std::optional<std::string> sessionText_;
};

}  // namespace game

#pragma once
// The account a model's kept state belongs to. The state is the account's
// until another user id signs in: between sign-ins (no user id) nothing
// changes, so the same account signing in again keeps it.

#include <string>

namespace game {

class AccountScope {
 public:
  // True once when a user id other than the last one seen has signed in.
  bool UserChanged();

 private:
  std::string userId_;
};

}  // namespace game

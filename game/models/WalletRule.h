#pragma once
// What a server call's returned wallet amounts do to the wallet, compared
// with the amounts its request recorded when it was built.

namespace game {

enum class WalletRule {
  Check,           // any difference from the recorded amounts: all four become the server's
  CheckKeepThird,  // the same, but resource 3 keeps the client's value
  CheckSilent,     // the same, set in ResourceBundle::SetAll's order (premium before resource 3)
  Set,             // the server's amounts, whatever was recorded
  SetKeepThird,    // the same, resource 3 kept
};

}  // namespace game

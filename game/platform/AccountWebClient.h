#pragma once
// Sends the requests of the account web services and applies their replies
// to the AccountWebService session. Two services speak JSON over HTTP: the
// identity service (e-mail sign-up, password sign-in, token refresh) and the
// account service (Game Center identity-proof sign-in, linked identities,
// linking an identity-service account or an outside provider).
//
// Every request is a coroutine: the wait indicator goes up, the transfer is
// sent (a POST with a JSON body, or a GET) with a time-out, and when it ends
// the indicator goes. A transfer error (the time-out and HTTP error statuses
// included) keeps the error text and changes nothing else; a reply that is
// not a JSON object changes nothing. Only then does the request's own reply
// handling run.
//
// Flows:
//   Game Center: RequestIdentityProof → native signature event →
//     OnIdentityProof → SignInWithIdentityProof → reply: user id and service
//     token, the web user id report to the game server, ListLinkedIdentities
//     → reply: linked identities, link report (340007).
//   E-mail: SignUp or SignInWithPassword → identity tokens and own-account
//     id → LinkIdentityAccount → reply: tokens, identities, link report.
//   Outside provider: StartProviderLink opens the browser with a random
//     state → redirect → OnProviderRedirect (same state only) →
//     ExchangeProviderCode → reply: tokens, identities, link report.
// Replies whose user id is not the session's change nothing and report
// nothing.
//
// The debug texts hold statuses and sizes only (replies carry tokens); the
// debug panel is drawn only while BuildConfig::DevelopmentAids is on.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/media/GUIStyle.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/platform/NativeBridgeClient.h"

namespace game {

class JsonObject;
class JsonData;

class AccountWebClient : public engine::MonoBehaviour {
 public:
  // Base addresses of the two services: https when shipped; tests point them
  // at a local server. The requests carry passwords and tokens: an address
  // that is plain http is taken only on the loopback (IsAllowedAddress).
  static inline std::string identityServiceAddress = "https://id.vesker.example";
  static inline std::string accountServiceAddress = "https://account.vesker.example";
  static constexpr float kRequestTimeoutSeconds = 30.0f;
  // The time-out every request is sent with (tests shorten it).
  static inline float requestTimeoutSeconds = kRequestTimeoutSeconds;
  // https to any host, or plain http to 127.0.0.1, localhost or [::1] (an
  // address with a user-info part is refused: its host is not what it reads).
  static bool IsAllowedAddress(std::string_view address);
  static constexpr const char* kDefaultBundleId = "com.vesker.client";

  // JSON keys and fixed values of the two services.
  struct Keys {
    static constexpr const char* kUserId = "user_id";
    static constexpr const char* kToken = "access_token";
    static constexpr const char* kExpiry = "expires_at";
    static constexpr const char* kSecondToken = "id_token";
    static constexpr const char* kSecondExpiry = "id_token_expires_at";
    static constexpr const char* kWrapper = "auth";
    static constexpr const char* kAccountId = "account_id";
    static constexpr const char* kList = "identities";
    static constexpr const char* kProvider = "provider";
    static constexpr const char* kEntryAccountId = "account_id";
    static constexpr const char* kEntryFlag = "verified";
    static constexpr const char* kGrant = "grant_type";
    static constexpr const char* kRefreshGrant = "refresh_token";
    static constexpr const char* kRefreshToken = "refresh_token";
    static constexpr const char* kEmail = "email";
    static constexpr const char* kPassword = "password";
    static constexpr const char* kKind = "kind";
    static constexpr const char* kKindValue = "player";
    static constexpr const char* kNickname = "nickname";
    static constexpr const char* kFirstText = "first_name";
    static constexpr const char* kSecondText = "last_name";
    static constexpr const char* kBirthDate = "birth_date";
    static constexpr const char* kExtraText = "region";
    static constexpr const char* kOption = "consents";
    static constexpr const char* kOptionInner = "newsletter";
    static constexpr const char* kPublicKeyUrl = "public_key_url";
    static constexpr const char* kSignature = "signature";
    static constexpr const char* kSalt = "salt";
    static constexpr const char* kTimestamp = "timestamp";
    static constexpr const char* kPlatformUserId = "player_id";
    static constexpr const char* kBundleId = "bundle_id";
    static constexpr const char* kCode = "code";
  };
  // Path parts.
  struct Paths {
    static constexpr const char* kProofSignIn = "/v1/gamecenter/signin";
    static constexpr const char* kUsers = "/v1/users/";
    static constexpr const char* kIdentities = "/identities";
    static constexpr const char* kAccounts = "/accounts/";
    static constexpr const char* kLink = "/link";
    static constexpr const char* kSignUp = "/v1/signup";
    static constexpr const char* kToken = "/v1/token";
    static constexpr const char* kProviders = "/v1/providers/";
    static constexpr const char* kAuthorize = "/authorize";
    static constexpr const char* kState = "?state=";
    static constexpr const char* kRedirect = "&redirect_uri=vesker%3A%2F%2Foauth2-redirect%2F";
  };
  // Headers.
  static constexpr const char* kMediaType = "application/json";
  static constexpr const char* kClientHeader = "X-Vesker-Client";
  static constexpr const char* kAuthorizationPrefix = "Bearer ";
  static constexpr const char* kMethodOverrideHeader = "X-HTTP-Method-Override";

  // Texts shown by the message boxes.
  static constexpr int32_t kErrorTitleId = 2242;
  static constexpr int32_t kSignUpErrorId = 2253;
  static constexpr int32_t kPasswordSignInErrorId = 2256;
  static constexpr int32_t kServiceErrorId = 2255;
  static constexpr int32_t kStateMismatchTitleId = 2269;
  static constexpr int32_t kStateMismatchTextId = 2246;

  enum class HeaderSet { Unauthorised, Authorised };
  enum class ErrorBox { SignUp, PasswordSignIn, Service };
  // The account form's parts, given by the form as the program loads; a part
  // not given does nothing: the failure box of a kind, the link state
  // redrawn after a link reply.
  struct ScreenSteps {
    void (*showError)(ErrorBox box);
    void (*refreshLinkState)();
  };
  // Empty (every part null) until the screens give them.
  static inline ScreenSteps screenSteps{};

  void Start() override;
  void OnGUI() override;

  // The exact value of a top-level member of a JSON object text, for ids
  // whose digits must not pass through a number: a number as written, a
  // string's text, any other value as written. Empty when the key is not a
  // top-level member or the text is no object.
  static std::string ExtractRawValue(std::string_view reply, std::string_view key);

  // ---- requests ----
  void RequestIdentityProof();
  void OnIdentityProof(const std::string& publicKeyUrl, const std::string& signature, const std::string& salt,
                       int64_t timestamp);
  void OnBridgeMessage(const std::string& message);
  void SignInWithIdentityProof(const std::string& publicKeyUrl, const std::string& signature,
                               const std::string& salt, int64_t timestamp);
  void ListLinkedIdentities(const std::string& userId);
  void RefreshIdentityToken(const std::string& refreshToken);
  void SignInWithPassword(const std::string& email, const std::string& password);
  void SignUp(const std::string& email, const std::string& nickname, const std::string& password,
              const std::string& firstText, const std::string& secondText, std::chrono::year_month_day birthDate,
              const std::string& extraText, bool option);
  void LinkIdentityAccount(bool option);
  void StartProviderLink(const std::string& providerKey);
  void OnProviderRedirect(const std::string& code, const std::string& state);
  void ExchangeProviderCode(const std::string& code, const std::string& providerKey);

  // The two sign-ins as coroutines, also started by the session's token
  // checks (re-sign-in mode: no list request follows).
  engine::IEnumerator ProofSignInRequest(std::string address, std::string body, bool reSignIn);
  engine::IEnumerator PasswordSignInRequest(std::string address, std::string body);

  // ---- state (read by the debug panel and tests) ----
  engine::Ref<NativeBridgeClient> nativeBridge;
  std::string identityServiceBase;
  std::string accountServiceBase;
  std::string bundleId = kDefaultBundleId;
  bool proofReceived = false;
  std::string proofPublicKeyUrl;
  std::string proofSignature;
  std::string proofSalt;
  int64_t proofTimestamp = 0;
  std::string pendingLinkState;
  std::string pendingLinkProvider;
  std::string lastRequestAddress;
  std::string lastOpenedAddress;
  std::string lastReplyText;
  std::string lastErrorText;
  std::string statusText;
  std::string secondDebugText = "account web client";
  int32_t requestsInFlight = 0;  // started and not yet through their reply step
  bool panelShown = false;
  int32_t panelX = 0;
  int32_t panelY = 0;
  engine::GUIStyle panelStyle;

  AccountWebClient();

 private:
  struct Call {
    std::string address;
    std::optional<std::string> body;  // none: a GET
    HeaderSet headers = HeaderSet::Unauthorised;
    bool methodOverridePut = false;
    ErrorBox errorBox = ErrorBox::Service;
  };
  using ReplyHandler = std::function<void(AccountWebClient& client, const JsonObject& reply, const std::string& text)>;
  // The request pipeline; the handler runs only for a JSON object reply.
  static engine::IEnumerator Run(engine::Ref<AccountWebClient> self, Call call, ReplyHandler handler);
  void ShowErrorBox(ErrorBox box);
  void StoreEntries(const JsonData& list);
  void AfterLinkReply(bool matched, bool first, bool second);

  void OnProofSignInReply(const JsonObject& reply, const std::string& text, bool reSignIn);
  void OnListReply(const JsonObject& reply, const std::string& text);
  void OnTokenReply(const JsonObject& reply, const std::string& text, const std::string* signUpNickname,
                    bool option);
  void OnRefreshReply(const JsonObject& reply);
  void OnLinkReply(const JsonObject& reply, const std::string& text, bool option);
  void OnExchangeReply(const JsonObject& reply, const std::string& text);
};

}  // namespace game

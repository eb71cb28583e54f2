#include "game/platform/AccountWebClient.h"

#include <charconv>
#include <initializer_list>
#include <cstdio>
#include <memory>
#include <utility>

#include "engine/crypto/Guid.h"
#include "engine/io/Application.h"
#include "engine/io/Screen.h"
#include "engine/media/GUI.h"
#include "engine/net/WebRequest.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/platform/SocialPlatform.h"
#include "engine/text/Ascii.h"
#include "game/platform/PlatformRequests.h"
#include "game/core/DebugLog.h"
#include "game/json/JsonCodec.h"
#include "game/core/ServerConfig.h"
#include "game/json/JsonData.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/platform/AccountSession.h"
#include "game/platform/AccountWebService.h"
#include "game/core/BuildConfig.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

using Keys = AccountWebClient::Keys;
using Paths = AccountWebClient::Paths;

// A path segment made of outside values (ids, provider keys): everything
// but the unreserved characters is percent-encoded, so no value can step
// into another path.
std::string Segment(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : value) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '_' ||
        b == '.' || b == '~') {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 0x0F]);
    }
  }
  if (out == "." || out == "..") out = out == "." ? "%2E" : "%2E%2E";
  return out;
}

// A base address plus its parts; empty when the base is not set.
std::string Address(const std::string& base, std::initializer_list<std::string_view> parts) {
  if (base.empty()) return {};
  std::string out = base;
  for (std::string_view part : parts) out += part;
  return out;
}

const JsonData* Member(const JsonObject& object, const char* key) { return object.find(key); }

std::optional<std::string> StringOf(const JsonObject& object, const char* key) {
  const JsonData* value = object.find(key);
  if (value == nullptr) return std::nullopt;
  if (const auto* text = value->If<std::string>()) return *text;
  return std::nullopt;
}

// Any value as text: a string's own text, anything else as JSON writes it.
std::string AsText(const JsonData& value) {
  if (const auto* text = value.If<std::string>()) return *text;
  return JsonCodec::Serialize(value);
}

// An expiry time: a number or a numeric string, whole seconds.
std::optional<int64_t> ExpiryOf(const JsonObject& object, const char* key) {
  const JsonData* value = object.find(key);
  if (value == nullptr) return std::nullopt;
  const std::string text = AsText(*value);
  int64_t out = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return out;
}

bool FlagOf(const JsonObject& object, const char* key) {
  const auto text = StringOf(object, key);
  return text && *text == "true";
}

std::string Size(size_t bytes) { return std::to_string(bytes) + " bytes"; }

// Where a JSON value that starts at `at` ends (one past it); npos when the
// text breaks off.
size_t SkipValue(std::string_view text, size_t at) {
  if (at >= text.size()) return std::string_view::npos;
  const char first = text[at];
  if (first == '"') {
    for (size_t i = at + 1; i < text.size(); ++i) {
      if (text[i] == '\\') {
        ++i;
      } else if (text[i] == '"') {
        return i + 1;
      }
    }
    return std::string_view::npos;
  }
  if (first == '{' || first == '[') {
    int depth = 0;
    for (size_t i = at; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '"') {
        const size_t end = SkipValue(text, i);
        if (end == std::string_view::npos) return end;
        i = end - 1;
      } else if (c == '{' || c == '[') {
        ++depth;
      } else if (c == '}' || c == ']') {
        if (--depth == 0) return i + 1;
      }
    }
    return std::string_view::npos;
  }
  size_t i = at;
  while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' && text[i] != ' ' &&
         text[i] != '\t' && text[i] != '\r' && text[i] != '\n') {
    ++i;
  }
  return i;
}

size_t SkipSpace(std::string_view text, size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) ++at;
  return at;
}

std::string DecodeString(std::string_view token) {
  try {
    const JsonData value = JsonCodec::Deserialize(token, ServerConfig::ReplyReadOptions());
    if (const auto* text = value.If<std::string>()) return *text;
  } catch (const std::exception&) {
  }
  return {};
}

}  // namespace

AccountWebClient::AccountWebClient() {
  panelX = engine::Screen::width() / 2;
  panelY = engine::Screen::height() / 2;
}

void AccountWebClient::Start() {
  identityServiceBase = identityServiceAddress;
  accountServiceBase = accountServiceAddress;
  nativeBridge = engine::GameObject::FindObjectOfType<NativeBridgeClient>();
  if (!nativeBridge) DebugLog::Log("AccountWebClient: no native bridge in the scene");
  panelStyle.alignment = engine::TextAnchor::MiddleCenter;
  panelStyle.normal.textColor = engine::Color::white;
  panelStyle.fontSize = 20;
  panelStyle.wordWrap = true;
  statusText = "ready";
  panelShown = false;
}

void AccountWebClient::OnGUI() {
  if (!BuildConfig::DevelopmentAids || !panelShown) return;
  const float x = static_cast<float>(panelX) - 200.0f;
  float y = static_cast<float>(panelY) - 200.0f;
  const auto row = [&](float height) {
    const engine::Rect rect(x, y, 400.0f, height);
    y += height + 4.0f;
    return rect;
  };
  if (engine::GUI::Button(row(30.0f), "Close")) panelShown = false;
  engine::GUI::Label(row(30.0f), "Account web service", panelStyle);
  if (engine::GUI::Button(row(30.0f), "Request identity proof")) RequestIdentityProof();
  // Scheme and host only: paths and queries carry ids and states.
  engine::GUI::Label(row(30.0f), engine::Application::LoggableUrl(lastRequestAddress), panelStyle);
  engine::GUI::Label(row(30.0f), lastReplyText, panelStyle);
  engine::GUI::Label(row(30.0f), lastErrorText, panelStyle);
  engine::GUI::Label(row(30.0f), statusText, panelStyle);
  engine::GUI::Label(row(30.0f), secondDebugText, panelStyle);
  if (engine::SocialPlatform::authenticated()) engine::GUI::Label(row(30.0f), "Game Center signed in", panelStyle);
}

std::string AccountWebClient::ExtractRawValue(std::string_view reply, std::string_view key) {
  size_t at = SkipSpace(reply, 0);
  if (at >= reply.size() || reply[at] != '{') return {};
  at = SkipSpace(reply, at + 1);
  while (at < reply.size() && reply[at] == '"') {
    const size_t keyEnd = SkipValue(reply, at);
    if (keyEnd == std::string_view::npos) return {};
    const std::string name = DecodeString(reply.substr(at, keyEnd - at));
    at = SkipSpace(reply, keyEnd);
    if (at >= reply.size() || reply[at] != ':') return {};
    at = SkipSpace(reply, at + 1);
    const size_t valueEnd = SkipValue(reply, at);
    if (valueEnd == std::string_view::npos || valueEnd == at) return {};
    const std::string_view value = reply.substr(at, valueEnd - at);
    if (name == key) return value.front() == '"' ? DecodeString(value) : std::string(value);
    at = SkipSpace(reply, valueEnd);
    if (at >= reply.size() || reply[at] != ',') return {};
    at = SkipSpace(reply, at + 1);
  }
  return {};
}

// ---- the pipeline ----

bool AccountWebClient::IsAllowedAddress(std::string_view address) {
  constexpr std::string_view kSecure = "https://";
  constexpr std::string_view kPlain = "http://";
  const auto startsWith = [&](std::string_view scheme) {
    return address.size() >= scheme.size() && engine::OrdinalIgnoreCaseEquals(address.substr(0, scheme.size()), scheme);
  };
  if (startsWith(kSecure)) return true;
  if (!startsWith(kPlain)) return false;
  const std::string_view rest = address.substr(kPlain.size());
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#\\"));
  if (authority.find('@') != std::string_view::npos) return false;
  std::string_view host = authority;
  if (host.starts_with('[')) {
    host = host.substr(0, host.find(']') == std::string_view::npos ? host.size() : host.find(']') + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  return host == "127.0.0.1" || host == "[::1]" || engine::OrdinalIgnoreCaseEquals(host, "localhost");
}

engine::IEnumerator AccountWebClient::Run(engine::Ref<AccountWebClient> self, Call call, ReplyHandler handler) {
  if (call.address.empty() || !self) co_return;
  if (!IsAllowedAddress(call.address)) {
    // Nothing leaves for an address that would carry its secrets in the clear.
    self->lastErrorText = "request refused: the services take https (plain http only on the loopback)";
    co_return;
  }
  ++self->requestsInFlight;
  PopupManager::Instance().ShowWaitIndicator();
  std::shared_ptr<engine::WebRequest> www;
  if (call.body) {
    www = std::make_shared<engine::WebRequest>(call.address, *call.body, kMediaType);
  } else {
    www = std::make_shared<engine::WebRequest>(call.address);
    www->SetRequestHeader("Content-Type", kMediaType);
  }
  if (call.headers == HeaderSet::Unauthorised) {
    www->SetRequestHeader("Content-Length", std::to_string(call.body ? call.body->size() : 0));
    www->SetRequestHeader(kClientHeader, "true");
  } else {
    AccountWebService* session = AccountWebService::Instance();
    // The check runs beside the request, which goes out with the token at hand.
    const std::string token = session ? session->GetServiceToken() : std::string();
    www->SetRequestHeader("Authorization", std::string(kAuthorizationPrefix) + token);
    if (call.methodOverridePut) www->SetRequestHeader(kMethodOverrideHeader, "PUT");
  }
  www->SetTimeout(requestTimeoutSeconds);
  www->Send();
  co_await www;

  PopupManager::Instance().HideWaitIndicator();
  if (!self) co_return;
  AccountWebClient& client = *self;
  // Down again once this step is through, whatever the reply starts next.
  struct Done {
    int32_t& count;
    ~Done() { --count; }
  } done{client.requestsInFlight};
  if (!www->error().empty()) {
    client.lastErrorText = www->error();
    client.ShowErrorBox(call.errorBox);
    co_return;
  }
  const std::string text = www->text();
  client.lastReplyText = "reply " + std::to_string(www->responseCode()) + ", " + Size(www->bytes().size());
  JsonData reply;
  try {
    reply = JsonCodec::Deserialize(text, ServerConfig::ReplyReadOptions());
  } catch (const std::exception&) {
    co_return;
  }
  const JsonObject* object = reply.If<JsonObject>();
  if (object == nullptr || AccountWebService::Instance() == nullptr) co_return;
  handler(client, *object, text);
}

void AccountWebClient::ShowErrorBox(ErrorBox box) {
  // Only the registered account form shows the failure; otherwise the
  // error text is all that stays.
  if (screenSteps.showError) screenSteps.showError(box);
}

// ---- identity proof ----

void AccountWebClient::RequestIdentityProof() {
  if (!nativeBridge) {
    statusText = "no native bridge";
    return;
  }
  const engine::Ref<AccountWebClient> self(this);
  nativeBridge->MessageListener = [self](const std::string& message) {
    if (self) self->OnBridgeMessage(message);
  };
  nativeBridge->SignatureListener = [self](const NativeBridgeClient::Text& url, const NativeBridgeClient::Text& sig,
                                           const NativeBridgeClient::Text& salt, int64_t timestamp) {
    if (self) self->OnIdentityProof(url.value_or(""), sig.value_or(""), salt.value_or(""), timestamp);
  };
  const NativeBridgeClient::Text reply = nativeBridge->RequestIdentitySignature();
  lastReplyText = "native reply, " + Size(reply ? reply->size() : 0);
  statusText = "identity proof asked for";
}

void AccountWebClient::OnIdentityProof(const std::string& publicKeyUrl, const std::string& signature,
                                       const std::string& salt, int64_t timestamp) {
  SignInWithIdentityProof(publicKeyUrl, signature, salt, timestamp);
  statusText = "identity proof received";
  proofPublicKeyUrl = publicKeyUrl;
  proofSignature = signature;
  proofSalt = salt;
  proofTimestamp = timestamp;
  proofReceived = true;
}

void AccountWebClient::OnBridgeMessage(const std::string& message) {
  lastReplyText = "native message, " + Size(message.size());
}

void AccountWebClient::SignInWithIdentityProof(const std::string& publicKeyUrl, const std::string& signature,
                                               const std::string& salt, int64_t timestamp) {
  AccountWebService* session = AccountWebService::Instance();
  if (session == nullptr) return;
  nativeBridge = engine::GameObject::FindObjectOfType<NativeBridgeClient>();
  bundleId = kDefaultBundleId;
  if (nativeBridge) bundleId = NativeBridgeClient::GetBundleIdentifier().value_or(kDefaultBundleId);
  JsonObject proof;
  proof.insert_or_assign(Keys::kPublicKeyUrl, JsonData(publicKeyUrl));
  proof.insert_or_assign(Keys::kSignature, JsonData(signature));
  proof.insert_or_assign(Keys::kSalt, JsonData(salt));
  proof.insert_or_assign(Keys::kTimestamp, JsonData(timestamp));
  proof.insert_or_assign(Keys::kPlatformUserId, JsonData(engine::SocialPlatform::id()));
  proof.insert_or_assign(Keys::kBundleId, JsonData(bundleId));
  JsonObject body;
  body.insert_or_assign(Keys::kWrapper, JsonData(std::move(proof)));
  const std::string text = JsonCodec::Serialize(JsonData(std::move(body)));
  const std::string address = Address(accountServiceBase, {Paths::kProofSignIn});
  session->SetKeptProofSignInBody(text);
  session->SetKeptProofSignInAddress(address);
  if (address.empty()) return;
  lastRequestAddress = address;
  StartCoroutine(ProofSignInRequest(address, text, false));
}

engine::IEnumerator AccountWebClient::ProofSignInRequest(std::string address, std::string body, bool reSignIn) {
  return Run(engine::Ref<AccountWebClient>(this),
             Call{std::move(address), std::move(body), HeaderSet::Unauthorised, false, ErrorBox::Service},
             [reSignIn](AccountWebClient& client, const JsonObject& reply, const std::string& text) {
               client.OnProofSignInReply(reply, text, reSignIn);
             });
}

void AccountWebClient::OnProofSignInReply(const JsonObject& reply, const std::string& text, bool reSignIn) {
  AccountWebService& session = *AccountWebService::Instance();
  std::string userId;
  if (const JsonData* value = Member(reply, Keys::kUserId)) {
    // A number's digits as written: an id may not fit a double.
    userId = value->IsString() ? value->Get<std::string>() : ExtractRawValue(text, Keys::kUserId);
  }
  if (userId.empty() || userId == "0") {
    // No user, no session: nothing is stored and nothing reported.
    statusText = "sign-in reply without a user id";
    return;
  }
  session.SetUserId(userId);
  statusText = "signed in";
  AccountSession::Instance().ReportWebUserId(userId);
  if (const auto expiry = ExpiryOf(reply, Keys::kExpiry)) session.SetServiceTokenExpiry(*expiry);
  if (auto token = StringOf(reply, Keys::kToken)) session.SetServiceToken(std::move(*token));
  if (!reSignIn) ListLinkedIdentities(userId);
}

// ---- linked identities ----

void AccountWebClient::ListLinkedIdentities(const std::string& userId) {
  AccountWebService* session = AccountWebService::Instance();
  if (session == nullptr) return;
  const std::string address = Address(accountServiceBase, {Paths::kUsers, Segment(userId), Paths::kIdentities});
  session->SetUserId(userId);
  if (address.empty()) return;
  StartCoroutine(Run(engine::Ref<AccountWebClient>(this),
                     Call{address, std::nullopt, HeaderSet::Authorised, false, ErrorBox::Service},
                     [](AccountWebClient& client, const JsonObject& reply, const std::string& text) {
                       client.OnListReply(reply, text);
                     }));
}

void AccountWebClient::StoreEntries(const JsonData& list) {
  AccountWebService& session = *AccountWebService::Instance();
  for (const JsonData& item : list.Get<JsonList>()) {
    const JsonObject* entry = item.If<JsonObject>();
    if (entry == nullptr) continue;  // not an identity
    const auto provider = StringOf(*entry, Keys::kProvider);
    if (!provider) continue;
    auto existing = session.GetLinkedIdentity(*provider);
    WebServiceRecord record;
    record.providerKey = *provider;
    // A missing value leaves a stored one as it was.
    record.accountId = StringOf(*entry, Keys::kEntryAccountId).value_or(existing ? existing->accountId : "");
    record.displayName = StringOf(*entry, ProtocolKeys::kNewNickname.data()).value_or(existing ? existing->displayName : "");
    record.flag = FlagOf(*entry, Keys::kEntryFlag);
    session.StoreLinkedIdentity(record);
  }
}

namespace {

// The reply's user id when it names the session's user; empty otherwise.
bool SameUser(const JsonObject& reply, const std::string& text) {
  const AccountWebService* session = AccountWebService::Instance();
  if (session == nullptr || session->GetUserId().empty() || Member(reply, Keys::kUserId) == nullptr) return false;
  return AccountWebClient::ExtractRawValue(text, Keys::kUserId) == session->GetUserId();
}

const JsonData* ListOf(const JsonObject& reply) {
  const JsonData* list = Member(reply, Keys::kList);
  return list != nullptr && list->IsList() ? list : nullptr;
}

}  // namespace

void AccountWebClient::OnListReply(const JsonObject& reply, const std::string& text) {
  if (SameUser(reply, text)) {
    if (const JsonData* list = ListOf(reply)) {
      StoreEntries(*list);
      const size_t count = list->Get<JsonList>().size();
      if (count >= 1) {
        if (AccountWebService::Instance()->GetLinkedIdentity(AccountWebService::kOwnAccountKey) != nullptr) {
          PlatformRequests::Get().ReportAccountLink(true, false);
        } else if (count >= 2) {
          PlatformRequests::Get().ReportAccountLink(false, false);
        }
      }
    }
  }
  AfterLinkReply(false, false, false);
}

void AccountWebClient::AfterLinkReply(bool matched, bool first, bool second) {
  if (screenSteps.refreshLinkState) screenSteps.refreshLinkState();
  if (matched) PlatformRequests::Get().ReportAccountLink(first, second);
}

// ---- identity service ----

void AccountWebClient::SignUp(const std::string& email, const std::string& nickname, const std::string& password,
                              const std::string& firstText, const std::string& secondText,
                              std::chrono::year_month_day birthDate, const std::string& extraText, bool option) {
  char date[48];
  std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(birthDate.year()),
                static_cast<unsigned>(birthDate.month()), static_cast<unsigned>(birthDate.day()));
  JsonObject body;
  body.insert_or_assign(Keys::kKind, JsonData(Keys::kKindValue));
  body.insert_or_assign(Keys::kEmail, JsonData(email));
  body.insert_or_assign(Keys::kNickname, JsonData(nickname));
  body.insert_or_assign(Keys::kPassword, JsonData(password));
  body.insert_or_assign(Keys::kFirstText, JsonData(firstText));
  body.insert_or_assign(Keys::kSecondText, JsonData(secondText));
  body.insert_or_assign(Keys::kBirthDate, JsonData(std::string(date)));
  body.insert_or_assign(Keys::kExtraText, JsonData(extraText));
  if (option) {
    JsonObject inner;
    inner.insert_or_assign(Keys::kOptionInner, JsonData(JsonObject()));
    body.insert_or_assign(Keys::kOption, JsonData(std::move(inner)));
  }
  const std::string address = Address(identityServiceBase, {Paths::kSignUp});
  if (address.empty() || AccountWebService::Instance() == nullptr) return;
  lastRequestAddress = address;
  StartCoroutine(Run(engine::Ref<AccountWebClient>(this),
                     Call{address, JsonCodec::Serialize(JsonData(std::move(body))), HeaderSet::Unauthorised, false,
                          ErrorBox::SignUp},
                     [nickname, option](AccountWebClient& client, const JsonObject& reply, const std::string& text) {
                       client.OnTokenReply(reply, text, &nickname, option);
                     }));
}

void AccountWebClient::SignInWithPassword(const std::string& email, const std::string& password) {
  AccountWebService* session = AccountWebService::Instance();
  if (session == nullptr) return;
  JsonObject body;
  body.insert_or_assign(Keys::kGrant, JsonData(Keys::kPassword));
  body.insert_or_assign(Keys::kEmail, JsonData(email));
  body.insert_or_assign(Keys::kPassword, JsonData(password));
  std::string text = JsonCodec::Serialize(JsonData(std::move(body)));
  const std::string address = Address(identityServiceBase, {Paths::kToken});
  // Kept in memory for the silent re-sign-in; never written or shown.
  session->SetKeptPasswordSignInBody(text);
  session->SetKeptPasswordSignInAddress(address);
  if (address.empty()) return;
  lastRequestAddress = address;
  StartCoroutine(PasswordSignInRequest(address, std::move(text)));
}

engine::IEnumerator AccountWebClient::PasswordSignInRequest(std::string address, std::string body) {
  return Run(engine::Ref<AccountWebClient>(this),
             Call{std::move(address), std::move(body), HeaderSet::Unauthorised, false, ErrorBox::PasswordSignIn},
             [](AccountWebClient& client, const JsonObject& reply, const std::string& text) {
               client.OnTokenReply(reply, text, nullptr, false);
             });
}

void AccountWebClient::OnTokenReply(const JsonObject& reply, const std::string& text,
                                    const std::string* signUpNickname, bool option) {
  AccountWebService& session = *AccountWebService::Instance();
  if (const JsonData* wrapper = Member(reply, Keys::kWrapper)) {
    if (const JsonObject* inner = wrapper->If<JsonObject>()) {
      auto token = StringOf(*inner, Keys::kToken);
      auto second = StringOf(*inner, Keys::kSecondToken);
      const auto expiry = ExpiryOf(*inner, Keys::kExpiry);
      const auto secondExpiry = ExpiryOf(*inner, Keys::kSecondExpiry);
      // All four or none: half a set of tokens would not work together.
      if (token && second && expiry && secondExpiry) {
        session.SetIdentityToken(std::move(*token));
        session.SetSecondIdentityToken(std::move(*second));
        session.SetIdentityTokenExpiry(*expiry);
        session.SetSecondIdentityTokenExpiry(*secondExpiry);
      }
    }
  }
  if (Member(reply, Keys::kAccountId) != nullptr) {
    const std::string accountId = ExtractRawValue(text, Keys::kAccountId);
    if (!accountId.empty()) {
      if (signUpNickname == nullptr) {
        session.SetOwnAccountId(accountId);
      } else if (WebServiceRecord* own = session.GetLinkedIdentity(AccountWebService::kOwnAccountKey)) {
        if (own->accountId != accountId) {
          own->accountId = accountId;
          own->displayName = *signUpNickname;
        }
      } else {
        session.StoreLinkedIdentity(AccountWebService::kOwnAccountKey, accountId, *signUpNickname, true);
      }
    }
  }
  LinkIdentityAccount(option);
}

void AccountWebClient::RefreshIdentityToken(const std::string& refreshToken) {
  JsonObject body;
  body.insert_or_assign(Keys::kGrant, JsonData(Keys::kRefreshGrant));
  body.insert_or_assign(Keys::kRefreshToken, JsonData(refreshToken));
  const std::string address = Address(identityServiceBase, {Paths::kToken});
  if (address.empty() || AccountWebService::Instance() == nullptr) return;
  lastRequestAddress = address;
  StartCoroutine(Run(engine::Ref<AccountWebClient>(this),
                     Call{address, JsonCodec::Serialize(JsonData(std::move(body))), HeaderSet::Unauthorised, false,
                          ErrorBox::Service},
                     [](AccountWebClient& client, const JsonObject& reply, const std::string&) {
                       client.OnRefreshReply(reply);
                     }));
}

void AccountWebClient::OnRefreshReply(const JsonObject& reply) {
  AccountWebService& session = *AccountWebService::Instance();
  if (const JsonData* token = Member(reply, Keys::kToken)) {
    session.SetIdentityToken(AsText(*token));
    statusText = "identity token refreshed";
  }
  if (const auto expiry = ExpiryOf(reply, Keys::kExpiry)) session.SetIdentityTokenExpiry(*expiry);
}

// ---- linking the identity-service account ----

void AccountWebClient::LinkIdentityAccount(bool option) {
  AccountWebService* session = AccountWebService::Instance();
  if (session == nullptr) return;
  JsonObject body;
  body.insert_or_assign(Keys::kToken, JsonData(session->GetIdentityToken()));
  body.insert_or_assign(Keys::kSecondToken, JsonData(session->GetSecondIdentityToken()));
  const std::string address = Address(accountServiceBase, {Paths::kUsers, Segment(session->GetUserId()),
                                                           Paths::kAccounts, Segment(session->GetOwnAccountId()),
                                                           Paths::kLink});
  if (address.empty()) return;
  lastRequestAddress = address;
  StartCoroutine(Run(engine::Ref<AccountWebClient>(this),
                     Call{address, JsonCodec::Serialize(JsonData(std::move(body))), HeaderSet::Authorised, true,
                          ErrorBox::Service},
                     [option](AccountWebClient& client, const JsonObject& reply, const std::string& text) {
                       client.OnLinkReply(reply, text, option);
                     }));
}

void AccountWebClient::OnLinkReply(const JsonObject& reply, const std::string& text, bool option) {
  const bool matched = SameUser(reply, text);
  if (matched) {
    AccountWebService& session = *AccountWebService::Instance();
    auto token = StringOf(reply, Keys::kToken);
    const auto expiry = ExpiryOf(reply, Keys::kExpiry);
    if (token && expiry) {
      session.SetIdentityToken(std::move(*token));
      session.SetIdentityTokenExpiry(*expiry);
    }
    if (const JsonData* list = ListOf(reply)) StoreEntries(*list);
  }
  AfterLinkReply(matched, true, option);
}

// ---- outside providers ----

void AccountWebClient::StartProviderLink(const std::string& providerKey) {
  if (nativeBridge) {
    const engine::Ref<AccountWebClient> self(this);
    nativeBridge->LinkAccountListener = [self](const NativeBridgeClient::Text& code,
                                               const NativeBridgeClient::Text& state) {
      if (self) self->OnProviderRedirect(code.value_or(""), state.value_or(""));
    };
  }
  const std::string state = engine::NewGuid();
  const std::string address = Address(
      accountServiceBase, {Paths::kProviders, Segment(providerKey), Paths::kAuthorize, Paths::kState, state,
                           Paths::kRedirect});
  lastOpenedAddress = address;
  pendingLinkState = state;
  pendingLinkProvider = providerKey;
  if (address.empty()) return;
  lastRequestAddress = address;
  engine::Application::OpenURL(address);
}

void AccountWebClient::OnProviderRedirect(const std::string& code, const std::string& state) {
  if (!pendingLinkState.empty() && state == pendingLinkState) {
    const std::string provider = pendingLinkProvider;
    pendingLinkState.clear();
    pendingLinkProvider.clear();
    ExchangeProviderCode(code, provider);
    return;
  }
  PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, kStateMismatchTitleId, kStateMismatchTextId);
}

void AccountWebClient::ExchangeProviderCode(const std::string& code, const std::string& providerKey) {
  AccountWebService* session = AccountWebService::Instance();
  if (session == nullptr) return;
  JsonObject body;
  body.insert_or_assign(Keys::kCode, JsonData(code));
  const std::string address = Address(accountServiceBase, {Paths::kUsers, Segment(session->GetUserId()), "/",
                                                           Segment(providerKey), Paths::kIdentities});
  if (address.empty()) return;
  lastRequestAddress = address;
  StartCoroutine(Run(engine::Ref<AccountWebClient>(this),
                     Call{address, JsonCodec::Serialize(JsonData(std::move(body))), HeaderSet::Authorised, false,
                          ErrorBox::Service},
                     [](AccountWebClient& client, const JsonObject& reply, const std::string& text) {
                       client.OnExchangeReply(reply, text);
                     }));
}

void AccountWebClient::OnExchangeReply(const JsonObject& reply, const std::string& text) {
  const bool matched = SameUser(reply, text);
  if (matched) {
    AccountWebService& session = *AccountWebService::Instance();
    auto token = StringOf(reply, Keys::kToken);
    const auto expiry = ExpiryOf(reply, Keys::kExpiry);
    auto second = StringOf(reply, Keys::kSecondToken);
    const auto secondExpiry = ExpiryOf(reply, Keys::kSecondExpiry);
    if (token && expiry && second && secondExpiry) {
      session.SetIdentityToken(std::move(*token));
      session.SetIdentityTokenExpiry(*expiry);
      session.SetSecondIdentityToken(std::move(*second));
      session.SetSecondIdentityTokenExpiry(*secondExpiry);
    }
    if (const JsonData* list = ListOf(reply)) StoreEntries(*list);
  }
  AfterLinkReply(matched, false, false);
}

}  // namespace game

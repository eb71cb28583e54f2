#pragma once
  // The key texts of the wire protocol, shared by the client and the test
  // server. Every key is lowercase ASCII letters, digits and '_' only, so the
  // ordinal order used to sort signed parameters is also the order any other
  // collation would give (no '-' or mixed case that culture-aware sorting treats
  // differently).
//
  // Command batch (a form post to the game endpoint):
  //   form fields, in order:  data=<body or compressed body>  sign=<md5 hex>
  //   body:   {"uid":"...","count":N,"session":"...","data":[<command>...]}
  //   command: {"seq":17,"cmd":"130001","params":{...}}
  //   reply:  [{"seq":17,"code":0,"data":<payload>}, ...]
//
  // Compressed batch body (when the request-compression mask has the batch bit):
  // the body's UTF-8 bytes are deflated into a zlib-wrapped stream (RFC 1950:
  // two-byte header, deflate data, Adler-32 trailer), salted (BodySalter), then
  // written as standard padded Base64; the signature covers the Base64 text.
  // Compressed replies (reply-compression mask) are the same zlib-wrapped stream
  // as raw bytes, without salt or Base64.
//
  // Signed parameter request (a form post to a service endpoint):
  //   one field per parameter in ascending ordinal key order, then sign=<md5 hex>
  //   of "k1=v1&k2=v2...&kn=vn" followed by the caller's signing suffix (the
  //   suffix alone when the parameter set is empty); no parameters at all makes
  //   the request a plain GET without a signature. A reply is accepted only when
  //   it starts with '{' or '['.

#include <string_view>

namespace game {

// Constants only; a struct so the names read ProtocolKeys::kSequence.
struct ProtocolKeys {
  // ---- batch envelope ----
  static constexpr std::string_view kUserId = "uid";
  static constexpr std::string_view kCount = "count";
  static constexpr std::string_view kSession = "session";
  // The command list of a request body and the payload of a reply element.
  static constexpr std::string_view kData = "data";
  // Sequence number of a command object and of a reply element.
  static constexpr std::string_view kSequence = "seq";
  static constexpr std::string_view kCommand = "cmd";
  static constexpr std::string_view kParams = "params";
  static constexpr std::string_view kCode = "code";

  // ---- form fields ----
  static constexpr std::string_view kFormPayload = "data";
  static constexpr std::string_view kFormSignature = "sign";

  // ---- signed parameter requests ----
  static constexpr char kKeyValueSeparator = '=';
  static constexpr char kPairSeparator = '&';
  static constexpr char kObjectReplyPrefix = '{';
  static constexpr char kListReplyPrefix = '[';

  // ---- parameter and reply roles shared by many commands ----
  // The four wallet amounts (resource 1, 2, 3, premium).
  static constexpr std::string_view kWallet1 = "res1";
  static constexpr std::string_view kWallet2 = "res2";
  static constexpr std::string_view kWallet3 = "res3";
  static constexpr std::string_view kPremium = "premium";
  static constexpr std::string_view kCounterPoints = "counter_points";
  static constexpr std::string_view kCappedPoints = "capped_points";
  // A kind or mode; also the report type of the error report.
  static constexpr std::string_view kKind = "kind";
  // The text of an error report.
  static constexpr std::string_view kReportText = "report";

  // The two texts that stand for true and false in parameters and replies.
  static constexpr std::string_view kYesText = "yes";
  static constexpr std::string_view kNoText = "no";
};

}  // namespace game

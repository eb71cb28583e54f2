#pragma once
// Wire keys of the batch envelope, the form fields and the signed parameter requests.
//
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

namespace game::ProtocolKeys {

// ---- batch envelope ----
inline constexpr std::string_view kUserId = "uid";
inline constexpr std::string_view kCount = "count";
inline constexpr std::string_view kSession = "session";
// The command list of a request body and the payload of a reply element.
inline constexpr std::string_view kData = "data";
// Sequence number of a command object and of a reply element.
inline constexpr std::string_view kSequence = "seq";
inline constexpr std::string_view kCommand = "cmd";
inline constexpr std::string_view kParams = "params";
inline constexpr std::string_view kCode = "code";

// ---- form fields ----
inline constexpr std::string_view kFormPayload = "data";
inline constexpr std::string_view kFormSignature = "sign";

// ---- signed parameter requests ----
inline constexpr char kKeyValueSeparator = '=';
inline constexpr char kPairSeparator = '&';
inline constexpr char kObjectReplyPrefix = '{';
inline constexpr char kListReplyPrefix = '[';

}  // namespace game::ProtocolKeys

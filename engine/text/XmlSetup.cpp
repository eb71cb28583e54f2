#include "engine/text/XmlSetup.h"

#include <climits>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

namespace engine {
namespace {

bool StartsWith(std::string_view text, std::size_t at, std::string_view prefix) {
  return text.substr(at, prefix.size()) == prefix;
}

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Position after `terminator` at or after `from`, npos when it never comes.
std::size_t After(std::string_view text, std::size_t from, std::string_view terminator) {
  const std::size_t at = text.find(terminator, from);
  return at == std::string_view::npos ? at : at + terminator.size();
}

}  // namespace

int XmlSetup::ParserOptions() { return XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING; }

bool XmlSetup::Admit(std::string_view text, std::string& error) {
  if (text.size() > kMaxBytes || text.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "the XML text is larger than " + std::to_string(kMaxBytes) + " bytes";
    return false;
  }
  // A document type declaration can only stand in the prolog: before the
  // root element, among white space, comments and processing instructions.
  std::size_t i = StartsWith(text, 0, "\xEF\xBB\xBF") ? 3 : 0;
  while (i < text.size()) {
    if (IsXmlSpace(text[i])) {
      ++i;
    } else if (StartsWith(text, i, "<?")) {
      i = After(text, i + 2, "?>");
    } else if (StartsWith(text, i, "<!--")) {
      i = After(text, i + 4, "-->");
    } else if (StartsWith(text, i, "<!")) {
      // <!DOCTYPE, or something no well-formed prolog holds: refused alike.
      error = "the XML text declares a document type";
      return false;
    } else {
      break;  // the root element, or text libxml2 will refuse
    }
  }
  return true;
}

std::string XmlSetup::LastError() {
  const xmlError* last = xmlGetLastError();
  if (last == nullptr || last->message == nullptr) return "XML error";
  std::string message = last->message;
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return "line " + std::to_string(last->line) + ": " + message;
}

XmlSetup::Document XmlSetup::ReadDocument(std::string_view text, const char* url, std::string& error) {
  if (!Admit(text, error)) return nullptr;
  xmlResetLastError();
  Document doc(xmlReadMemory(text.data(), static_cast<int>(text.size()), url, nullptr, ParserOptions()));
  if (!doc) error = LastError();
  return doc;
}

XmlSetup::Reader XmlSetup::OpenReader(std::string_view bytes, const char* url, std::string& error) {
  if (!Admit(bytes, error)) return nullptr;
  xmlResetLastError();
  Reader reader(xmlReaderForMemory(bytes.data(), static_cast<int>(bytes.size()), url, nullptr, ParserOptions()));
  if (!reader) error = LastError();
  return reader;
}

}  // namespace engine

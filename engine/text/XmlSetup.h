#pragma once
// The one libxml2 setup for XML that comes from bundles or files (maps, font
// descriptors): such a text is data, never a pointer to more data. So:
//   - a size cap (kMaxBytes);
//   - no document type declaration at all: a text whose prolog holds one is
//     refused before libxml2 sees it, so no entity can be declared (an
//     undeclared one is a well-formedness error) and nothing can be expanded;
//   - no network access, no external DTD or entity loading, no entity
//     substitution, no XInclude, libxml2's own nesting and size limits kept
//     (XML_PARSE_HUGE is never set);
//   - libxml2 prints nothing; the first error comes back as text.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <libxml/tree.h>
#include <libxml/xmlreader.h>

namespace engine {

class XmlSetup {
 public:
  static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;

  struct DocumentDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
  };
  struct ReaderDeleter {
    void operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }
  };
  using Document = std::unique_ptr<xmlDoc, DocumentDeleter>;
  using Reader = std::unique_ptr<xmlTextReader, ReaderDeleter>;

  // The libxml2 parser options both readers use.
  static int ParserOptions();

  // Empty and error set when the text is refused (size, a DOCTYPE) or does
  // not parse. `url` only names the text in error messages.
  static Document ReadDocument(std::string_view text, const char* url, std::string& error);
  // A forward-only reader over the bytes, which must outlive it; empty and
  // error set when the text is refused. Parse errors show while reading: a
  // read that returns -1 has failed, and LastError() tells why.
  static Reader OpenReader(std::string_view bytes, const char* url, std::string& error);

  // The text of libxml2's last error on this thread ("XML error" when none).
  static std::string LastError();

  // False and error set when the text is over the cap or declares a
  // document type.
  static bool Admit(std::string_view text, std::string& error);
};

}  // namespace engine

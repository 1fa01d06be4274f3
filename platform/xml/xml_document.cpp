/*
 * Reads, searches and writes XML through pugixml. The lookups compare names with NamesEqual and
 * walk the direct children or attributes in document order. Parsing shares one set of options, so
 * a document comes out alike from text, bytes or a file. Saving renders the whole document in
 * memory first and only then hands the bytes to WriteFileAtomically.
 */
#include "platform/xml/xml_document.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "platform/files/atomic_write.h"
#include "platform/text/text_case.h"

namespace vantrel::platform::xml {
namespace {

// pugixml's default options drop the XML declaration. Without the extra flag HasDeclaration would
// be false for parsed documents, and ToFileBytes would put a fresh declaration in place of the
// file's own.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration;

// Collects the output of pugixml's writer.
class StringWriter : public pugi::xml_writer {
 public:
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
  std::string text;
};

bool HasDeclaration(const pugi::xml_document& document) {
  return document.first_child().type() == pugi::node_declaration;
}

} // namespace

bool NamesEqual(std::string_view left, std::string_view right) { return platform::EqualsNoCase(left, right); }

pugi::xml_node FindChild(pugi::xml_node parent, std::string_view name) {
  for (pugi::xml_node child : parent.children()) {
    // Processing instructions and declarations have names too, so the type is tested as well.
    if (child.type() == pugi::node_element && NamesEqual(child.name(), name)) return child;
  }
  return {};
}

pugi::xml_attribute FindAttribute(pugi::xml_node node, std::string_view name) {
  for (pugi::xml_attribute attribute : node.attributes()) {
    if (NamesEqual(attribute.name(), name)) return attribute;
  }
  return {};
}

int CountChildren(pugi::xml_node parent, std::string_view name) {
  int count = 0;
  for (pugi::xml_node child : parent.children()) {
    if (child.type() == pugi::node_element && NamesEqual(child.name(), name)) ++count;
  }
  return count;
}

pugi::xml_node NthChild(pugi::xml_node parent, std::string_view name, int index) {
  for (pugi::xml_node child : parent.children()) {
    // The index counts down only on a match, since && stops earlier otherwise: for index 1 in a,
    // b, a the first a lowers it to 0 and the second is returned. A negative index finds nothing.
    if (child.type() == pugi::node_element && NamesEqual(child.name(), name) && index-- == 0) return child;
  }
  return {};
}

// The new element goes last among the children, not where the old one stood; handles to the
// removed elements are dead afterwards.
pugi::xml_node ReplaceChild(pugi::xml_node parent, const char* name) {
  while (pugi::xml_node old = FindChild(parent, name)) parent.remove_child(old);
  return parent.append_child(name);
}

bool ParseText(pugi::xml_document& document, std::string_view text) {
  return static_cast<bool>(
      document.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8));
}

bool LoadFile(pugi::xml_document& document, const std::filesystem::path& file) {
  return static_cast<bool>(document.load_file(file.c_str(), kParseOptions, pugi::encoding_auto));
}

bool ParseFileBytes(pugi::xml_document& document, std::string_view bytes) {
  return static_cast<bool>(
      document.load_buffer(bytes.data(), bytes.size(), kParseOptions, pugi::encoding_auto));
}

std::string ToText(const pugi::xml_document& document) {
  StringWriter writer;
  // The flag only stops pugixml from adding a default declaration; a declaration node in the
  // document is still written.
  document.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return writer.text;
}

std::string ToFileBytes(const pugi::xml_document& document, FileEncoding encoding) {
  const bool utf16 = encoding == FileEncoding::Utf16Le;
  unsigned flags = pugi::format_raw | pugi::format_write_bom | pugi::format_no_declaration;
  StringWriter writer;
  if (!HasDeclaration(document)) {
    // Built in a document of its own, as the caller's is const.
    pugi::xml_document declaration;
    pugi::xml_node node = declaration.append_child(pugi::node_declaration);
    node.append_attribute("version") = "1.0";
    node.append_attribute("encoding") = utf16 ? "utf-16" : "utf-8";
    declaration.save(writer, "", flags, utf16 ? pugi::encoding_utf16_le : pugi::encoding_utf8);
    // The byte-order mark went out with the declaration; a second one would land in the middle of
    // the output.
    flags &= ~static_cast<unsigned>(pugi::format_write_bom);
  }
  document.save(writer, "", flags, utf16 ? pugi::encoding_utf16_le : pugi::encoding_utf8);
  return writer.text;
}

bool SaveFile(const pugi::xml_document& document, const std::filesystem::path& file, FileEncoding encoding) {
  std::error_code error;
  return SaveFile(document, file, encoding, error);
}

bool SaveFile(const pugi::xml_document& document, const std::filesystem::path& file, FileEncoding encoding,
              std::error_code& error) {
  return WriteFileAtomically(file, ToFileBytes(document, encoding), error);
}

} // namespace vantrel::platform::xml

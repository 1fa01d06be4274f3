// The XML DOM layer: pugixml documents with the lookups and encodings our file formats need.
// Element and attribute names of our formats are matched without regard to (ASCII) case,
// the first match winning. Text is UTF-8 in memory; files are written as UTF-8 or, where a
// format says so, as UTF-16LE, and read in whichever of the two they use.
#pragma once

#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <system_error>

namespace vantrel::platform::xml {

enum class FileEncoding { Utf8, Utf16Le };

// ASCII case-insensitive name comparison.
bool NamesEqual(std::string_view left, std::string_view right);

// The first child element (or attribute) whose name matches; an empty handle when none.
pugi::xml_node FindChild(pugi::xml_node parent, std::string_view name);
pugi::xml_attribute FindAttribute(pugi::xml_node node, std::string_view name);
// The number of child elements whose name matches, and the index-th of them.
int CountChildren(pugi::xml_node parent, std::string_view name);
pugi::xml_node NthChild(pugi::xml_node parent, std::string_view name, int index);

// Removes every child element whose name matches, then appends a new one of that name.
pugi::xml_node ReplaceChild(pugi::xml_node parent, const char* name);

// Parses UTF-8 text; white space between elements is dropped. False on a syntax error.
bool ParseText(pugi::xml_document& document, std::string_view text);
// Parses a file in UTF-8 or UTF-16 (byte-order mark or declaration decides). False when it
// cannot be read or parsed.
bool LoadFile(pugi::xml_document& document, const std::filesystem::path& file);
// Parses the bytes of a file the same way.
bool ParseFileBytes(pugi::xml_document& document, std::string_view bytes);

// The document as unindented UTF-8 text, without byte-order mark; the declaration is
// written when the document holds one.
std::string ToText(const pugi::xml_document& document);

// The bytes of the document as a file: unindented, with a byte-order mark and an XML
// declaration naming the encoding when the document has none.
std::string ToFileBytes(const pugi::xml_document& document, FileEncoding encoding);
// Writes ToFileBytes through a temp file and a rename: the target holds either its old
// content or the whole new document. False when the file cannot be written.
bool SaveFile(const pugi::xml_document& document, const std::filesystem::path& file, FileEncoding encoding);
// The same; `error` receives the system error that stopped the write (cleared on success).
bool SaveFile(const pugi::xml_document& document, const std::filesystem::path& file, FileEncoding encoding,
              std::error_code& error);

} // namespace vantrel::platform::xml

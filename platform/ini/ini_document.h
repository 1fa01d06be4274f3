// The text of an INI file held as its lines, with private-profile lookup and update rules:
// sections and keys compare without regard to case, the first matching section and key
// win, a key is changed in place on its own line, a new key goes after the last entry of
// its section and a new section is appended at the end. Lines that are neither a section
// header nor a key (comments, blank lines, junk) are kept as they are.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::platform {

class IniDocument {
 public:
  IniDocument() = default;
  // Splits the text at CR LF, LF or CR. The lines keep their bytes as they are (UTF-8, or
  // bytes that are not), so that lines nobody changes are written back unchanged.
  static IniDocument FromText(std::string_view text);

  // The key's value with blanks around it removed and one pair of matching quotes ("" or
  // '') around the whole value taken off; nullopt when the section or the key is missing.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  // Writes "key=value" in place of the key's line, or adds it as described above. Line
  // breaks in the value are written as blanks. False, and nothing changed, for names that
  // would not read back as themselves or would change other entries: a section name with a
  // line break or "]", a key with a line break or "=", or one that starts with "[" or ";"
  // (blanks around names do not count).
  bool Set(std::string_view section, std::string_view key, std::string_view value);

  // The naming rules of Set on their own.
  static bool IsWritableName(std::string_view section, std::string_view key);

  // Removes the key's line; nothing when the key is missing.
  void Remove(std::string_view section, std::string_view key);

  // The lines joined with CR LF, each line ended by one.
  std::string ToText() const;
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  struct SectionRange {
    size_t header;  // index of the header line
    size_t end;     // one past the section's last line
    size_t lastKey; // index of the section's last key line, or header when it has none
  };
  std::optional<SectionRange> FindSection(std::string_view section) const;
  std::optional<size_t> FindKey(const SectionRange& range, std::string_view key) const;

  // What a line is, with its name in upper case, kept beside each line so that lookups
  // compare plain strings.
  enum class LineKind { Other, Section, Key };
  struct LineInfo {
    LineKind kind = LineKind::Other;
    std::string upperName;
  };
  static LineInfo Classify(std::string_view line);
  void InsertLine(size_t index, std::string line);

  std::vector<std::string> lines_;
  std::vector<LineInfo> info_;
};

} // namespace vantrel::platform

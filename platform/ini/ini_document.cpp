/*
 * Keeps an INI text as a list of lines, so that an edit touches one entry and the comments, blank
 * lines and order around it survive. FromText splits the text and InsertLine classifies each line,
 * which keeps info_ parallel to lines_: the same index means the same line in both. Get, Set and
 * Remove find the section and then the key by the upper-cased names in info_, and the first match
 * wins when a name is repeated. ToText joins the lines again.
 */
#include "platform/ini/ini_document.h"

#include "platform/text/text_case.h"

namespace vantrel::platform {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// The name of a section header line ("[name]" with blanks allowed around it).
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[') {
    return std::nullopt;
  }
  // Whatever follows the first "]" is ignored: "[ Main ] x" names the section "Main".
  size_t close = line.find(']');
  if (close == std::string_view::npos) {
    return std::nullopt;
  }
  return Trim(line.substr(1, close - 1));
}

bool IsComment(std::string_view line) {
  line = Trim(line);
  return !line.empty() && line.front() == ';';
}

// The key of a "key=value" line; nullopt for other lines.
std::optional<std::string_view> KeyName(std::string_view line) {
  if (IsComment(line)) {
    return std::nullopt;
  }
  // The first "=" splits the line, so "a=b=c" is the key "a" with the value "b=c".
  size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    return std::nullopt;
  }
  return Trim(line.substr(0, equals));
}

std::string ValueOf(std::string_view line) {
  std::string_view value = Trim(line.substr(line.find('=') + 1));
  // The length check keeps a lone quote from counting as both the opening and the closing one.
  // Only one matching pair is taken off.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

} // namespace

IniDocument::LineInfo IniDocument::Classify(std::string_view line) {
  // Headers are tested first, so "[a=b]" is a section and not a key named "[a".
  if (auto name = SectionName(line)) {
    return {LineKind::Section, ToUpperText(*name)};
  }
  if (auto name = KeyName(line)) {
    return {LineKind::Key, ToUpperText(*name)};
  }
  return {};
}

void IniDocument::InsertLine(size_t index, std::string line) {
  // Classified before the move below, which takes the text out of the string.
  info_.insert(info_.begin() + static_cast<std::ptrdiff_t>(index), Classify(line));
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), std::move(line));
}

IniDocument IniDocument::FromText(std::string_view text) {
  IniDocument document;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      document.InsertLine(document.lines_.size(), std::string(text.substr(start)));
      break;
    }
    document.InsertLine(document.lines_.size(), std::string(text.substr(start, end - start)));
    // CR LF counts as one break: in "a\r\nb" end is 1 and the next line starts at 3. A break at
    // the very end of the text adds no empty line.
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  return document;
}

std::optional<IniDocument::SectionRange> IniDocument::FindSection(std::string_view section) const {
  const std::string wanted = ToUpperText(Trim(section));
  for (size_t i = 0; i < info_.size(); ++i) {
    if (info_[i].kind != LineKind::Section || info_[i].upperName != wanted) {
      continue;
    }
    // lastKey starts at the header, so a section without keys gets its first one directly below
    // the header.
    SectionRange range{i, info_.size(), i};
    for (size_t j = i + 1; j < info_.size(); ++j) {
      if (info_[j].kind == LineKind::Section) {
        range.end = j;
        break;
      }
      if (info_[j].kind == LineKind::Key) {
        range.lastKey = j;
      }
    }
    return range;
  }
  return std::nullopt;
}

std::optional<size_t> IniDocument::FindKey(const SectionRange& range, std::string_view key) const {
  const std::string wanted = ToUpperText(Trim(key));
  for (size_t i = range.header + 1; i < range.end; ++i) {
    if (info_[i].kind == LineKind::Key && info_[i].upperName == wanted) {
      return i;
    }
  }
  return std::nullopt;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
  auto range = FindSection(section);
  if (!range) {
    return std::nullopt;
  }
  auto line = FindKey(*range, key);
  if (!line) {
    return std::nullopt;
  }
  return ValueOf(lines_[*line]);
}

bool IniDocument::IsWritableName(std::string_view section, std::string_view key) {
  // "]" ends a section name when it is read back; "=" ends a key; a line that starts with
  // "[" is a section header and one that starts with ";" a comment.
  if (section.find_first_of("\r\n]") != std::string_view::npos) return false;
  // Checked in trimmed form because Set writes it trimmed: " ;x" would end up as a comment line.
  const std::string_view name = Trim(key);
  if (name.find_first_of("\r\n=") != std::string_view::npos) return false;
  return name.empty() || (name.front() != '[' && name.front() != ';');
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  if (!IsWritableName(section, key)) {
    return false;
  }
  std::string entry = std::string(Trim(key)) + "=" + std::string(value);
  // A line break inside the value would start a new line of the file and could plant
  // other keys; it is written as a blank.
  for (char& c : entry) {
    if (c == '\r' || c == '\n') {
      c = ' ';
    }
  }
  auto range = FindSection(section);
  if (!range) {
    // The header goes in first, so that the entry appended after it belongs to the new section.
    InsertLine(lines_.size(), "[" + std::string(Trim(section)) + "]");
    InsertLine(lines_.size(), std::move(entry));
    return true;
  }
  if (auto line = FindKey(*range, key)) {
    // The info_ entry stays valid, since the new line has the same upper-cased key as the old one.
    lines_[*line] = std::move(entry);
    return true;
  }
  // Placed after the last key and not at the section's end: with the header at 0, keys at 1 and 2,
  // a blank line at 3 and the next header at 4, the entry goes in at 3 and the blank line still
  // separates the sections.
  InsertLine(range->lastKey + 1, std::move(entry));
  return true;
}

void IniDocument::Remove(std::string_view section, std::string_view key) {
  auto range = FindSection(section);
  if (!range) {
    return;
  }
  if (auto line = FindKey(*range, key)) {
    // Both vectors lose the same index, or every later line would be read with another line's kind
    // and name.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
    info_.erase(info_.begin() + static_cast<std::ptrdiff_t>(*line));
  }
}

std::string IniDocument::ToText() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    // Every line ends in CR LF, whatever break it was read with: "a\nb" comes back as
    // "a\r\nb\r\n".
    text += "\r\n";
  }
  return text;
}

} // namespace vantrel::platform

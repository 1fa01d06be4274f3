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
  size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    return std::nullopt;
  }
  return Trim(line.substr(0, equals));
}

std::string ValueOf(std::string_view line) {
  std::string_view value = Trim(line.substr(line.find('=') + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

} // namespace

IniDocument IniDocument::FromText(std::string_view text) {
  IniDocument document;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      document.lines_.emplace_back(text.substr(start));
      break;
    }
    document.lines_.emplace_back(text.substr(start, end - start));
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  return document;
}

std::optional<IniDocument::SectionRange> IniDocument::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    auto name = SectionName(lines_[i]);
    if (!name || !EqualsNoCase(*name, Trim(section))) {
      continue;
    }
    SectionRange range{i, lines_.size(), i};
    for (size_t j = i + 1; j < lines_.size(); ++j) {
      if (SectionName(lines_[j])) {
        range.end = j;
        break;
      }
      if (KeyName(lines_[j])) {
        range.lastKey = j;
      }
    }
    return range;
  }
  return std::nullopt;
}

std::optional<size_t> IniDocument::FindKey(const SectionRange& range, std::string_view key) const {
  for (size_t i = range.header + 1; i < range.end; ++i) {
    auto name = KeyName(lines_[i]);
    if (name && EqualsNoCase(*name, Trim(key))) {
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

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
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
    lines_.push_back("[" + std::string(Trim(section)) + "]");
    lines_.push_back(std::move(entry));
    return;
  }
  if (auto line = FindKey(*range, key)) {
    lines_[*line] = std::move(entry);
    return;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(range->lastKey + 1), std::move(entry));
}

std::string IniDocument::ToText() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += "\r\n";
  }
  return text;
}

} // namespace vantrel::platform

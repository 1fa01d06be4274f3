#include "app/ui/override/override_clipboard_text.h"

namespace vantrel::ui {

namespace {

bool NeedsQuotes(const std::string& cell) { return cell.find_first_of("\t\r\n\"") != std::string::npos; }

void AppendCell(std::string& out, const std::string& cell) {
  if (!NeedsQuotes(cell)) {
    out += cell;
    return;
  }
  out += '"';
  for (const char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// Reads a quoted cell from text[pos] (the opening quote); pos ends after the closing quote.
// Without a closing quote the cell is the text as written and pos its end.
std::string ReadQuotedCell(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  std::string cell;
  for (std::size_t i = pos + 1; i < text.size(); ++i) {
    if (text[i] != '"') {
      cell += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '"') {
      cell += '"';
      ++i;
      continue;
    }
    // A closing quote counts only when the cell ends there.
    const bool ends =
        i + 1 == text.size() || text[i + 1] == '\t' || text[i + 1] == '\r' || text[i + 1] == '\n';
    if (ends) {
      pos = i + 1;
      return cell;
    }
    cell += '"';
  }
  // Never closed: the cell is the plain text up to the end of its line.
  std::size_t end = text.find_first_of("\t\r\n", start);
  if (end == std::string_view::npos) end = text.size();
  pos = end;
  return std::string(text.substr(start, end - start));
}

} // namespace

std::string MakeClipboardText(const ClipboardCells& rows) {
  std::string out;
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) out += '\t';
      AppendCell(out, row[c]);
    }
    out += "\r\n";
  }
  return out;
}

ClipboardCells ParseClipboardText(std::string_view text, std::size_t maxRows) {
  ClipboardCells rows;
  std::size_t pos = 0;
  while (pos < text.size() && rows.size() < maxRows) {
    std::vector<std::string>& row = rows.emplace_back();
    for (;;) {
      if (pos < text.size() && text[pos] == '"') {
        row.push_back(ReadQuotedCell(text, pos));
      } else {
        std::size_t end = text.find_first_of("\t\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        row.emplace_back(text.substr(pos, end - pos));
        pos = end;
      }
      if (pos < text.size() && text[pos] == '\t') {
        ++pos;
        continue;
      }
      break;
    }
    // The row's line break: CR LF, LF or CR.
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
  }
  return rows;
}

} // namespace vantrel::ui

#include "app/data/odbc/sql_formatter.h"

#include <array>
#include <string_view>

#include "app/core/utilities/script_line_helpers.h"
#include "platform/text/text_case.h"

namespace vantrel::data {

namespace {

// In ascending order, the order they are processed in. AS is only upper-cased.
constexpr std::array<std::string_view, 14> kCaseKeywords = {
    "AND",        "AS",    "ASC",      "DESC",   "FROM",  "GROUP BY", "HAVING",
    "INNER JOIN", "LOWER", "ORDER BY", "SELECT", "UNION", "UPPER",    "WHERE"};
constexpr std::size_t kLineLimit = 50;

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

std::string Padded(std::string_view keyword) { return " " + std::string(keyword) + " "; }

void UpperCaseKeywords(std::string& text) {
  for (std::string_view keyword : kCaseKeywords) {
    const std::string padded = Padded(keyword);
    for (std::size_t at = platform::FindNoCase(text, padded); at != std::string::npos;
         at = platform::FindNoCase(text, padded, at + padded.size())) {
      text.replace(at, padded.size(), padded);
    }
  }
}

void BreakBeforeKeywords(std::string& text) {
  for (std::string_view keyword : kCaseKeywords) {
    if (keyword == "AS") continue;
    const std::string padded = Padded(keyword);
    // Starting past the first keyword's length keeps a leading SELECT on the first line.
    for (std::size_t at = platform::FindNoCase(text, padded, padded.size() + 2); at != std::string::npos;
         at = platform::FindNoCase(text, padded, at + padded.size() + 2)) {
      text.insert(at, "\r\n");
    }
  }
}

void WrapLongLines(std::string& text) {
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      lineStart = i;
    } else if ((text[i] == ',' || text[i] == ' ') && i - lineStart > kLineLimit) {
      text.insert(i + 1, "\r\n");
      lineStart = i + 2;
      i += 2;
    }
  }
}

} // namespace

std::string& FormatSqlText(std::string& statement) {
  std::string text = " " + statement + " ";
  ReplaceAll(text, "\r\n", " ");
  ReplaceAll(text, "  ", " ");
  UpperCaseKeywords(text);
  BreakBeforeKeywords(text);
  WrapLongLines(text);
  statement = std::string(app::TrimWhiteSpace(text));
  return statement;
}

} // namespace vantrel::data

#include "app/data/odbc/sql_formatter.h"

#include <array>
#include <string_view>
#include <vector>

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

// Stands in for each character of a quoted literal while the layout runs: it is no blank,
// comma or line end, so no keyword is found, nothing is evened out and no line is broken
// inside the literal, and a literal keeps its length for the line-length rule.
constexpr char kLiteralMark = '\x01';

// Takes the quoted literals ('...' or "...", a doubled quote inside one belongs to it; an
// unclosed one runs to the end) out of the text, leaving marks of their length behind.
std::vector<std::string> TakeLiterals(std::string& text) {
  std::vector<std::string> literals;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char quote = text[i];
    if (quote != '\'' && quote != '"') continue;
    std::size_t end = i + 1;
    while (end < text.size()) {
      if (text[end] != quote) {
        ++end;
      } else if (end + 1 < text.size() && text[end + 1] == quote) {
        end += 2;
      } else {
        ++end;
        break;
      }
    }
    literals.push_back(text.substr(i, end - i));
    text.replace(i, end - i, end - i, kLiteralMark);
    i = end - 1;
  }
  return literals;
}

// Puts the literals back over their marks, in order: the layout neither moves marks apart
// nor drops any, so each literal's marks are the next run of its length.
void PutLiteralsBack(std::string& text, const std::vector<std::string>& literals) {
  std::size_t at = 0;
  for (const std::string& literal : literals) {
    at = text.find(kLiteralMark, at);
    text.replace(at, literal.size(), literal);
    at += literal.size();
  }
}

} // namespace

std::string& FormatSqlText(std::string& statement) {
  // The marks could not be told from the statement's own characters.
  if (statement.find(kLiteralMark) != std::string::npos) return statement;
  std::string text = statement;
  const std::vector<std::string> literals = TakeLiterals(text);
  text = " " + text + " ";
  ReplaceAll(text, "\r\n", " ");
  ReplaceAll(text, "  ", " ");
  UpperCaseKeywords(text);
  BreakBeforeKeywords(text);
  WrapLongLines(text);
  // Trimmed before the literals return, so an unclosed one keeps its trailing blanks.
  statement = std::string(app::TrimWhiteSpace(text));
  PutLiteralsBack(statement, literals);
  return statement;
}

} // namespace vantrel::data

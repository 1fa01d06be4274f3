// The sort key of an item comment: comments sort by creation time first, and two comments
// that differ only in the author's letter case, surrounding blanks or the text's line-break
// form are the same comment (the collaboration import relies on it).

#include <cstdio>
#include <string>
#include <string_view>

#include "app/core/items/item_records.h"
#include "platform/text/text_case.h"

namespace vantrel {

namespace {

constexpr std::string_view kCommentWhiteSpace = " \t\r\n";

std::string_view TrimComment(std::string_view text) {
  const auto first = text.find_first_not_of(kCommentWhiteSpace);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kCommentWhiteSpace);
  return text.substr(first, last - first + 1);
}

// CR-LF pairs go first, then any carriage return left; a single line feed stays.
std::string WithoutCarriageReturns(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      continue;
    }
    if (text[i] != '\r') out += text[i];
  }
  return out;
}

std::string FormatCreated(const platform::OleDate& created) {
  const auto fields = created.Fields();
  if (!fields) return {};
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", fields->year, fields->month,
                fields->day, fields->hour, fields->minute, fields->second);
  return buffer;
}

} // namespace

std::string ItemComment::GetSortKey() const {
  std::string key = "v1|";
  key += FormatCreated(created);
  key += '|';
  key += std::to_string(nOrigin);
  key += '|';
  key += platform::ToLowerText(TrimComment(strUser));
  key += '|';
  key += WithoutCarriageReturns(TrimComment(strText));
  return key;
}

} // namespace vantrel

#include "app/commands/reports/report_sheet_names.h"

#include <string>

#include "platform/text/text_case.h"

namespace vantrel {

namespace {

constexpr std::string_view kRefused = "*/:[]\\?";

// The byte length of the UTF-8 sequence that starts with the byte.
std::size_t SequenceLength(unsigned char lead) {
  return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

} // namespace

std::string CutToUtf16Units(std::string_view text, int units) {
  std::size_t end = 0;
  int used = 0;
  while (end < text.size()) {
    const std::size_t length =
        std::min(SequenceLength(static_cast<unsigned char>(text[end])), text.size() - end);
    // Characters beyond the basic plane take two UTF-16 units.
    const int needed = length == 4 ? 2 : 1;
    if (used + needed > units) break;
    used += needed;
    end += length;
  }
  return std::string(text.substr(0, end));
}

SheetName ReportSheetNames::Next(std::string_view itemName) {
  SheetName name;
  name.text.assign(itemName);
  for (char& c : name.text) {
    if (kRefused.find(c) != std::string_view::npos) {
      c = '_';
      ++name.replaced;
    }
  }
  if (name.text.empty()) name.text = "_";
  const std::string cut = CutToUtf16Units(name.text, kMaxSheetNameUnits);
  name.cut = cut.size() < name.text.size();
  name.text = cut;
  // A sheet name may neither start nor end with an apostrophe.
  for (char* end : {&name.text.front(), &name.text.back()}) {
    if (*end == '\'') {
      *end = '_';
      ++name.replaced;
    }
  }
  const std::string key = platform::ToUpperText(name.text);
  if (used_.insert(key).second) return name;
  // A repeat: the base cut to leave room for its number, counting on past names taken.
  int& repeats = repeats_[key];
  for (;;) {
    const std::string suffix = "(" + std::to_string(++repeats) + ")";
    std::string candidate =
        CutToUtf16Units(name.text, kMaxSheetNameUnits - static_cast<int>(suffix.size())) + suffix;
    if (used_.insert(platform::ToUpperText(candidate)).second) {
      name.text = std::move(candidate);
      return name;
    }
  }
}

} // namespace vantrel

// The Pareto basis of one item (its volume over the configured history and forecast windows)
// and the item search of the selection dialogs: a test on the number of history values
// ("N>=12"), on the Pareto class ("P=AB") or a wildcard pattern over chosen texts of the item.

#include <algorithm>
#include <cctype>
#include <charconv>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "app/core/utilities/number_functions.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// Answers two questions about items: how much volume one has over a history and a forecast window,
// and which candidates match a search text. The text is parsed once into a SearchQuery, whose form
// then decides the test made on each candidate: a history count, a Pareto class or a wildcard
// pattern. The special forms are tried first and a text that fits neither becomes a pattern.
// Pattern and item text are both upper-cased, which makes the search ignore case.
enum class SearchForm { kPattern, kHistoryCount, kPareto };

// Only the members of the chosen form carry meaning: `op` and `number` for a history count,
// `classes` for a Pareto test, `pattern` for the rest.
struct SearchQuery {
  SearchForm form = SearchForm::kPattern;
  std::string op;
  int number = 0;
  std::set<char> classes;
  std::string pattern;
};

bool IsCountOperator(const std::string& op) {
  static const std::set<std::string> kOperators{"<", "<=", "=", "<>", "!=", ">=", ">"};
  return kOperators.contains(op);
}

// "N" followed by an operator and a number. A text of that shape whose operator is not one of
// the comparisons ("NY2", "NORTH1") is an ordinary search text, so it is not taken here.
bool ParseHistoryCount(const std::string& u, SearchQuery& query) {
  if (u.empty() || u[0] != 'N') return false;
  std::string op;
  std::string digits;
  for (std::size_t k = 1; k < u.size(); ++k) {
    const char c = u[k];
    // Characters before the first digit form the operator; later ones that are not digits are
    // ignored, so "N>=1,200" reads as ">=" and 1200.
    if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
      digits += c;
    } else if (digits.empty()) {
      op += c;
    }
  }
  if (op.empty() || digits.empty() || !IsCountOperator(op)) return false;
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // A number too large for an int is refused here, and the text goes on to the other forms.
  if (error != std::errc() || end != digits.data() + digits.size()) return false;
  query.form = SearchForm::kHistoryCount;
  query.op = op == "!=" ? "<>" : op;
  query.number = number;
  return true;
}

bool ParsePareto(const std::string& u, SearchQuery& query) {
  std::size_t at = u.find("P=");
  std::size_t skip = 2;
  if (at == std::string::npos) {
    at = u.find("PARETO=");
    skip = 7;
  }
  if (at == std::string::npos) return false;
  // At most four characters after the "=" are looked at, one for each class A to D. Others among
  // them are skipped, so "P=A,B" gives A and B.
  const std::string after = u.substr(at + skip, 4);
  for (const char c : after) {
    if (c >= 'A' && c <= 'D') query.classes.insert(c);
  }
  if (query.classes.empty()) return false;
  query.form = SearchForm::kPareto;
  return true;
}

SearchQuery ParseSearchText(const std::string& text) {
  SearchQuery query;
  std::string u;
  for (const char c : text) {
    // Blanks are dropped only for recognising the special forms, so "N >= 12" works; a pattern is
    // built from the text as typed.
    if (c != ' ') u += c;
  }
  u = platform::ToUpperText(u);
  if (ParseHistoryCount(u, query) || ParsePareto(u, query)) return query;
  if (!text.empty()) {
    const bool leading = text.front() == '*';
    const bool trailing = text.back() == '*';
    // A star is added at each end that has none, so "tea" becomes "*TEA*" and finds the word
    // anywhere, while "tea*" becomes "*TEA*" too. An empty text leaves the pattern empty, which
    // matches every valid candidate.
    query.pattern = (leading ? "" : "*") + text + (trailing ? "" : "*");
  }
  query.pattern = platform::ToUpperText(query.pattern);
  return query;
}

bool CompareCount(int count, const std::string& op, int number) {
  if (op == "<") return count < number;
  if (op == "<=") return count <= number;
  if (op == "=") return count == number;
  if (op == "<>") return count != number;
  if (op == ">=") return count >= number;
  // Only ">" is left here, since ParseHistoryCount admits no other operators and has turned "!="
  // into "<>".
  return count > number;
}

} // namespace

// Missing values add nothing to the sum, and an invalid index gives 0. The history part is added
// even for an inactive item; the forecast part is not.
double CItemHierarchy::GetWindowVolume(int index, const VolumeBasis& basis, int unitsIndex) const {
  if (!IsValidIndex(index)) return 0.0;
  const CItem& item = At(index);
  double volume = 0.0;
  const auto add = [&volume](double value) {
    if (value != kMissingValue) volume += value;
  };
  if (basis.useHistory != 0 && basis.historyPeriods > 0 && item.HasCompleteCalendar()) {
    const int last = LastHistoricPeriod();
    const int length = item.series[kSeriesHistory]->m_nCount;
    // The window ends at the last historic period: with that at 100 and 12 periods, it covers 89
    // to 100. Periods outside the item's own series are skipped.
    for (int p = last - basis.historyPeriods + 1; p <= last; ++p) {
      const int offset = p - item.GetOrigin();
      if (offset >= 0 && offset < length) add(GetAggregateValue(index, kSeriesHistory, p, unitsIndex));
    }
  }
  if (item.bInactive || basis.useForecast == 0 || basis.firstOffset <= 0 || basis.lastOffset <= 0 ||
      !item.HasCompleteCalendar())
    return volume;
  const int b = item.GetFirstForecastPeriod();
  // Offsets count from 1 at the first forecast period: with that at 101, offsets 4 to 12 cover
  // periods 104 to 112.
  int end = b + basis.lastOffset - 1;
  const int stop = GetDiscontinuePeriod(index, false);
  // For a discontinued or inactive item the window is cut at the stop period, which itself still
  // counts.
  if (IsInactiveOrDiscontinued(index) && stop > 0 && end >= stop) end = stop;
  const int length = item.series[kSeriesAdjusted]->m_nCount;
  const int currentUnits = itemContext_ != nullptr ? itemContext_->GetCurrentUnitsIndex() : 0;
  for (int p = b + basis.firstOffset - 1; p <= end; ++p) {
    const int offset = p - item.GetOrigin();
    if (offset < item.nFitOffset || offset >= length) continue;
    if (unitsIndex != 0) {
      add(GetAggregateValue(index, kSeriesAdjusted, p, unitsIndex));
      continue;
    }
    // Units index 0 takes the item's own adjusted value times its factor for the units currently
    // set; without a context those are index 0. A period lacking either number is left out.
    const double factor = item.GetUnitFactor(currentUnits, p);
    const double value = item.GetSeriesValue(kSeriesAdjusted, p, false);
    if (factor != kMissingValue && value != kMissingValue) volume += value * factor;
  }
  return volume;
}

// The chosen texts are joined in a fixed order, with no separator between one field and the next.
// The index must be valid, which FindItemsByText checks beforehand.
std::string CItemHierarchy::BuildSearchText(int index, const SearchFields& fields) const {
  const CItem& item = At(index);
  std::string text;
  if (fields[1]) {
    std::vector<std::string> names;
    GetPathNames(index, names);
    for (std::string& name : names) {
      if (name.empty()) name = "NULL";
    }
    text += JoinStrings(names, " > ");
  }
  if (fields[0]) text += item.line.szName;
  if (fields[2]) text += item.strDescription;
  if (fields[4]) {
    for (const AttributeValue& attribute : item.attributeValues) text += attribute.strValue;
  }
  if (fields[3]) {
    CParsedLine line = item.line; // the formatter rewrites its own copy
    text += line.FormatLine();
  }
  if (fields[5]) {
    for (const auto& entry : item.overrideRecords) text += entry.second.strComment;
    for (const ItemComment& comment : item.comments) text += comment.strText;
  }
  return platform::ToUpperText(text);
}

// Matches are appended in candidate order and `result` is not cleared first; invalid indexes are
// skipped.
void CItemHierarchy::FindItemsByText(const std::vector<int>& candidates, std::vector<int>& result,
                                     const SearchFields& fields, const std::string& text) const {
  const SearchQuery query = ParseSearchText(text);
  const int paretoLevel = itemContext_ != nullptr ? itemContext_->GetOptions().ParetoLevel : -1;
  for (const int i : candidates) {
    if (!IsValidIndex(i)) continue;
    const CItem& item = At(i);
    bool match = false;
    switch (query.form) {
      case SearchForm::kHistoryCount:
        match = CompareCount(item.series[kSeriesHistory]->m_nCount, query.op, query.number);
        break;
      case SearchForm::kPareto: {
        const std::string letter = item.GetClassLetter();
        // Depth counts from 0, so an item with three level keys is tested against a ParetoLevel of
        // 2. Items at other depths do not match, whatever their class letter.
        const int depth = static_cast<int>(item.levelKeys.size()) - 1;
        match = depth == paretoLevel && !letter.empty() && query.classes.contains(letter[0]);
        break;
      }
      case SearchForm::kPattern:
        match = query.pattern.empty() || MatchesWildcardPattern(query.pattern, BuildSearchText(i, fields));
        break;
    }
    if (match) result.push_back(i);
  }
}

} // namespace vantrel

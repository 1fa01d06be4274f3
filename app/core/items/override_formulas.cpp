/*
 * Computes the values of override rows whose formulas may refer to one another.
 * EvaluateOverrideFormulas sorts the rows so that a row comes after the rows it reads, evaluates
 * them one by one and binds the results in the engine it is given, where later formulas find them.
 * CFormulaEngineOvr declares the same names as 0 beforehand. The other functions spell, recognise
 * and rewrite references in formula text; binding and lookup work only while both use the same
 * spelling.
 */
#include "app/core/items/override_formulas.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <vector>

#include "app/core/formulas/formula_text.h"
#include "app/core/items/item.h"
#include "app/core/settings/inival.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {

namespace {

// Only the first "%d" is replaced, by plain text search: "Row %d" with 3 gives "Row 3". A pattern
// without it is returned as it is and the number is dropped.
std::string FormatNumbered(int stringId, int number) {
  const std::string pattern = platform::GetResourceString(stringId);
  std::string text;
  const std::size_t at = pattern.find("%d");
  if (at == std::string::npos) return pattern;
  return pattern.substr(0, at) + std::to_string(number) + pattern.substr(at + 2);
}

// Row numbers of the formulas by the names that refer to them ("OVRn" and the braced label).
std::map<std::string, int> OverrideNameTable(const _inivalex& options, const ItemFormulaContext& context,
                                             const std::map<int, std::string>& formulas) {
  std::map<std::string, int> names;
  for (const auto& [row, text] : formulas) {
    names.emplace("OVR" + std::to_string(row), row);
    // emplace keeps an entry that is already there, so rows with the same label, such as several
    // blank rows, share one reference, and it leads to the lowest of their numbers.
    names.emplace(GetOverrideRowReference(options, context, row), row);
  }
  return names;
}

struct OrderedFormula {
  int row = 0;
  int depth = 0;
  bool cycle = false;
};

// The longest chain of references below each row, and whether the row reaches a cycle of
// references (itself included). Each row is worked out once and remembered, so the time
// grows with the number of references however they are wired (a row referring to every row
// before it would otherwise be walked along every one of its exponentially many paths).
struct DepthWork {
  std::map<int, std::pair<int, bool>> known; // row -> (depth, reaches a cycle)
  std::set<int> path;                        // rows being worked out
};

// A row without references has depth 0, any other one more than its deepest reference: if 2 refers
// to 1, and 3 to 1 and 2, the depths are 0, 1 and 2. `cycle` is raised here but never cleared. For
// a row that reaches a cycle, the depth depends on where the walk began and serves only for
// sorting.
int DependencyDepth(const std::map<int, std::set<int>>& dependencies, int row, DepthWork& work, bool& cycle) {
  if (const auto known = work.known.find(row); known != work.known.end()) {
    cycle = cycle || known->second.second;
    return known->second.first;
  }
  if (work.path.contains(row)) { // a reference back up the chain
    cycle = true;
    return 0;
  }
  const auto found = dependencies.find(row);
  if (found == dependencies.end() || found->second.empty()) {
    work.known[row] = {0, false};
    return 0;
  }
  work.path.insert(row);
  int deepest = 0;
  // A separate flag, because the caller's may already be raised by an earlier reference of its
  // own, and that must not be remembered as a property of this row.
  bool reachesCycle = false;
  for (int dependency : found->second)
    deepest = std::max(deepest, DependencyDepth(dependencies, dependency, work, reachesCycle));
  work.path.erase(row);
  work.known[row] = {deepest + 1, reachesCycle};
  cycle = cycle || reachesCycle;
  return deepest + 1;
}

// The rows by ascending dependency depth (equal depths by row number), with cycle marks.
std::vector<OrderedFormula> OrderOverrideFormulas(const _inivalex& options, const ItemFormulaContext& context,
                                                  const std::map<int, std::string>& formulas) {
  const std::map<std::string, int> names = OverrideNameTable(options, context, formulas);
  std::map<int, std::set<int>> dependencies;
  for (const auto& [row, text] : formulas) {
    std::vector<std::string> tokens;
    CFormulaEngine::Tokenize(text, tokens, true);
    for (const std::string& token : tokens) {
      // The table's keys are upper case, hence the conversion. A formula that names its own row
      // becomes dependent on itself, which the depth walk reports as a cycle.
      const auto found = names.find(platform::ToUpperText(token));
      if (found != names.end()) dependencies[row].insert(found->second);
    }
  }
  std::vector<OrderedFormula> order;
  DepthWork work;
  for (const auto& [row, text] : formulas) {
    OrderedFormula entry{row, 0, false};
    entry.depth = DependencyDepth(dependencies, row, work, entry.cycle);
    order.push_back(entry);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const OrderedFormula& a, const OrderedFormula& b) { return a.depth < b.depth; });
  return order;
}

// Range aggregates of the text become variables; then the text is evaluated.
FormulaValue EvaluateWithAggregates(const CItem& item, int itemIndex, const std::string& formula,
                                    CFormulaEngine& engine, int period) {
  // ParseFormula works on this copy; the caller's formula text stays as it was.
  std::vector<std::string> texts{formula};
  RangeAggregateMap aggregates;
  item.ParseFormula(itemIndex, texts, period, aggregates);
  for (const auto& [name, aggregate] : aggregates) engine.SetVariable(name, FormulaValue(aggregate.value));
  return engine.EvaluateText(texts.front());
}

} // namespace

std::string MakeOffsetReference(std::string_view name, int offset) {
  std::string key(name);
  if (offset != 0) key += "[" + std::to_string(offset) + "]";
  return key;
}

// Passes "-3", "+12" and "7", but not "", "-" or "--3". The number of digits is not limited, so a
// text that passes need not fit an int.
bool IsSignedWholeNumber(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string GetOverrideRowLabel(const _inivalex& options, const ItemFormulaContext& context, int row) {
  // A registered row type goes before both modes, so its name is used even with OverrideMode83.
  if (const auto type = context.FindOverrideRowType(row)) return type->second ? std::string() : type->first;
  if (options.OverrideMode83 != 0) return platform::GetResourceString(platform::kIdsRowSingleOverride);
  return FormatNumbered(
      options.OverrideMode != 0 ? platform::kIdsRowAdjustmentNumbered : platform::kIdsRowOverrideNumbered,
      row);
}

std::string GetOverrideRowReference(const _inivalex& options, const ItemFormulaContext& context, int row) {
  return MakeFormulaReference(GetOverrideRowLabel(options, context, row), true);
}

CFormulaEngineOvr::CFormulaEngineOvr(const _inivalex& options, const ItemFormulaContext& context, int count) {
  for (int row = 1; row <= count; ++row) {
    // The two names are separate variables, so whoever changes a row's value has to set both.
    SetVariable("OVR" + std::to_string(row), FormulaValue::Plain(0.0));
    SetVariable(GetOverrideRowReference(options, context, row), FormulaValue::Plain(0.0));
  }
}

int ParseNumberedName(std::string_view prefix, std::string_view text) {
  if (!platform::StartsWithNoCase(text, prefix)) return static_cast<int>(kMissingValue);
  std::string_view digits = text.substr(prefix.size());
  digits = digits.substr(0, digits.find('['));
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // from_chars accepts a minus sign and stops without an error at the first other character, so
  // the sign and the end position are checked as well. "HIST3[-2]" with prefix "HIST" gives 3;
  // "HIST-3" and "HIST3X" are refused. The empty test must stay ahead of front().
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
      digits.front() == '-' || digits.front() == '+')
    return static_cast<int>(kMissingValue);
  return number;
}

void ResolveDatedReferences(const ItemFormulaContext& context, ReplacementMap& replacements, int period,
                            int periodsPerYear, std::set<std::string>& references, std::set<int>* offsets) {
  std::set<std::string> added;
  for (const std::string& reference : references) {
    const std::size_t open = reference.find('[');
    if (open == std::string::npos || reference.back() != ']') continue;
    const std::string_view inside = std::string_view(reference).substr(open + 1, reference.size() - open - 2);
    // A bare number is already an offset, so [2024] is never tried as a year.
    if (IsSignedWholeNumber(inside)) continue;
    const std::optional<int> target = context.ParsePeriodLabel(inside, periodsPerYear);
    // A label that cannot be read, or that lies before period 1, leaves its reference without a
    // replacement.
    if (!target || *target < 1) continue;
    // With period 40 and a label that reads as period 37, the lag is -3 and {SALES}[2024-03]
    // becomes {SALES}[-3].
    const int lag = *target - period;
    // The period itself is the plain name: binders store offset 0 under it.
    const std::string relative = MakeOffsetReference(std::string_view(reference).substr(0, open), lag);
    replacements[reference] = relative;
    added.insert(relative);
    if (offsets != nullptr) offsets->insert(lag);
  }
  // Joined only after the loop, so that it visits just the references it was given; the dated
  // originals stay in the set.
  references.insert(added.begin(), added.end());
}

// The pairs are applied in key order, each to the text the earlier ones left, so a later key can
// also match text that was just inserted.
int ApplyReplacements(const ReplacementMap& replacements, std::string& text) {
  int count = 0;
  for (const auto& [from, to] : replacements) {
    // An empty key would be found at every position and the search would never end.
    if (from.empty()) continue;
    // The search resumes behind the inserted value, so a value that contains its own key is not
    // replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
      ++count;
    }
  }
  return count;
}

bool EvaluateOverrideFormulas(const CItem& item, int itemIndex, const std::map<int, std::string>& formulas,
                              CFormulaEngine& engine, int period) {
  const _inivalex& options = *item.pOptions;
  const ItemFormulaContext& context = item.FormulaContext();
  if (options.OverrideMode83 != 0) {
    // One override row: its formula (whatever number it is kept under) gives the row's value.
    if (formulas.empty() || formulas.begin()->second.empty()) return true;
    const FormulaValue result =
        EvaluateWithAggregates(item, itemIndex, formulas.begin()->second, engine, period);
    // Only the label of row 1 is bound in this mode; no "OVR" name is set.
    engine.SetVariable(GetOverrideRowReference(options, context, 1), result);
    return true;
  }
  for (const OrderedFormula& entry : OrderOverrideFormulas(options, context, formulas)) {
    const std::string& text = formulas.at(entry.row);
    // A row with an empty formula keeps whatever value the engine already holds for it.
    if (text.empty()) continue;
    const FormulaValue result =
        entry.cycle ? FormulaValue::Error() : EvaluateWithAggregates(item, itemIndex, text, engine, period);
    engine.SetVariable("OVR" + std::to_string(entry.row), result);
    engine.SetVariable(GetOverrideRowReference(options, context, entry.row), result);
  }
  return true;
}

} // namespace vantrel

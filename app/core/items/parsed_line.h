#pragma once

// CParsedLine: one line of the project script parsed into its parts.
//
// A line is an optionally indented name followed by modifiers, each introduced by a
// backslash:
//     "  WIDGETS \EXSM=LA \LOWER=5 \UPPER=95 \START(2021;4)"
// Kinds by the name part (the text before the first backslash, trimmed): empty 0 (blank
// line, its modifiers are still parsed), "_END" 4, "_GROUP=name" 3, anything else 1 (item);
// "_GROUP" without "=" stays 5 and fails with 2397.
//
// A parse fills `options`, creates the model object the modifiers choose (null means expert
// selection) and returns 0 or a message id:
//   2397 "_GROUP" without a name            2398 an unrecognised modifier (the parse stops)
//   2401 a reserved character in a group name  2405 more than one model on the line
//   2408 a dated modifier that cannot be read 2410 group directives on a line that is no group
//   2415 a second "EVENT=" (the parse stops) 2419 a model that does not go with "INDEXES"
//   2420 "SS" with 12 or fewer periods per year
//   32882 a time fence beyond the horizon    32884 a lead time outside the horizon
// Apart from 2398 and 2415 the parse goes on after an error and reports the last one; 2405
// wins over all of them. Nothing is shown to the user: the caller reports the id (lines are
// parsed on worker threads too), as FormatLineMessage words it.
//
// Ownership: the line owns its model. Threads: a line is used by one thread at a time; the
// parse keeps no shared state (model ids come from an atomic counter).

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/core/items/model.h"
#include "app/core/items/options.h"
#include "app/core/utilities/seldom_text.h"

namespace vantrel {

class _inivalex;
struct FormulaTables;

inline constexpr int kLineBlank = 0;
inline constexpr int kLineItem = 1;
// A helper series: the helper collection turns its end-item lines into this kind; the
// parse never gives it.
inline constexpr int kLineHelper = 2;
inline constexpr int kLineGroup = 3;
inline constexpr int kLineEnd = 4;
inline constexpr int kLineUnclassified = 5;

// Message ids of the parse.
inline constexpr int kMsgGroupWithoutName = 2397;
inline constexpr int kMsgUnknownModifier = 2398;
inline constexpr int kMsgReservedCharacter = 2401;
inline constexpr int kMsgSeveralModels = 2405;
inline constexpr int kMsgUnreadableLine = 2408;
inline constexpr int kMsgDirectiveNotOnGroup = 2410;
inline constexpr int kMsgSeveralEvents = 2415;
inline constexpr int kMsgIndexesModel = 2419;
inline constexpr int kMsgSeasSimpPeriodicity = 2420;
inline constexpr int kMsgTimeFenceHorizon = 32882;
inline constexpr int kMsgLeadTimeHorizon = 32884;

class CParsedLine {
 public:
  // Parses the text at once; `settings` is the project options record (null: the program
  // defaults: horizon 12, limits 2.5 and 97.5, no negative forecasts, seasonal
  // simplification on). The owner sets nPpy and nPpc and parses again before dated options
  // or "SS" are relied on.
  CParsedLine(const _inivalex* settings, std::string_view text);
  ~CParsedLine();
  // A copy has no model (null) until it is parsed again.
  CParsedLine(const CParsedLine& other);
  // Copies every member except the model (null afterwards) and pSettings (kept).
  CParsedLine& operator=(const CParsedLine& other);

  // Classifies szText, parses its modifiers into `options` and validates; 0 or a message id
  // (also stored in nResult). A model the text no longer names is dropped.
  int Parse();
  // The modifier loop over the text after the first backslash.
  int ParseModifiers(optionsex& lineOptions, std::string_view modifierText, std::unique_ptr<CModel>& model);
  // The group-directive checks ("INDEXES", "TOPDOWN", "CALL").
  int Validate();
  // --- Writing the line back (canonical order: name, model, options) ---
  // With `withIndent` the indent and the "_GROUP=" / "_END" prefix, else only the name; then
  // the map part of an item line. A blank ends it except on an end line.
  std::string FormatNamePart(bool withIndent) const;
  // "\EXPERT " when asked for and the options choose no model; then the model's modifier
  // text. The definition names of the options are copied into the model first.
  std::string FormatModelPart(bool withExpert);
  // Model part, blank, option part, blank: the item's modifier text as shown and exported.
  std::string GetModifierText(bool withExpert, bool omitLimits);
  // Name part with indent, model part, option part, each followed by a blank.
  std::string FormatLine();
  // As FormatLine but the name without indent and group prefix (also on an end line).
  std::string FormatLineText(bool omitLimits);
  // Rewrites szText as FormatLine does; true when the text changed other than in letter case.
  bool Normalize();
  // Replaces the model part by the text and parses again; the parse result.
  int ReplaceModel(std::string_view modelText);
  // Replaces all modifiers by the text and parses again (only with `apply`; 0 otherwise).
  int ReplaceModifiers(std::string_view modifierText, bool apply);

  // Turns "INDEXES" on or off for a group line, rewrites the text and parses it again.
  // Returns 2419 (and changes nothing) when turning it on with a model that does not go with
  // it, else the parse result.
  int SetIndexes(bool on);
  // Clears the model choice of the options and drops the model.
  void ClearModel();
  // Gives the line the model object (the previous one is released).
  void SetModel(std::unique_ptr<CModel> model) { pModel = std::move(model); }
  // The text before the first backslash, trimmed (upper-cased when names are not
  // case-sensitive).
  std::string GetNamePart() const;

  // "LOWER=", "UPPER=" or "CONF(lower;upper)": true when the modifier was taken.
  bool ParseConfidence(std::string_view token, optionsex& lineOptions, const FormulaTables& tables) const;
  // "ANALOG" alone, or "ANALOG"/"ANALOGEX" with parameters a by-analogy model accepts.
  bool ParseAnalogy(std::string_view token) const;

  std::string szName;
  std::string szText;
  std::string szIndent;
  int nKind = kLineUnclassified;
  unsigned char bIndexes = 0;
  unsigned char bTopDown = 0;
  unsigned char bCall = 0; // never set together with bTopDown
  SeldomText szMapPart;    // set only on an item line with a map modifier
  int nResult = 0;
  optionsex options;
  std::unique_ptr<CModel> pModel; // null: expert selection
  int nPpy = 0;                   // periods per year of the owning item
  int nPpc = 0;                   // periods per cycle of the owning item
  const _inivalex* pSettings = nullptr;
};

// The message of a line's non-zero result (a parse id above, or the id another check of a
// modifier text returns) for the line it refers to, the item's name and its modifier text:
// the id's text with the line in its first "%s", or after the text when it has none. An id
// without a text still names the line.
std::string FormatLineMessage(int result, std::string_view line);

// The option modifiers of a line in their canonical order; the group directives come from
// the line. "CONF", "LOWER", "UPPER" and "LEADTIME" are left out with `omitLimits`.
std::string FormatOptionModifiers(const options& o, int periodsPerYear, bool topDown, bool call, bool indexes,
                                  bool omitLimits);
// "\POW=" with LOG, SQR, INV or the exponent (point, at most four decimals).
std::string FormatPowerModifier(double exponent);
// "\FIXEDAFT(year;period;value)", or "\ZEROAFT(year;period)" for the value 0.
std::string FormatDatedModifier(int year, int period, double value);
// "\DISCONT", "\DISCONTAFT(year;period)" or empty.
std::string FormatDiscontinueModifier(const options& o, int periodsPerYear);
// "\START(year;period)" / "\LAUNCH(year;period)"; empty for a negative period.
std::string FormatStartModifier(const options& o, int periodsPerYear);
std::string FormatLaunchModifier(const options& o, int periodsPerYear);
// The (year, period) of an absolute period. Without a calendar (periodsPerYear below 1) the
// year is 1 and the period the absolute one, which the parser reads back unchanged.
std::pair<int, int> SplitAbsolutePeriod(int absolute, int periodsPerYear);

// Converts a line or modifier text written under other decimal and list separators to the
// current ones; the number of characters changed. Values after "=" of LOWER, UPPER,
// LEADTIME, TIMEFENCE, OUTLIER, FIXED, SALYI and SALYP convert whole; in every other modifier
// only what stands between parentheses converts, and in model parameter lists (everything
// but CONF and the dated modifiers) only the list separator, since model parameters are
// always written with a point. The name before the first modifier is never changed.
int ConvertModifierSeparators(char savedDecimal, char savedList, std::string& text);
// The same with explicit current separators.
int ConvertModifierSeparators(char savedDecimal, char savedList, char currentDecimal, char currentList,
                              std::string& text);

} // namespace vantrel

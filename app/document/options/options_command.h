// The Options command's seams and the pure parts of what it does after OK: the property
// sheet behind an interface (the GUI supplies it; batch mode never shows it), the
// conversion of one item's overrides between the two override modes, and the override row
// definitions that follow a new number of override rows.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/document/document/definitions/row_type.h"
#include "app/document/document/document_services.h"
#include "platform/time/ole_date.h"

namespace vantrel {

class CItem;
class CScriptDoc;

// The Options property sheet. Edit shows the pages over the document's options (and the
// program settings' options and folders) modally and writes the pages' values back on OK.
class OptionsSheet {
 public:
  virtual ~OptionsSheet() = default;
  // True for OK, false for Cancel. `commandLinePage`: the command-line page is offered.
  virtual bool Edit(CScriptDoc& document, bool commandLinePage) = 0;
};

// The grid row of the end-item transactions the conversion writes.
inline constexpr int kEndItemTransactionRow = 12;

// Record mode switched off: the item's records, each a transaction of its period, values
// and texts; an item without records gives one transaction per override cell from its
// first forecast period on (value = adjusted forecast, base = baseline, stamped now by the
// user, with the comment of the item's record at that period when there is one).
std::vector<OverrideRecord> TransactionsFromItem(const CItem& item, platform::OleDate now,
                                                 const std::string& user);

// Record mode switched on: one record per horizon period where the adjusted forecast and
// the baseline differ by more than 1e-6, stamped now by the user, taking comment and units
// from the item's latest earlier transaction at that period.
std::vector<OverrideRecord> RecordsFromItem(const CItem& item, const std::vector<OverrideRecord>& earlier,
                                            platform::OleDate now, const std::string& user);

// The override row definitions (kind 9) for a new number of override rows: fewer rows keep
// the definitions without a number or numbered up to the count; more rows add, after the
// last numbered one, rows numbered on up to the count, named "<word> <n>" with the grey
// background. The list comes back sorted by row number (unnumbered rows first, in order).
std::vector<ExtType> AdjustOverrideRowDefinitions(std::vector<ExtType> rows, int newCount,
                                                  const std::string& word);

// (options_command/, other_imports/) ======================================================
void OnDataOptions(CScriptDoc& doc); // command 2534; nothing in batch mode or without a sheet

bool OnUpdateDataOptions(bool compareBarVisible);

} // namespace vantrel

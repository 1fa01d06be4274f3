// The rows of the data-source manager: one row per data slot with the ids of its seven
// controls, the entries of its two combos, and the status a slot's sources give (text and
// colour). Pure functions over the document's data-source list and the slot's
// awaiting-update mark.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/settings/colour.h"
#include "app/data/sources/data_source_def.h"

namespace vantrel::ui {

inline constexpr int kDataSourceDialogId = 124;
inline constexpr int kDataSourceExit = 1;
inline constexpr int kDataSourceUpdateAll = 2617;
inline constexpr int kDataSourceReadAndForecast = 1086;
inline constexpr int kDataSourceHelp = 57670;
// Commands the dialog sends itself to refresh its enabling.
inline constexpr int kDataSourceRefreshControls = 2864;
inline constexpr int kDataSourceRefreshControlsToo = 1009;

// The controls of one slot's row; 0 where the row has none (the automatic box).
struct SlotRow {
  int slot = 0;
  int label = 0;
  int typeCombo = 0;
  int removeCombo = 0;
  int sourceList = 0;
  int statusEdit = 0;
  int updateButton = 0;
  int autoBox = 0;
  // Whether the label is a captioned separator line (else a static text).
  bool separatorLabel = false;
};

// The ten rows in ascending slot order.
const std::vector<SlotRow>& DataSourceRowTable();
const SlotRow* FindSlotRow(int slot);

// One entry of a combo: its text and its item data.
struct ComboEntry {
  std::string text;
  int data = 0;
};

// Item data of the type combo's kinds and the remove combo's choices; -1 is the heading.
inline constexpr int kComboHeading = -1;
inline constexpr int kKindExcel = 22;
inline constexpr int kKindRuz = 2;
inline constexpr int kKindOdbc = 13;
inline constexpr int kKindText = 11;
inline constexpr int kKindJson = 26;
inline constexpr int kKindSqlite = 18;
inline constexpr int kKindProjectDatabase = 25;
inline constexpr int kKindProject = 21;
inline constexpr int kRemoveUnchecked = 34193;
inline constexpr int kRemoveAll = 33326;

// What decides which kinds the type combo offers.
struct SourceTypeChoices {
  bool debugKeys = false;
  bool diagnosticMode = false;
  bool sqliteInput = false;
  bool historySourcesOrCollaboration = false;
};
std::vector<ComboEntry> SourceTypeEntries(int slot, const SourceTypeChoices& choices);
std::vector<ComboEntry> RemoveEntries();

// The colours of the status texts.
inline constexpr Colour kStatusRed = MakeColour(206, 22, 32);
inline constexpr Colour kStatusDarkRed = MakeColour(128, 0, 0);
inline constexpr Colour kStatusTeal = MakeColour(0, 139, 139);
inline constexpr Colour kStatusBlack = MakeColour(0, 0, 0);

struct SlotStatus {
  std::string text;
  Colour colour = kStatusBlack;
};

// The status of a slot from its active sources and its awaiting-update mark: the mark
// first, then the first rule that applies (not found, pending, all ODBC, awaiting update,
// up to date, newer file). Empty for a slot without active sources and without the mark.
SlotStatus ComputeSlotStatus(const std::vector<DataSourceDef>& active, bool awaitingUpdate);

// Whether two lists of sources name the same sources in the same order (slot, and path
// without regard to case).
bool SameSourceOrder(const std::vector<DataSourceDef>& a, const std::vector<DataSourceDef>& b);

// The name a source shows in its row's list: the path of a table, the file name of a file.
std::string SourceDisplayName(const DataSourceDef& source);

// The lines of a source list's tooltip joined by line breaks; once the text would pass the
// width limit, the lines that fitted stay and one "..." line ends it.
std::string JoinTooltipLines(const std::vector<std::string>& lines, std::size_t limit = 500);

// A date as the status tooltips show it: empty for a null date.
std::string FormatSourceDate(const platform::OleDate& date);

} // namespace vantrel::ui

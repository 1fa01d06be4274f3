#include "app/commands/reports/report_workbook.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/commands/reports/report_sheet_names.h"
#include "app/core/items/item.h"
#include "app/core/items/parsed_line.h"
#include "app/core/settings/data_source_types.h"
#include "app/core/utilities/string_helpers.h"
#include "app/core/version/product_version.h"
#include "app/data/excel/xls_file.h"
#include "app/data/workbook/kit_workbook.h"
#include "app/data/workbook/sheet_writers.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/exports/report_export.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/temp_files/temp_files.h"

namespace vantrel {

namespace fs = std::filesystem;

namespace {

constexpr int kNavigationHint = 1;

// One sheet of the book, in sheet order.
struct ReportSheet {
  std::string name;
  app::CSheetTable table;
  std::vector<std::uint16_t> widths;
  std::string picture; // empty: no picture on the sheet
  bool failed = false; // the sheet carries an error message instead of (part of) its report
};

// An active end item or group gets a sheet, and so does a helper series (kinds 2, 9 to 12);
// an inactive end item or group does not.
bool GetsSheet(const CItem& item) {
  const int kind = item.line.nKind;
  if (kind == kLineHelper || (kind >= 9 && kind <= 12)) return true;
  return !item.bInactive && (kind == kLineItem || kind == kLineGroup);
}

// The item becomes the active item as a navigation makes it, without touching its viewed
// status: the caches of the active item go and the views that show it are redrawn.
void MakeActive(CScriptDoc& doc, int index) {
  doc.AssignActiveIndex(index);
  doc.Views().ClearActiveItemCaches();
  LoadActiveItemOverrides(doc);
  doc.UpdateViews(VisibleViewKinds(doc.ProjectSettings().views), kNavigationHint);
}

// Restores what the run changes in the document on every way out: the view records (the
// report and graph windows shown for the run), the windows, the active item, the graphs'
// data and the progress bar.
class RunRestorer {
 public:
  RunRestorer(CScriptDoc& doc, ReportTableSource& tables)
      : doc_(doc), tables_(tables), views_(doc.ProjectSettings().views), activeItem_(doc.GetActiveIndex()) {}
  ~RunRestorer() {
    doc_.ProjectSettings().views = views_;
    tables_.RestoreWindows(doc_);
    MakeActive(doc_, activeItem_);
    if (doc_.Services().views) doc_.Services().views->InvalidateGraphViews();
    doc_.EndProgress();
    doc_.ShowMessages();
  }
  RunRestorer(const RunRestorer&) = delete;
  RunRestorer& operator=(const RunRestorer&) = delete;

 private:
  CScriptDoc& doc_;
  ReportTableSource& tables_;
  ViewRegistry views_;
  int activeItem_;
};

// Hides the open report windows and marks the report's own window (and the graph) open.
void ShowOnlyReportWindows(CScriptDoc& doc, int kind, std::optional<int> graphKind) {
  for (auto& [slotKind, slot] : doc.ProjectSettings().views)
    if (IsReportViewKind(slotKind) || slotKind == kViewKindTrackingReport ||
        slotKind == kViewKindForecastReport)
      slot.open = false;
  GetOrInsertViewSlot(doc.ProjectSettings().views, kind).open = true;
  if (graphKind) GetOrInsertViewSlot(doc.ProjectSettings().views, *graphKind).open = true;
}

std::string ItemName(const CScriptDoc& doc, int index) {
  const CItem* item = doc.GetItem(index);
  return item != nullptr ? item->line.szName : std::to_string(index);
}

// The sheet name of the item; a changed or cut name is told as a warning for the item.
std::string NameSheet(CScriptDoc& doc, ReportSheetNames& names, int index) {
  const std::string itemName = ItemName(doc, index);
  const SheetName name = names.Next(itemName);
  if (name.replaced > 0) {
    doc.AddMessage(platform::FormatStringText(platform::kIdsSheetNameCharsReplaced,
                                              {std::to_string(name.replaced), itemName}),
                   index);
  }
  if (name.cut) {
    // One pass, so that a "%d" in the item's name stays as it is.
    doc.AddMessage(app::FillFormatMarkers(platform::GetResourceString(platform::kIdsSheetNameCut),
                                          {itemName, std::to_string(kMaxSheetNameUnits)}),
                   index);
  }
  return name.text;
}

// A sheet whose report or picture the item could not get says so in its first cell.
void MarkFailed(CScriptDoc& doc, ReportSheet& sheet, int index, const std::string& what,
                const std::string& why) {
  const std::string text = "Error - the " + what + " of " + ItemName(doc, index) + " is not on its sheet " +
                           sheet.name + ": " + why;
  // Cell (1, 1) is free: the table was emptied, or the picture's rows were just put above it.
  if (!sheet.failed) sheet.table.SetText(1, 1, text);
  sheet.failed = true;
  doc.AddMessage(text, index);
}

struct SheetRun {
  int kind = 0;
  std::optional<int> graphKind; // set when the pictures go on the sheets
  fs::path pictureFolder;
  int pictures = 0;
};

ReportSheet FillSheet(CScriptDoc& doc, ReportTableSource& tables, ReportPictureSource& pictures,
                      SheetRun& run, ReportSheetNames& names, int index) {
  ReportSheet sheet;
  sheet.name = NameSheet(doc, names, index);
  MakeActive(doc, index);
  if (const SourceResult copied = tables.CopyReport(doc, run.kind, index, sheet.table, sheet.widths);
      !copied.ready) {
    sheet.table.Clear();
    sheet.widths.clear();
    MarkFailed(doc, sheet, index, GetViewTitle(run.kind), copied.refusal);
  }
  if (!run.graphKind) return sheet;
  // The table goes below the picture whether or not the picture comes.
  sheet.table.InsertRows(0, kReportPictureRows);
  const fs::path png = run.pictureFolder / ("image" + std::to_string(++run.pictures) + ".png");
  const SourceResult saved = pictures.SavePicture(doc, *run.graphKind, index, png);
  std::error_code error;
  if (saved.ready && fs::is_regular_file(png, error)) {
    sheet.picture = png.string();
  } else {
    MarkFailed(doc, sheet, index, "graph", saved.ready ? "no picture was saved" : saved.refusal);
  }
  return sheet;
}

// The picture at A1 of the sheet written last, scaled (894 x 312 pixels as drawn) to the
// rows kept free above the table, whose rows are 12.5 points high.
bool PlacePicture(app::KitWorkbook& holder, const std::string& picture) {
  if (picture.empty()) return true;
  constexpr int kDrawnWidth = 894;
  constexpr int kDrawnHeight = 312;
  constexpr int kHeight = kReportPictureRows * 125 * 96 / (10 * 72); // 12.5 points at 96 dpi
  const int id = holder.book->AddPicture(picture);
  platform::workbook::Worksheet* sheet = holder.book->GetSheet(holder.book->SheetCount() - 1);
  return id >= 0 && sheet != nullptr &&
         sheet->PlacePicture(0, 0, id, kDrawnWidth * kHeight / kDrawnHeight, kHeight);
}

// xlsx: every table one row and one column further in (the kit's writer puts table cell
// (r, c) at sheet row r - 1, column c - 1), then the book saved; a save that fails is told.
bool WriteXlsx(CScriptDoc& doc, std::vector<ReportSheet>& sheets, const fs::path& path) {
  app::KitWorkbook holder(std::make_unique<platform::workbook::Workbook>());
  holder.thousandsSeparators = doc.Options().ShowThousands != 0;
  holder.book->SetCreator(std::string(kProductName) + " v" + GetProductVersionString());
  for (ReportSheet& sheet : sheets) {
    sheet.table.InsertColumns(0, 1);
    sheet.table.InsertRows(0, 1);
    if (!app::WriteFormattedWorksheet(holder, sheet.name, sheet.table, sheet.widths, {}) ||
        !PlacePicture(holder, sheet.picture)) {
      ReportExportFailure(doc, "Error - the workbook " + path.string() + " is not written: the sheet " +
                                   sheet.name + " could not be written.");
      return false;
    }
  }
  if (!holder.book->Save(path)) {
    ReportExportFailure(
        doc, "Error - the workbook " + path.string() + " could not be saved: " + holder.book->LastError());
    return false;
  }
  return true;
}

// xls: the sheet names and pictures go first (the pictures belong in the book's globals),
// then every sheet in order.
bool WriteXls(CScriptDoc& doc, const std::vector<ReportSheet>& sheets, const fs::path& folder,
              const std::string& baseName, bool withPictures) {
  std::vector<std::string> names;
  std::vector<std::string> pictures;
  for (const ReportSheet& sheet : sheets) {
    names.push_back(sheet.name);
    pictures.push_back(sheet.picture);
  }
  const fs::path path = folder / (baseName + ".xls");
  app::XlsFile file(doc.Prompt());
  // The writer tells its own failures to the user; a batch run lists them too.
  const auto notWritten = [&] {
    if (!doc.RunSession().MayAskUser())
      ReportExportFailure(
          doc, app::FillFormatMarkers(platform::GetResourceString(platform::kIdsFileCannotBeCreated),
                                      {path.string()}));
    return false;
  };
  if (file.CreateWorkbook(baseName, folder, names, pictures, withPictures) != 0) return notWritten();
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    file.WriteSheet(static_cast<int>(i), sheets[i].table, sheets[i].widths);
    doc.StepProgress(1);
  }
  if (!file.FinishWorkbook()) return notWritten();
  return true;
}

} // namespace

ReportWorkbookResult WriteReportWorkbook(CScriptDoc& doc, ReportTableSource& tables,
                                         ReportPictureSource& pictures, const std::vector<int>& items,
                                         const std::string& baseName, int dataMode, bool tracking) {
  ReportWorkbookResult result;
  const ReportOptions& report = doc.Options().ReportSettings;
  SheetRun run;
  run.kind = tracking ? kViewKindTrackingReport : kViewKindForecastReport;
  if ((tracking ? report.InclTrackingGraph : report.InclGraph) != 0)
    run.graphKind = tracking ? kViewKindTrackingGraph : kViewKindGraph1;
  const bool xlsx = dataMode == kDataSourceXlsx;
  const fs::path folder = ResolveOutputFolder(doc, doc.Options().OutputDirectory);
  const fs::path path = folder / (baseName + (xlsx ? ".xlsx" : ".xls"));
  result.path = path.string();

  const RunRestorer restorer(doc, tables);
  ShowOnlyReportWindows(doc, run.kind, run.graphKind);
  const std::string title = GetViewTitle(run.kind);
  SourceResult shown = tables.ShowReport(doc, run.kind);
  if (shown.ready && run.graphKind) shown = pictures.ShowGraph(doc, *run.graphKind);
  if (!shown.ready) {
    ReportExportFailure(doc, "Error - " + title + " is not written to " + result.path + ": " + shown.refusal);
    return result;
  }
  if (PathTooLong(doc, result.path)) return result;
  // The pictures go to a folder of this run alone (removed with the object on every way out).
  platform::OwnedTempFolder pictureFolder;
  if (run.graphKind) {
    std::error_code error;
    fs::create_directories(doc.WorkFolderBase(), error); // a missing base is made; a failure shows below
    pictureFolder = platform::OwnedTempFolder::Create(doc.WorkFolderBase(), "report-pictures-");
    if (pictureFolder.empty()) {
      ReportExportFailure(doc, "Error - " + title +
                                   " is not written: no folder for its graph pictures could be "
                                   "made in " +
                                   doc.WorkFolderBase() + ".");
      return result;
    }
    run.pictureFolder = pictureFolder.path();
  }

  doc.BeginProgressWithString(2 * static_cast<int>(items.size()), platform::kIdsSavingReport);
  std::vector<ReportSheet> sheets;
  ReportSheetNames names;
  for (const int index : items) {
    const CItem* item = doc.GetItem(index);
    if (item == nullptr || !GetsSheet(*item)) continue;
    doc.StepProgress(1);
    sheets.push_back(FillSheet(doc, tables, pictures, run, names, index));
    if (sheets.back().failed) ++result.failedSheets;
  }
  if (sheets.empty()) {
    ReportExportFailure(doc, "Error - " + title + " is not written to " + result.path +
                                 ": none of the items to export gets a sheet (inactive items get none).");
    return result;
  }
  const bool written = xlsx ? WriteXlsx(doc, sheets, path)
                            : WriteXls(doc, sheets, folder, baseName, run.graphKind.has_value());
  if (!written) return result;
  result.sheets = static_cast<int>(sheets.size());
  if (result.failedSheets == 0) {
    result.outcome = ReportWorkbookOutcome::Written;
    return result;
  }
  result.outcome = ReportWorkbookOutcome::SheetsFailed;
  ReportExportFailure(
      doc, "Error - " + std::to_string(result.failedSheets) + " of the " + std::to_string(result.sheets) +
               " sheets of " + result.path +
               " carry an error message instead of their report (see the messages of the items).");
  return result;
}

std::string SourcedReportWorkbookWriter::WhyNotWritten(bool tracking) const {
  return tables_->WhyNoReport(tracking ? kViewKindTrackingReport : kViewKindForecastReport);
}

ReportWorkbookResult SourcedReportWorkbookWriter::WriteReportWorkbook(CScriptDoc& doc,
                                                                      const std::vector<int>& items,
                                                                      const std::string& baseName,
                                                                      int dataMode, bool tracking) {
  return vantrel::WriteReportWorkbook(doc, *tables_, *pictures_, items, baseName, dataMode, tracking);
}

} // namespace vantrel

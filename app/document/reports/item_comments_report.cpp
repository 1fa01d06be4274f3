/*
 * Fills a sheet with one row per item comment, names item scopes, makes sample comments and
 * handles the report's menu command. WriteItemCommentsReport writes the headings to row 1, then
 * takes the items in the scope and writes the sorted comments of each from row 2 on. WriteHeadings
 * and WriteCommentRow test the same settings in the same order, which keeps the cells under their
 * headings. GenerateSampleComments adds to the items in memory first and then stores the result
 * author by author in the project database.
 */
#include "app/document/reports/item_comments_report.h"

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/date_helpers.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/reports/report_writer_cells.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

namespace {

using platform::GetResourceString;

constexpr int kProjectForecast = 3;
constexpr double kSampleSpanDays = 1095.75;
constexpr int kSampleRandomRange = 32768;
// The sample comments are the debug user's, under four names.
constexpr const char* kSampleAuthors[] = {"Debug User 1", "Debug User 2", "Debug User 3", "Debug User 4"};

// Takes the place of a map the caller did not pass, so the row loop can write without a test. Each
// thread has its own, and the next call empties it.
std::map<int, int>& NoRowItems() {
  thread_local std::map<int, int> unused;
  unused.clear();
  return unused;
}

// The attributes list comes in empty and is filled along with its headings. WriteCommentRow needs
// it afterwards, so the headings must be written first. A column added here needs a cell at the
// same position there.
void WriteHeadings(CScriptDoc& doc, const CViewSlot& slot, ReportRowTarget target,
                   std::vector<int>& attributes) {
  for (const std::string& name : doc.ReadState().LevelNames()) PutTextCell(target, name);
  WriteStatusHeaders(doc, slot, target);
  WriteAttributeHeaders(doc, kViewKindItemComments, attributes, target);
  if (slot.inclDesc != 0) PutTextCell(target, GetResourceString(platform::kIdsWordDescription));
  if (slot.inclPareto != 0) WriteParetoHeaders(target);
  const ItemCommentsReportSettings& options = doc.ProjectSettings().ItemCommentsSettings;
  const std::pair<int, int> optional[] = {{options.InclOrigin, platform::kIdsHeadingOrigin},
                                          {options.InclCreate, platform::kIdsHeadingCreated},
                                          {options.InclModified, platform::kIdsWordLastUpdate},
                                          {options.InclUser, platform::kIdsWordUser}};
  for (const auto& [on, id] : optional)
    if (on != 0) PutTextCell(target, GetResourceString(id));
  PutTextCell(target, GetResourceString(platform::kIdsWordComment));
}

// The first user of that name gives the colour; a name missing from the project's list gets 0.
Colour UserColour(const CScriptDoc& doc, const std::string& user) {
  for (const auto& [name, colour] : doc.ProjectSettings().users)
    if (name == user) return colour;
  return 0;
}

void WriteCommentRow(CScriptDoc& doc, const CViewSlot& slot, ReportRowTarget target, int index,
                     const CItem& item, const std::vector<int>& attributes, const ItemComment& comment) {
  WriteItemNameCells(doc, target, GetLevelCount(doc), index);
  std::set<int> statusColumns;
  WriteStatusCells(doc, slot, &item, target, statusColumns);
  WriteAttributeValues(doc, kViewKindItemComments, attributes, target, &item);
  if (slot.inclDesc != 0) PutTextCell(target, item.strDescription);
  if (slot.inclPareto != 0) WriteParetoCells(doc, kViewKindItemComments, target, &item);
  const ItemCommentsReportSettings& options = doc.ProjectSettings().ItemCommentsSettings;
  if (options.InclOrigin != 0) {
    // A negative origin means the comment has none. The column still moves on, or the dates, user
    // and text would slide one column to the left.
    if (comment.nOrigin >= 0)
      PutPeriodCell(doc, target, comment.nOrigin);
    else
      ++target.column;
  }
  if (options.InclCreate != 0) PutLocalDateCell(target, comment.created);
  if (options.InclModified != 0) PutLocalDateCell(target, comment.lastUpdated);
  if (options.InclUser != 0)
    PutTextCell(target, comment.strUser).SetTextColour(UserColour(doc, comment.strUser));
  PutTextCell(target, comment.strText);
}

} // namespace

int WriteItemCommentsReport(CScriptDoc& doc, int scope, app::CSheetTable& table,
                            std::map<int, int>* rowItems) {
  CViewSlot& slot = ReportSlot(doc, kViewKindItemComments);
  std::map<int, int>& rows = rowItems != nullptr ? *rowItems : NoRowItems();
  std::vector<int> attributes;
  int column = 1;
  WriteHeadings(doc, slot, ReportRowTarget{table, slot.outputWidths, 1, column}, attributes);
  int row = 2;
  for (const int index : CollectReportItems(doc, slot, scope, -1)) {
    const CItem* item = doc.GetItem(index);
    if (item == nullptr || item->comments.empty()) continue;
    // A copy is sorted, so the item keeps its own order. The stable sort leaves comments that
    // compare equal as they were stored.
    std::vector<ItemComment> comments = item->comments;
    std::stable_sort(comments.begin(), comments.end());
    for (const ItemComment& comment : comments) {
      column = 1;
      WriteCommentRow(doc, slot, ReportRowTarget{table, slot.outputWidths, row, column}, index, *item,
                      attributes, comment);
      // The key is the sheet row: an item whose three comments start at row 2 fills keys 2, 3 and
      // 4 with the same index. Entries a caller's map already holds for other rows are left alone.
      rows[row] = index;
      ++row;
    }
  }
  return 1;
}

// The names are fixed English texts except for -1, which comes from the string table. Code 7 has
// no case and gives "Items type 7".
std::string ItemScopeName(int code) {
  switch (code) {
    case -1:
      return GetResourceString(platform::kIdsScopeNotGiven);
    case 0:
      return "Active Item";
    case 1:
      return "Hot List";
    case 2:
      return "All Items";
    case 3:
      return "Aggregated Items";
    case 4:
      return "End-items";
    case 5:
      return "Items with Overrides";
    case 6:
      return "Items with forecasts pending";
    case 8:
      return "Items with alternative baselines";
    case 9:
      return "Filtered items";
    case 10:
      return "Items in current display";
    case 15:
      return "Items in preferred level";
    default:
      return "Items type " + std::to_string(code);
  }
}

// Uses find, so asking for a name does not create state for the kind.
std::string GetItemScopeName(const CScriptDoc& doc, int kind) {
  const auto found = doc.ProjectSettings().views.find(kind);
  return found != doc.ProjectSettings().views.end() ? ItemScopeName(found->second.contentVariant)
                                                    : std::string();
}

int GenerateSampleComments(CScriptDoc& doc) {
  if (doc.GetMainItemCount() == 0) return 0;
  std::vector<int> items;
  doc.MainHierarchy().CollectForecastableItems(items);
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> draw(0, kSampleRandomRange - 1);
  std::uniform_int_distribution<std::size_t> author(0, std::size(kSampleAuthors) - 1);
  const double now = app::GetCurrentUtcOleDateTime().Value();
  std::map<std::string, std::set<int>> byAuthor;
  int added = 0;
  for (const int index : items) {
    CItem* item = doc.GetItem(index);
    if (item == nullptr) continue;
    // Each item gets two texts, and a third when it has a model.
    std::vector<std::string> texts = {"Item has " + std::to_string(item->GetHistoryCount(false)) +
                                      " historic values."};
    if (item->line.pModel) texts.push_back("Model is " + item->GetModelDescription() + ".");
    texts.push_back("Item described as: " + item->strDescription + ".");
    for (const std::string& text : texts) {
      ItemComment comment;
      comment.nOrigin = -1;
      comment.strUser = kSampleAuthors[author(random)];
      // The added half keeps the age above zero and below the full span: a draw of 0 gives about
      // 0.017 days, a draw of 32767 about 1095.73.
      const double age = (draw(random) + 0.5) / kSampleRandomRange * kSampleSpanDays;
      comment.created = comment.lastUpdated = platform::OleDate(now - age);
      comment.strText = text;
      item->comments.push_back(comment);
      // A set, because the same author may be drawn for several texts of one item, which is then
      // listed once for that author.
      byAuthor[comment.strUser].insert(index);
      ++added;
    }
  }
  // Runs after all comments have been added, so the lists copied here are complete. The items need
  // no null check, since only indexes that passed one were recorded. A failed write is reported
  // and the next author is still tried; the comments stay in memory and in the returned count.
  for (const auto& [user, indexes] : byAuthor) {
    std::map<int, std::vector<ItemComment>> comments;
    for (const int index : indexes) comments[index] = doc.GetItem(index)->comments;
    if (!doc.Database().Comments().WriteItemComments(user, comments))
      doc.AddMessage("Error - the sample comments of " + user +
                     " could not be stored in the project database.");
  }
  return added;
}

void OnItemCommentsReport(CScriptDoc& doc, bool shiftHeld) {
  // Sample comments are a test aid of the debug keys; a batch run never makes them.
  if (shiftHeld && doc.RunSession().DebugKeys() && doc.RunSession().ShowsWindows())
    GenerateSampleComments(doc);
  // Comes after the samples, so a window opened here can show them.
  doc.ToggleView(kViewKindItemComments);
}

bool OnUpdateItemCommentsReportEnabled(const CScriptDoc& doc) {
  return doc.GetProjectState() >= kProjectForecast;
}

bool OnUpdateItemCommentsReportChecked(CScriptDoc& doc) {
  const CViewSlot* slot = doc.FindViewSlot(kViewKindItemComments);
  return slot != nullptr && IsViewVisible(*slot);
}

} // namespace vantrel

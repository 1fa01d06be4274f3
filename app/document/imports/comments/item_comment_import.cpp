// Item comments from a comment table: reading the table into a comment map and storing a
// comment map in the items and the project database.
#include "app/document/imports/comments/item_comment_import.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/file_format_texts.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/data/sheet/sheet_table.h"
#include "app/document/document/database_refusal.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/imports/sheets/import_support.h"
#include "app/document/navigation/item_navigation.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// Reading and storing are separate steps joined by a map from item index to comments. The reader
// finds the heading columns once, then turns each row's key path into an item index and lays the
// row's cells over default values. The storing step settles what happens to comments already
// present, puts the map into the items, and then writes the database from the items rather than
// from the map. Labels and views are refreshed last, when the items hold their final lists.
constexpr std::string_view kNullKey = "NULL";
constexpr long long kLongCommandMs = 30999;

// The comment column: the first heading that begins with "Comment" (any case), else the
// translated heading.
std::optional<int> FindCommentColumn(const app::CSheetTable& table) {
  constexpr std::string_view kComment = app::kCommentHeadingComment;
  // The leftmost match wins, and longer headings such as "Comments" match too. A negative first
  // column ends the loop at once.
  for (int column = table.FirstColumnInRow(0); column >= 0 && column <= table.LastColumnInRow(0); ++column) {
    const app::SheetCell* cell = table.FindCell(0, column);
    if (cell == nullptr || !cell->IsText()) continue;
    const std::string text = cell->GetText();
    if (text.size() >= kComment.size() && platform::EqualsNoCase(text.substr(0, kComment.size()), kComment)) {
      return column;
    }
  }
  const std::string translated = platform::GetResourceString(platform::kIdsWordComment);
  if (translated.empty()) return std::nullopt;
  return table.FindInRow(translated, 0, 0);
}

// Keys are taken as formatted text, so a numeric cell can match an item key; a missing cell gives
// an empty text.
std::string DisplayText(const app::CSheetTable& table, int row, int column) {
  const app::SheetCell* cell = table.FindCell(row, column);
  return cell == nullptr ? std::string() : cell->FormatValue(true, table.GetNumberCharacters());
}

// The path A, B becomes "A > B". The separator depends on the text so far being non-empty, which
// holds after the first key because the reader replaces empty keys with "NULL".
std::string JoinPath(const std::vector<std::string>& path) {
  std::string joined;
  for (const std::string& key : path) joined += (joined.empty() ? "" : " > ") + key;
  return joined;
}

} // namespace

int ReadItemCommentsTable(CScriptDoc& doc, app::CSheetTable& table, CScriptDoc::ItemCommentMap& comments) {
  const int levels = GetLevelCount(doc);
  table.CountNullCells(levels);
  const auto heading = [&](std::string_view english, int stringId) {
    return table.FindInRowOrString(english, stringId, 0, 0);
  };
  const std::optional<int> createdColumn = heading(app::kCommentHeadingCreated, platform::kIdsHeadingCreated);
  const std::optional<int> updatedColumn =
      heading(app::kCommentHeadingLastUpdated, platform::kIdsWordLastUpdate);
  const std::optional<int> userColumn = heading(app::kCommentHeadingUser, platform::kIdsWordUser);
  const std::optional<int> originColumn = heading(app::kCommentHeadingOrigin, platform::kIdsHeadingOrigin);
  const std::optional<int> commentColumn = FindCommentColumn(table);
  // Leaves before any row is read, so the map stays untouched and no unmatched path is reported.
  if (!commentColumn) return 0;

  // Time, user and origin are read once, so all rows lacking their own values share the same
  // defaults.
  const platform::OleDate now = app::GetCurrentUtcOleDateTime();
  const std::string user = app::GetCurrentUserName();
  const int origin = GetForecastOriginPeriod(doc);
  int count = 0;
  for (int row = 1; row <= table.GetLastRow(); ++row) {
    std::vector<std::string> path;
    for (int column = 0; column < levels; ++column) {
      std::string key(app::TrimWhiteSpace(DisplayText(table, row, column)));
      // An empty key still takes its place, so the path has exactly one key per level: with three
      // levels, the cells "A", blank and "B" give A, NULL, B.
      path.push_back(key.empty() ? std::string(kNullKey) : std::move(key));
    }
    const int index = doc.MainHierarchy().FindItemByPath(path);
    if (index < 0) {
      doc.AddMessage(app::ReplaceFirst(platform::GetResourceString(platform::kIdsNoItemMatchesPath), "%s",
                                       JoinPath(path)),
                     -1);
      continue;
    }
    // Starts from the defaults; the date, user and origin cells below replace them only when they
    // hold a usable value.
    ItemComment comment{origin, 0, user, now, now, {}, false};
    // Starts after the key columns, so a field heading found within them has no effect.
    for (int column = levels; column <= table.LastColumnInRow(row); ++column) {
      const app::SheetCell* cell = table.FindCell(row, column);
      if (cell == nullptr) continue;
      // A heading that was not found is an empty optional, which equals no column number, so its
      // field keeps the default.
      if (column == createdColumn || column == updatedColumn) {
        const platform::OleDate date = cell->GetDate();
        if (date.IsValid()) (column == createdColumn ? comment.created : comment.lastUpdated) = date;
      } else if (column == userColumn) {
        if (std::string text = cell->GetText(); !text.empty()) comment.strUser = std::move(text);
      } else if (column == originColumn) {
        // A negative period means the cell names none, and the comment keeps the current origin.
        if (const int period = cell->GetPeriodNumber(doc.Calendar().periodsPerYear, doc.LabelStyle());
            period >= 0)
          comment.nOrigin = period;
      } else if (column == commentColumn) {
        comment.strText = cell->FormatValue(true, table.GetNumberCharacters());
      }
    }
    // Several rows may name one item; their comments are kept in row order, and three such rows
    // add 3 to the count.
    comments[index].push_back(std::move(comment));
    ++count;
  }
  return count;
}

int ImportItemComments(CScriptDoc& doc, const CScriptDoc::ItemCommentMap& comments) {
  // Returns before the question is asked, so an import that found nothing cannot clear existing
  // comments.
  if (comments.empty()) return 0;
  const auto started = std::chrono::steady_clock::now();
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  // Collected before anything is cleared: afterwards an item that lost its comments could no
  // longer be recognised, and its label would not be refreshed.
  std::set<int> refresh;
  for (int i = 0; i < hierarchy.Count(); ++i) {
    if (!hierarchy.GetItem(i)->comments.empty()) refresh.insert(i);
  }
  // Comments on inactive items alone do not raise the question; they are then kept as with Retain.
  const bool anyInUse =
      std::any_of(refresh.begin(), refresh.end(), [&](int i) { return !hierarchy.GetItem(i)->bInactive; });
  // Only an explicit Delete clears: closing the question retains, as the other imports do.
  if (anyInUse && AskImportChoice(doc.Prompt(), platform::kIdsItemCommentsExist, platform::kIdsWordRetain,
                                  platform::kIdsWordDelete, false) == ImportChoice::Second) {
    // Clears the whole hierarchy, including items for which the map brings no comments.
    hierarchy.ClearItemComments();
  }

  std::set<std::string> users;
  for (const auto& [index, list] : comments) {
    refresh.insert(index);
    for (const ItemComment& comment : list) users.insert(comment.strUser);
  }
  for (const std::string& user : users) doc.ProjectSettings().GetAuthorColour(user);
  // Retain does not merge lists: an item named in the map gets the imported list in place of its
  // own, while Retain protects the items the map does not name.
  hierarchy.SetItemComments(comments, true);

  // The database gets every item's comments, of all users, so that it holds what the
  // items hold (also after Delete and for comments an imported list replaced).
  if (!doc.IsQuiet())
    doc.BeginProgressWithString(static_cast<int>(users.size()) + 1, platform::kIdsProcessing);
  // Must be built after SetItemComments, so that it holds retained and imported comments together.
  // Items without comments get no entry.
  CScriptDoc::ItemCommentMap stored;
  for (int i = 0; i < hierarchy.Count(); ++i) {
    if (!hierarchy.GetItem(i)->comments.empty()) stored.emplace(i, hierarchy.GetItem(i)->comments);
  }
  // The outcome does not stop the import; labels, views and the modified mark follow either way.
  ReportIfNotWritten(doc, doc.Database().Comments().ReplaceItemComments(stored), "the imported comments");
  if (!doc.IsQuiet()) {
    doc.StepProgress(static_cast<int>(users.size()));
    doc.EndProgress();
  }

  for (const int index : refresh) doc.MarkItemLabelDirty(index);
  ShowActiveItemComments(doc);
  if (doc.Services().views) doc.Services().views->UpdateView(-1, 0);
  const auto elapsed = std::chrono::steady_clock::now() - started;
  // The clock was started before the question, so time spent waiting for an answer counts too. An
  // import of 30999 ms stays silent, one of 31000 ms sounds.
  if (std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() > kLongCommandMs) {
    if (doc.Services().frame) doc.Services().frame->PlayAsteriskSound();
  }
  doc.ShowMessages();
  doc.SetModified(true);
  return 0;
}

} // namespace vantrel

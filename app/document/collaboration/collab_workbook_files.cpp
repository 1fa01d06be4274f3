/*
 * Names collaboration workbooks, plans one per filter value, and turns a template into a filled
 * workbook. PlanValueWorkbooks uses the naming and path helpers and touches no file; its
 * definitions and targets are in the form CreateCollabWorkbook takes. Creation works on copies of
 * both the file and the definition, so the old workbook and the caller's definition change only at
 * the end. AddOrReplaceCollabSet matches on the path, so it needs a definition that already holds
 * its final path.
 */
#include "app/document/collaboration/collab_workbook_files.h"

#include <unistd.h>

#include <algorithm>
#include <map>
#include <system_error>

#include "app/core/settings/app_settings.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/collaboration/collab_export.h"
#include "app/document/document/script_doc.h"
#include "app/document/output/collaboration_membership.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// Falls back to the document's file name without its extension when the project has no name:
// "/plans/North.dat" gives "North".
std::string ProjectStem(const CScriptDoc& doc) {
  if (!doc.Location().ProjectName().empty()) return doc.Location().ProjectName();
  return fs::path(doc.Location().PathName()).stem().string();
}

// A hidden name beside the target that keeps its extension (the export reads it).
fs::path TemporaryBeside(const fs::path& target) {
  // The process id separates running programs and the counter separates calls within one, so two
  // copies for one target get different names.
  static int counter = 0;
  return target.parent_path() / (".vantrel-new-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(++counter) + "-" + target.filename().string());
}

// Compares the files themselves, so a link or another spelling of the path still matches. An
// error, such as a target that does not exist yet, counts as different.
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error) && !error;
}

} // namespace

// The bare folder of the default case is no regular file, so CreateCollabWorkbook turns it down
// with a reason.
std::string CollabTemplatePath(const CScriptDoc& doc) {
  std::string folder = doc.Settings()->Paths.CollabTemplateDirectory;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  switch (doc.Options().ExcelCollab) {
    case 1:
      return folder + "In Place.xlsx";
    case 2:
      return folder + "By Selection.xlsx";
    default:
      return folder;
  }
}

std::string CollabWorkbookExtension(const std::string& path) {
  const std::string extension = platform::ToLowerText(fs::path(path).extension().string());
  return extension == ".xlsx" || extension == ".xlsm" ? extension.substr(1) : std::string();
}

std::string CollabWorkbookFileName(const CScriptDoc& doc, const std::string& name,
                                   const std::string& extension) {
  return app::MakeValidFileName(ProjectStem(doc) + kCollabFileMark + name) + "." + extension;
}

// The slash check matters because joining a path that starts with "/" would drop the folder
// altogether. Only the exact names "." and ".." are refused, so "..plan.xlsx" passes.
std::optional<fs::path> CollabPathInFolder(const std::string& folder, const std::string& fileName) {
  // One plain name: nothing that names another folder.
  if (fileName.empty() || fileName == "." || fileName == ".." || fileName.find('/') != std::string::npos ||
      fileName.find('\0') != std::string::npos)
    return std::nullopt;
  return fs::path(folder) / fileName;
}

int CountScopeItems(CScriptDoc& doc, const CollabSet& definition, int itemsType) {
  CollabSet scope = definition;
  switch (itemsType) {
    case kItemsHotList:
    case kItemsLevel:
    case kItemsFiltered:
      scope.ItemsType = itemsType;
      break;
    case kItemsFilteredPerValue:
      scope.ItemsType = kItemsFiltered;
      scope.FilterName = definition.FilterNameMult;
      scope.FilterValues = definition.FilterValuesMult;
      break;
    default:
      return 0;
  }
  // A filter without values counts as 0 here, before any items are collected.
  if (scope.ItemsType == kItemsFiltered && scope.FilterValues.empty()) return 0;
  return static_cast<int>(CollectCollaborationItems(doc, scope).size());
}

// An empty FilterValuesMult gives an empty plan without an error, and `error` is not cleared on
// success, so callers should pass it in empty.
std::vector<CollabValueWorkbook> PlanValueWorkbooks(const CScriptDoc& doc, const CollabSet& definition,
                                                    const std::string& folder, const std::string& extension,
                                                    std::string& error) {
  std::vector<CollabValueWorkbook> planned;
  std::map<std::string, std::string> valueByFoldedName;
  for (const std::string& value : definition.FilterValuesMult) {
    CollabValueWorkbook workbook{value, definition, {}};
    workbook.definition.ItemsType = kItemsFiltered;
    workbook.definition.FilterName = definition.FilterNameMult;
    workbook.definition.FilterValues = {value};
    const std::string fileName =
        CollabWorkbookFileName(doc, workbook.definition.GetDescription(doc), extension);
    const std::optional<fs::path> target = CollabPathInFolder(folder, fileName);
    if (!target) {
      error = "The workbook name \"" + fileName + "\" for the value \"" + value + "\" leaves the folder " +
              folder;
      return {};
    }
    // Keyed by the lower-case name: "Plan-a.xlsx" and "Plan-A.xlsx" collide. When emplace adds
    // nothing, `other` is the earlier entry, which supplies the first value of the message.
    const auto [other, added] = valueByFoldedName.emplace(platform::ToLowerText(fileName), value);
    if (!added) {
      error = "The values \"" + other->second + "\" and \"" + value + "\" would both be written to " +
              target->string() + "; no workbook was created.";
      return {};
    }
    workbook.target = *target;
    planned.push_back(std::move(workbook));
  }
  return planned;
}

bool CreateCollabWorkbook(CScriptDoc& doc, CollabSet& definition, const std::string& templatePath,
                          const fs::path& target, std::string& why) {
  std::error_code error;
  if (!fs::is_regular_file(templatePath, error)) {
    why = "the template " + templatePath + " is not a file";
    return false;
  }
  if (SameFile(templatePath, target)) {
    why = "the workbook would replace its own template";
    return false;
  }
  // Being in the target's folder keeps the later rename within one file system, where it can
  // replace the target in one step.
  const fs::path copy = TemporaryBeside(target);
  if (!fs::copy_file(templatePath, copy, fs::copy_options::overwrite_existing, error)) {
    // The message is taken first because the removal below reuses `error`.
    why = error.message();
    fs::remove(copy, error);
    return false;
  }
  // The copy can inherit a read-only mode from the template, which would stop the export from
  // writing to it.
  fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
  CollabSet filled = definition;
  filled.path = copy.string();
  filled.templatePath = templatePath;
  filled.TemplTimeStamp = app::GetFileWriteTime(templatePath);
  if (ExportCollaborationWorkbook(doc, filled, true) != CollabExportResult::Written) {
    why = "the workbook could not be filled";
    fs::remove(copy, error);
    return false;
  }
  fs::rename(copy, target, error);
  if (error) {
    why = error.message();
    std::error_code ignored;
    fs::remove(copy, ignored);
    return false;
  }
  // The export ran on the temporary path, which no longer exists after the rename.
  filled.path = target.string();
  definition = std::move(filled);
  return true;
}

void AddOrReplaceCollabSet(std::vector<CollabSet>& sets, const CollabSet& definition) {
  const auto same = std::find_if(sets.begin(), sets.end(),
                                 [&definition](const CollabSet& set) { return set.path == definition.path; });
  if (same != sets.end())
    *same = definition;
  else
    sets.push_back(definition);
}

} // namespace vantrel

// Collaboration workbooks on disk: the template a new workbook is copied from, the names the
// files get, how many items a scope holds now, the creation of a workbook that never leaves a
// half-made file nor loses the old one, and the project's list of definitions.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/document/document/collaboration_sets.h"

namespace vantrel {

class CScriptDoc;

// What the names of the project's workbooks hold between the project and the description.
inline constexpr const char* kCollabFileMark = " - XC - ";

// The template of the project's `ExcelCollab` option: the settings' collaboration template
// folder with "In Place.xlsx" (1) or "By Selection.xlsx" (2); the folder itself otherwise.
std::string CollabTemplatePath(const CScriptDoc& doc);
// "xlsx" or "xlsm" (lower case) when the path ends so, ignoring case; empty otherwise.
std::string CollabWorkbookExtension(const std::string& path);

// "<project> - XC - <name>.<extension>", the name made a valid file name.
std::string CollabWorkbookFileName(const CScriptDoc& doc, const std::string& name,
                                   const std::string& extension);
// The file name inside the folder; nullopt when the name would lead out of it.
std::optional<std::filesystem::path> CollabPathInFolder(const std::string& folder,
                                                        const std::string& fileName);

// The items a definition of the scope holds now, counted as the export writes them: the hot
// list (1), the level (2), the filter's values (9), the per-value filter's values together
// (12); 0 for a hot-list file (11, read only when the workbook is written) and other codes.
int CountScopeItems(CScriptDoc& doc, const CollabSet& definition, int itemsType);

// One workbook of a set made one per value: the value, its definition and its file.
struct CollabValueWorkbook {
  std::string value;
  CollabSet definition;
  std::filesystem::path target;
};
// The workbooks of `FilterValuesMult` in set order, each a copy of the definition choosing
// one value (scope 9), in the folder with the template's extension. Empty with `error` set
// when a name leads out of the folder or two values would make the same file (names that
// differ only in case are one file where the workbooks are opened).
std::vector<CollabValueWorkbook> PlanValueWorkbooks(const CScriptDoc& doc, const CollabSet& definition,
                                                    const std::string& folder, const std::string& extension,
                                                    std::string& error);

// Copies the template beside the target under a temporary name, fills the copy through the
// export and only then renames it over the target: an existing workbook is replaced only by
// a complete new one, and a failure leaves no copy behind. On success the definition holds
// the target, the template, the template's write time and the export's stamps. False
// otherwise, `why` saying what failed (the export also says so in the document's messages).
[[nodiscard]] bool CreateCollabWorkbook(CScriptDoc& doc, CollabSet& definition,
                                        const std::string& templatePath, const std::filesystem::path& target,
                                        std::string& why);

// The definition replaces the one of the list with the same path (exact comparison), or
// goes at the end of the list.
void AddOrReplaceCollabSet(std::vector<CollabSet>& sets, const CollabSet& definition);

} // namespace vantrel

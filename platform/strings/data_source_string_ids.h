// The texts only the data-source manager and its windows show: the combos' entries, the
// slots' status texts, the source kinds, and the questions and notes of the manager.
#pragma once

namespace vantrel::platform {

inline constexpr int kIdsWordAdd = 33312;              // the type combo's heading
inline constexpr int kIdsWordTextFiles = 34287;        // the text-file kind
inline constexpr int kIdsWordRemove = 33725;           // the remove combo's heading
inline constexpr int kIdsWordUnchecked = 34193;        // remove the unticked sources
inline constexpr int kIdsWordLastAccessed = 33564;     // a status tooltip's line
inline constexpr int kIdsStatusPending = 33687;        // a source was never read
inline constexpr int kIdsStatusAwaitingUpdate = 34202; // changed, not applied yet
inline constexpr int kIdsStatusUpToDate = 33818;
inline constexpr int kIdsStatusNewerFile = 33638;
inline constexpr int kIdsSourcesNotApplied = 34203; // Exit's warning
inline constexpr int kIdsSourceKindExcel = 40100;
inline constexpr int kIdsSourceKindRuz = 40101;
inline constexpr int kIdsSourceKindOdbc = 40102;
inline constexpr int kIdsSourceKindJson = 40103;
inline constexpr int kIdsSourceKindSqlite = 40104;
inline constexpr int kIdsSourceKindProjectDb = 40105;
inline constexpr int kIdsMappedHistorySourcesNotBuilt = 40106;
inline constexpr int kIdsNotAvailableShort = 40107; // "NA"
inline constexpr int kIdsConnectionEditorTitle = 40108;
inline constexpr int kIdsTableBrowserTitle = 40109;
inline constexpr int kIdsDistinctTypesTitle = 40110;
inline constexpr int kIdsColumnsDialogTitle = 40111;
// A read that went on without one of its sources ("%s" the source), the manager's note of
// it ("%s" the project) and its notes of a database that refused the connection.
inline constexpr int kIdsSourceNotRead = 43650;
inline constexpr int kIdsReadWithoutSources = 43651;
inline constexpr int kIdsSourceTablesRefused = 43652;
inline constexpr int kIdsTableConnectionRefused = 43653;

} // namespace vantrel::platform

// Writing the project definition file (.VTProj): one XML document in UTF-16 with a
// byte-order mark, built completely in memory in a fixed outline and written in one go
// through a temp file and a rename, so the old file stays whole when a save fails.
//
// Outline of Project: comment + System (settings attributes and children), OverrideReport,
// ProjectViews, OpenViews, Graph0..Graph4, Bookmarks, ProjCollabSets, CollabSets,
// DataSources, comment + SnapShot (once data is read), comment + Ancillary (when there are
// row types or ancillary lists), ProjCollab, comment + ZELTArchive, ProjMgmt.
//
// The project password is never written recoverably: System keeps only its salted hash.
// Connect strings are written without their password pairs. File time stamps are UTC.
#pragma once

#include <pugixml.hpp>
#include <string>

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::project_file {

inline constexpr const char* kSnapshotComment = "Project snapshot file";
inline constexpr const char* kAncillaryComment =
    "Data source for ancillary item-level data, e.g. conversion factors";
inline constexpr const char* kArchiveComment = "ZELT archive file";

// Builds the definition document of the project for the file `path` (paths inside are
// relative to its folder). Steps with side effects on the database are not taken here.
void BuildProjectDefinition(CScriptDoc& document, const std::string& path, pugi::xml_document& xml);

} // namespace vantrel::project_file

namespace vantrel {

// Builds the whole definition file in memory and replaces `path` with it atomically.
// False when nothing was written (see project_definition_writer.h).
[[nodiscard]] bool WriteProjectDefinition(CScriptDoc& doc, const std::string& path, bool skipCompaction);

// Writes the definition file again after a pipeline step (interactive, data read, items
// present, file exists). Always true.
bool RewriteProjectDefinition(CScriptDoc& doc);

} // namespace vantrel

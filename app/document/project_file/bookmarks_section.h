// Bookmarks (child of Project): the project's saved layouts, one Bookmark element per
// layout in name order, and the name of the active layout. A layout keeps the settings of
// the views named in its settings-views set (exceptions, graphs, reports, override view,
// override report, tracking, query report, diagnostics, FVA report) and, for the product
// mapping report and the ERP output, of the views open in it.
#pragma once

#include <pugixml.hpp>
#include <string>

#include "app/document/document/state/bookmark.h"

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::project_file {

// Always adds Bookmarks (also for no layouts). The active layout is named only while the
// project has forecasts and the windows still show that layout.
void WriteBookmarks(const CScriptDoc& document, pugi::xml_node project, const BookmarkMap& layouts);

// Replaces the layouts by those of the file and sets the active name (both empty without a
// Bookmarks element). Override-view rows the project no longer defines are dropped; graph
// components the project's graph no longer has are removed. The project's own custom-Y rows
// are left as they were.
void ReadBookmarks(CScriptDoc& document, pugi::xml_node project, BookmarkMap& layouts,
                   std::string& activeName, ProjectSettingsRecord& settings);

// The exception report type of an exception view kind; -1 for other kinds.
int ExceptionTypeOfViewKind(int kind);
// The view kind of graph window 0 .. 4.
int GraphViewKind(int graph);

} // namespace vantrel::project_file

// What the adapters of the project database session share: the document, its view for the
// database object, the database object (CZeltDb) whose gateways the adapters work through,
// the override services handed to the hierarchy, and the state that lasts as long as the
// session. Each adapter (the zelt_*.h files beside this one) implements one area of the
// session over it; ZeltProjectDatabase owns it and them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/core/items/stopwatch.h"
#include "app/document/document/document_services.h"

namespace vantrel::data {
class CZeltDb;
}

namespace vantrel {

class CScriptDoc;
class DocumentZeltView;
class ZeltOverrideDatabase;
class ZeltOverrideRowStore;
class ZeltOverrideReportSource;

struct ZeltSessionCore {
  // The clock times how long a good connection check is trusted.
  ZeltSessionCore(CScriptDoc& document, ProjectDatabase& owner, const StopwatchClock& stopwatch);
  ~ZeltSessionCore();
  ZeltSessionCore(const ZeltSessionCore&) = delete;
  ZeltSessionCore& operator=(const ZeltSessionCore&) = delete;

  bool IsConnected() const;
  // The connect string to open: the given one, or for a project without a database that
  // keeps SQLite projects, a new temporary SQLite file that the first save names after the
  // project. Empty when there is nothing to open.
  std::string ResolveConnectString(const std::string& connectString);
  // Removes the record of a step that failed (see ZeltExportPass::Export).
  void DiscardOpenedExport();

  CScriptDoc& doc;
  // The session the adapters belong to, for an adapter that uses another area.
  ProjectDatabase& session;
  std::unique_ptr<DocumentZeltView> view;
  std::unique_ptr<data::CZeltDb> db;
  std::unique_ptr<app::OverrideStore> overrideStore; // made on the first override import
  std::unique_ptr<ZeltOverrideDatabase> overrideDatabase;
  std::unique_ptr<ZeltOverrideRowStore> overrideRowStore;
  std::unique_ptr<ZeltOverrideReportSource> overrideReports;
  // The mark that the in-place overrides a forecast reloaded have been written; it lives as
  // long as the session: the connection it is made for.
  bool reloadedOverridesMarked = false;
  // The export record the last AddExport opened, until the step's Export has run, and the
  // record that was current before it: a failed step's record is removed again.
  int openedExportId = 0;
  int exportIdBefore = -1;
  // The last successful connection check: a second check within the memo's span runs no query.
  const StopwatchClock* clock;
  std::uint32_t lastGoodCheck = 0; // the clock's milliseconds at the last good check
  bool checkedOnce = false;
};

} // namespace vantrel

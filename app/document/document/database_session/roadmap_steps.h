// The roadmap of the forecast pipeline: its steps across origins, hierarchies and units, and
// the project's in-place and committed override rows the steps count, move and delete.
#pragma once

#include "app/document/document/database_session/project_database_types.h"

namespace vantrel {

class RoadmapSteps {
 public:
  virtual ~RoadmapSteps() = default;
  // Moves this project's in-place override rows into its committed overrides under the
  // current roadmap step; false when the move failed, which keeps them in place (the
  // database reports it).
  [[nodiscard]] virtual bool CommitIPOverrides() = 0;
  // Deletes every in-place override row of this project; false when the database refused
  // (the rows stay).
  [[nodiscard]] virtual bool DeleteProjectIPOverrides() = 0;
  // Replaces this project's in-place override rows by the committed rows of its latest
  // roadmap step at the current origin, hierarchy and units (none without such a step), so
  // that the reconciliation finds the step's overrides again; the number of rows restored.
  virtual int RestoreIPOverrides() = 0;
  // This project's in-place override rows; other projects' rows of the database do not count.
  virtual int CountProjectIPOverrides() = 0;
  // Whether this project has any in-place override rows.
  virtual bool HasIPOverrideRows() = 0;
  // Deletes this project's in-place override rows of the periods before `period` (0 or
  // below: all of them); the number of rows deleted.
  [[nodiscard]] virtual int DeleteProjectIPOverridesBefore(int period) = 0;
  // This project's committed override rows: of every origin, and of one origin.
  virtual int CountProjectOverrides() = 0;
  virtual int CountOriginOverrides(int origin) = 0;
  // Deletes this project's committed override rows of the origin, or with `softDelete`
  // marks them for deletion (status 3); false when the change failed.
  [[nodiscard]] virtual bool DeleteOriginOverrides(int origin, bool softDelete) = 0;
  // Brings the values of this project's in-place override rows into line with the items'
  // forecasts; the number of rows updated.
  virtual int SyncIPOverrideValues() = 0;
  // Adds a roadmap step of the type under the current export record; false when it was not
  // stored.
  [[nodiscard]] virtual bool AddRoadmapStep(int stepType) = 0;
  // Whether the project's latest roadmap step belongs to its current hierarchy, units and
  // forecast origin.
  virtual bool IsLastStepCurrent() = 0;
  // The newest step of the project at the current origin made under the current hierarchy
  // and units; 0 when a newer step of another state holds overrides, or there is none.
  virtual int FindRestoreStep() = 0;
  // The newest step at the current origin that holds overrides, else the oldest step;
  // INT_MAX when the project has no step there.
  virtual int FindLastOverrideStep() = 0;
  // Deletes the project's steps at the current origin after the step, with their rows.
  [[nodiscard]] virtual bool RestoreRoadmapStep(int step) = 0;
  // Override rows at the origin made under a hierarchy or units other than the defaults.
  virtual int CountForeignOverrides(int origin) = 0;
  // The id of the stored hierarchy with these level columns, made when missing; 0 when it
  // can be neither found nor made.
  virtual int FindOrCreateHierarchyId(const std::vector<int>& levelOrder) = 0;
  // Whether the project's latest export was made in the hierarchy it shows now; false
  // without a connection or an export.
  virtual bool IsLastExportInCurrentHierarchy() = 0;
  // The mark that the in-place overrides a forecast reloaded have been written to the
  // committed override table; it stays set for the life of the database object.
  virtual bool ReloadedOverridesMarked() const = 0;
  virtual void MarkReloadedOverrides() = 0;
};

} // namespace vantrel

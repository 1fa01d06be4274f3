// RoadmapSteps over the project's CZeltDb and its gateways (see ZeltSessionCore).
#pragma once

#include "app/document/database/zelt_session_core.h"
#include "app/document/document/database_session/roadmap_steps.h"

namespace vantrel {

// Adapts the roadmap-step interface to the shared session core. It holds no data of its own beyond
// a reference to that core, through which it reaches the database object. The reloaded-overrides
// mark is read and set right in the core, so other adapters over the same core see the same value.
class ZeltRoadmapSteps final : public RoadmapSteps {
 public:
  // Keeps a reference, not a copy, so the core has to outlive this adapter.
  explicit ZeltRoadmapSteps(ZeltSessionCore& core) : core_(core) {}

  [[nodiscard]] bool DeleteProjectIPOverrides() override;
  int CountProjectIPOverrides() override;
  bool HasIPOverrideRows() override;
  [[nodiscard]] int DeleteProjectIPOverridesBefore(int period) override;
  int CountProjectOverrides() override;
  int CountOriginOverrides(int origin) override;
  [[nodiscard]] bool DeleteOriginOverrides(int origin, bool softDelete) override;
  int SyncIPOverrideValues() override;
  [[nodiscard]] bool CommitIPOverrides() override;
  int RestoreIPOverrides() override;
  [[nodiscard]] bool AddRoadmapStep(int stepType) override;
  bool IsLastStepCurrent() override;
  int FindRestoreStep() override;
  int FindLastOverrideStep() override;
  [[nodiscard]] bool RestoreRoadmapStep(int step) override;
  int CountForeignOverrides(int origin) override;
  int FindOrCreateHierarchyId(const std::vector<int>& levelOrder) override;
  bool IsLastExportInCurrentHierarchy() override;
  // The mark lives as long as the session: the connection it is made for.
  bool ReloadedOverridesMarked() const override { return core_.reloadedOverridesMarked; }
  // Nothing in this class sets the mark back to false, so a repeated call changes nothing.
  void MarkReloadedOverrides() override { core_.reloadedOverridesMarked = true; }

 private:
  ZeltSessionCore& core_;
};

} // namespace vantrel

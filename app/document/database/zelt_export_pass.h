// ExportPass over the project's CZeltDb and its gateways (see ZeltSessionCore).
#pragma once

#include "app/document/database/zelt_session_core.h"
#include "app/document/document/database_session/export_pass.h"

namespace vantrel {

class ZeltExportPass final : public ExportPass {
 public:
  explicit ZeltExportPass(ZeltSessionCore& core) : core_(core) {}

  void SetPending(PendingExport kind) override;
  bool IsPending(PendingExport kind) const override;
  void ClearPending(PendingExport kind) override;
  bool CanExport(PendingExport kind) const override;
  [[nodiscard]] bool UpdateProjectInfo(int reserved) override;
  [[nodiscard]] bool SaveSettings() override;
  [[nodiscard]] bool AddExport(int stepNumber, const std::string& text) override;
  // A step that fails removes the export record its AddExport opened when no row refers to
  // it, so a failed step leaves no empty record behind (and the earlier one is current).
  [[nodiscard]] bool Export(PendingExport kind, const ExportArguments& arguments) override;
  std::vector<std::string> TakeFailedExportTables() override;
  int CurrentExportId() const override;
  platform::OleDate GetProjectLastUpdated() override;
  std::vector<data::ProjectUpdateRecord> ReadUpdateRecords() override;
  [[nodiscard]] bool ExportExternalTypes() override;
  [[nodiscard]] bool ExportProjectOverrides() override;
  // The rows are laid out by the database's numeric-output layout without a connection:
  // only the table is written.
  [[nodiscard]] bool WriteNumericOutputRows(const std::vector<int>& items, bool exportFlag,
                                            app::CSheetTable& table, std::map<int, int>& widths,
                                            std::map<int, int>* rowItems) override;
  [[nodiscard]] bool WriteNumericOutputTable(platform::OdbcConnection& connection, const std::string& table,
                                             const std::vector<int>& items, bool exportFlag,
                                             const std::set<int>& skipRows) override;
  [[nodiscard]] bool ExportAllModifiers() override;
  [[nodiscard]] bool ExportItemModifiers(const std::vector<int>& items) override;

 private:
  ZeltSessionCore& core_;
};

} // namespace vantrel

// Schema upgrades of project databases written by older versions: which upgrade steps a
// project's last writer calls for, and the reporting views the steps replace around the
// tables they change. The views are built elsewhere; the upgrade asks for them by id (and
// level, for the views named per hierarchy level) through ZeltUpgradeViewMaker.
#pragma once

#include <string_view>
#include <vector>

namespace vantrel::data {

class ZeltUpgradeViewMaker {
 public:
  virtual ~ZeltUpgradeViewMaker() = default;
  // Creates the view, dropping an existing one first when `replace` is set.
  virtual bool CreateView(int viewId, int level, bool replace) = 0;
  virtual bool DropView(int viewId, int level) = 0;
};

class CZeltDb;

// The maker a CZeltDb upgrades with unless told otherwise: its own reporting views.
class ZeltDbViewMaker final : public ZeltUpgradeViewMaker {
 public:
  explicit ZeltDbViewMaker(CZeltDb& db) : db_(db) {}
  bool CreateView(int viewId, int level, bool replace) override;
  bool DropView(int viewId, int level) override;

 private:
  CZeltDb& db_;
};

// Versions compare component by component as integers; a version that ends while equal to
// the other's first components is the earlier one ("8.3" < "8.3.0.0"); an empty version is
// earlier than any other. Negative, zero or positive as a is before, equal to or after b.
int CompareProductVersions(std::string_view a, std::string_view b);
// The last writer's major version on the common scale of the upgrade steps (-1 and below:
// no version).
int NormalizedMajorVersion(int productCode, std::string_view version);
// The upgrade steps (1 to 8) a project last written by that product and version runs.
std::vector<int> UpgradeStepsToRun(int productCode, std::string_view version);

} // namespace vantrel::data

// The Basic page of the Options sheet (dialog 183): the folders of input data, project files
// and output files, the horizon, the confidence limits, negative forecasts and the lead time
// of the safety stock. The page keeps its own copy of these values, taken from the document
// (the project folder from the settings' folders) when it is made; they reach the document
// only through ApplyToDocument after the sheet's OK.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ui/options/options_page.h"

namespace vantrel::ui {

inline constexpr int kBasicPageId = 183;
inline constexpr int kIdInputFolder = 1481;
inline constexpr int kIdBrowseInputFolder = 1017;
inline constexpr int kIdProjectFolder = 1697;
inline constexpr int kIdBrowseProjectFolder = 1019;
inline constexpr int kIdOutputFolder = 1680;
inline constexpr int kIdBrowseOutputFolder = 1018;
inline constexpr int kIdHorizonLabel = 1991;
inline constexpr int kIdHorizon = 1473;
inline constexpr int kIdHorizonSpin = 1853;
inline constexpr int kIdLowerLabel = 1999;
inline constexpr int kIdLower = 1519;
inline constexpr int kIdUpperLabel = 2031;
inline constexpr int kIdUpper = 2060;
inline constexpr int kIdNegativeForecasts = 1533;
inline constexpr int kIdLeadTimeLabel = 1994;
inline constexpr int kIdLeadTime = 1434;
inline constexpr int kHorizonMax = 20000;

struct BasicValues {
  std::string inputFolder;
  std::string projectFolder;
  std::string outputFolder;
  int horizon = 0;
  double lower = 0;
  double upper = 0;
  bool negativeForecasts = false;
  double leadTime = 0;
};

// The folder with the platform's separator at its end; an empty text becomes the separator.
std::string WithTrailingSeparator(std::string folder);

class CTabBasic final : public OptionsPage {
 public:
  explicit CTabBasic(PropertyPageBase& base);

  const BasicValues& Values() const { return values_; }
  // The folder a browse button fills, and the title string of its chooser.
  struct Browse {
    int editId = 0;
    int titleId = 0;
  };
  static std::optional<Browse> BrowseOf(int buttonId);
  // A folder picked with a browse button: the edit gets it with the separator at its end.
  void FolderChosen(int buttonId, const std::string& folder);

  // Every field read, then the folders (only while the project has no data), then the
  // numbers.
  std::optional<PageRefusal> RefusedInput() const override;
  // The fields read and the numbers checked.
  std::optional<PageRefusal> RefusedOnLeave() const override;
  void ApplyToDocument() override;
  void SetAsDefault() override;
  bool SetAsDefaultEnabled() const override;
  std::vector<PageTooltip> Tooltips() const override;

 protected:
  void Load() override;
  void Save() override;
  void UpdateControls() override;

 private:
  // The fields of the page as typed; a field that cannot be read refuses with the platform's
  // message.
  std::optional<PageRefusal> Read(BasicValues& into) const;
  static std::optional<PageRefusal> RefusedNumbers(const BasicValues& values);
  std::optional<PageRefusal> RefusedFolders(const BasicValues& values) const;

  BasicValues values_;
};

} // namespace vantrel::ui

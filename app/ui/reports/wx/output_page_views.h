// The views of the four output design pages, each over its page of the sheet.
#pragma once

#include "app/commands/reports/output_format_page.h"
#include "app/commands/reports/output_include_page.h"
#include "app/commands/reports/output_layout_page.h"
#include "app/commands/reports/output_statistics_page.h"
#include "app/ui/reports/wx/design_page_view.h"

class wxCheckListBox;

namespace vantrel::ui {

// Page 165: totals, redundant cells, items without forecast, the Pareto rows and the list of
// status, attribute, description, comment and units columns.
class OutputLayoutView final : public DesignPageView {
 public:
  OutputLayoutView(wxWindow* parent, COutputLayoutTab& page);

 protected:
  void Fill() override;
  void Pull() override;

 private:
  COutputLayoutTab& page_;
  wxCheckListBox* list_ = nullptr;
};

// Page 166: the label columns, the value series, the seasonal-index epoch, the additional
// rows and the custom period range.
class OutputIncludeView final : public DesignPageView {
 public:
  OutputIncludeView(wxWindow* parent, COutputIncludeTab& page);

 protected:
  void Fill() override;
  void Pull() override;

 private:
  COutputIncludeTab& page_;
};

// Page 167: the statistics rows and the model properties with their shared width.
class OutputStatisticsView final : public DesignPageView {
 public:
  OutputStatisticsView(wxWindow* parent, COutputWSSTab& page);

 protected:
  void Fill() override;
  void Pull() override;

 private:
  COutputWSSTab& page_;
  wxCheckListBox* list_ = nullptr;
};

// Page 164: the data mode, orientation, headings, totals, record layout, prefix and the
// separators of text outputs.
class OutputFormatView final : public DesignPageView {
 public:
  OutputFormatView(wxWindow* parent, COutputFormatTab& page);

 protected:
  void Fill() override;
  void Pull() override;

 private:
  COutputFormatTab& page_;
};

} // namespace vantrel::ui

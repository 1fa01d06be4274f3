#include "app/core/settings/option_working_copies.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(OptionWorkingCopiesTest, CopiesAreIndependentOfTheirSources) {
  _inivalex settings;
  settings.Horizon = 12;
  settings.ForecastPrefix = "FC";
  ReceiveApplicationOptions(settings);

  _inivalex document;
  document.Horizon = 24;
  ReceiveDocumentOptions(document);

  OptionWorkingCopies& copies = GetOptionWorkingCopies();
  EXPECT_EQ(copies.application, settings);
  EXPECT_EQ(copies.document, document);
  EXPECT_EQ(copies.documentAtStart, document);

  // A page edits its working copy; the sources and the start copy stay as they were.
  copies.document.Horizon = 36;
  copies.application.ForecastPrefix = "X";
  EXPECT_EQ(document.Horizon, 24);
  EXPECT_EQ(settings.ForecastPrefix, "FC");
  EXPECT_EQ(copies.documentAtStart.Horizon, 24);
  EXPECT_EQ(&GetOptionWorkingCopies(), &copies);
}

} // namespace
} // namespace vantrel

// Registers the writers of the override reports (kinds 4, 29, 30 and 31) with the report frame.
#pragma once

namespace vantrel {

void RegisterOverrideReportWriters();

} // namespace vantrel

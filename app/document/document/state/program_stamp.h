// The stamp of the running program that every project settings record carries from its
// construction, until a project file gives the stamp of the program that wrote it: product,
// version, snapshot format, locale and machine.
#pragma once

#include "app/document/document/state/project_settings_record.h"

namespace vantrel {

// The facts of the running program and machine (the machine's read once per process).
ProjectInformation CurrentProgramStamp();

} // namespace vantrel

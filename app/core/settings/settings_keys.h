// The option keys of the settings file (the options record's fields that the file stores).
#pragma once

#include "app/core/settings/ini_values.h"
#include "app/core/settings/inival.h"

namespace vantrel {

// Reads every option key with its default and reading rule, the option groups included.
// Folders, colours, the object's own keys and the fields set without a key are the
// settings object's part.
void ReadOptionKeys(const IniPath& ini, _inivalex& options);
// Writes every option key that the file keeps, the option groups included.
void WriteOptionKeys(const IniPath& ini, const _inivalex& options);

} // namespace vantrel

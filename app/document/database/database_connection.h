// Connecting the project database and the data-source connection: the connection editor,
// the project database opened, checked and made when missing.
#pragma once

#include <memory>
#include <string>

#include "app/document/document/document_services.h"

namespace vantrel {} // namespace vantrel

// The three options records that the option property pages work on, one set for the
// process. Created empty at start-up; the pages fill them when they are created and the
// pages and dialogs that apply settings copy their results into `application` and
// `document`. Main (user-interface) thread only.
#pragma once

#include "app/core/settings/inival.h"

namespace vantrel {

struct OptionWorkingCopies {
  _inivalex application;     // receives the application settings' options
  _inivalex document;        // receives the document's options; applied results go here
  _inivalex documentAtStart; // the document's options as they were when the page was created
};

OptionWorkingCopies& GetOptionWorkingCopies();

// Copies the application settings' options into the first working copy.
void ReceiveApplicationOptions(const _inivalex& options);
// Copies the document's options into the two document copies.
void ReceiveDocumentOptions(const _inivalex& options);

} // namespace vantrel

// The document's side of its add-comment window: closing it (whether it shows is
// DocumentViews::IsCommentWindowShown).
#pragma once

namespace vantrel {

class CScriptDoc;

// Closes a visible add-comment window: with `ask`, text not yet posted is offered for
// saving first ("Save changes to <item>?", Yes posts it); without, it is discarded. The
// window saves its item as it closes and the document forgets it.
void CloseCommentDialog(CScriptDoc& doc, bool ask);

} // namespace vantrel

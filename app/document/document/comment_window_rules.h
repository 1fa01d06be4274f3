// The document's side of its add-comment window: whether it shows, and closing it.
#pragma once

namespace vantrel {

class CScriptDoc;

// The window exists and is visible.
bool IsCommentWindowShown(const CScriptDoc& doc);

// Closes a visible add-comment window: with `ask`, text not yet posted is offered for
// saving first ("Save changes to <item>?", Yes posts it); without, it is discarded. The
// window saves its item as it closes and the document forgets it.
void CloseCommentDialog(CScriptDoc& doc, bool ask);

} // namespace vantrel

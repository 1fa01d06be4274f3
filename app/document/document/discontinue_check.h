// The check a new modifier text passes before an item stores it when the text discontinues
// the item (DISCONT, or DISCONTAFT with its year and period): the date may not lie after the
// discontinuation of an ancestor, nor before one of a descendant or before a descendant's
// overrides.
#pragma once

#include <string>

namespace vantrel {

class CScriptDoc;

// 0 when the text is accepted: the index is negative, the text does not discontinue, or it
// leaves the item's discontinuation as it is. Otherwise the discontinue point E is the
// forecast origin for DISCONT and the later of the origin and the DISCONTAFT period. Refused
// (message 37071 for the item, the result) in a collaboration child, when the nearest
// discontinued ancestor stops before E (message 34219 as well, shown in a box where a user
// may be asked), and when an active descendant stops after E or holds an override after E
// (a message names the descendant).
int CheckDiscontinueModifier(CScriptDoc& doc, int index, const std::string& text);

} // namespace vantrel

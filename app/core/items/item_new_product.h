#pragma once

// A new product forecast by analogy (item_new_product.cpp): the analog helper an item's
// by-analogy model names, how its window and seasons line up with the item, and the analog's
// total scaled to the item. They read the item's public state only.

namespace vantrel {

class CItem;
class CModelByAnalogy;

// The helper the model names as analog; null for an empty or unknown name.
const CItem* FindAnalogItem(const CItem& item, const CModelByAnalogy& model);
// Periods the analog is shifted so its seasons match the item's (0 .. nPpy - 1); 0 unless
// the line's model is by analogy, the analog exists and the model aligns seasons.
int GetAnalogSeasonOffset(const CItem& item, const CModelByAnalogy& model);
// The model's own horizon when it has one, else the clipped history span plus the horizon.
int GetAnalogWindowLength(const CItem& item, const CModelByAnalogy& model);
// The launch period for an item without history that uses its launch date (-1 without a
// valid one); otherwise the first clipped history period.
int GetNewProductStartPeriod(const CItem& item, const CModelByAnalogy& model);
// Where the analog starts relative to the end of the `historyLength` fitted values: the
// launch period minus the first forecast period for an item without history that uses its
// launch date, else -historyLength.
int GetAnalogStartOffset(const CItem& item, const CModelByAnalogy& model, int historyLength);
// The analog's total scaled to the item (by ratio, or by the engine for the extending form);
// -9999 without an analog or when either window is shorter than the history span.
double ForecastNewProduct(const CItem& item, const CModelByAnalogy& model);
// The item's history in current units over `count` periods from `first`; -9999 as soon as a
// units factor is missing.
double SumSeriesRange(const CItem& item, int first, int count);
// Whether the analog can carry the item: its first `launchPeriods` periods do not sum to 0,
// and while the item's history from `first` to `last` is not all 0, neither are the analog's
// values lined up with it (the analog's first period at `first`).
bool IsAnalogUsable(const CItem& item, const CItem& analog, int first, int last, int launchPeriods);

} // namespace vantrel

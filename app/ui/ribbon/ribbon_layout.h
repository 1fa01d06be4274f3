// The ribbon's structure with the labels of the ribbon label table (the string texts are
// applied over them).
#pragma once

#include <vector>

#include "app/ui/ribbon/ribbon_model.h"

namespace vantrel::ui {

// Home, Forecasting, Reports, Import, Export, Operations and Help, in this order.
std::vector<RibbonCategory> RibbonLayoutCategories();
// The File tab's entries (New, Open, Save, Save As, Close, Exit).
RibbonCategory RibbonLayoutBackstage();

} // namespace vantrel::ui

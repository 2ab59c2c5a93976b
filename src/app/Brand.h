#pragma once

#include "design/RBDynamicColor.h"

// The brand's own colours beyond the design tokens.
namespace Brand {

// The brand highlight ("rb.pop"): light #E89F1C, dark #FFC23D. The day strip uses it too.
const RBDynamicColor &pop();

} // namespace Brand

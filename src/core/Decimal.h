#pragma once

// Rounding of amounts as the service's figures are shown: to a number of decimals, with a tie
// (an exact half in the value as stored) going to the even digit, the way bookkeeping rounds.
// Qt's own formatting rounds ties away from zero, so the merch and money texts round here
// first and format the rounded value.
namespace Decimal {

// `value` rounded to `digits` decimals (0 to 15), ties to even. NaN and infinities stay.
double roundHalfEven(double value, int digits);

} // namespace Decimal

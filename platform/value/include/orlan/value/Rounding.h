#pragma once

namespace orlan {

// Round(x, n): n decimal places, an exact half to the even digit.
// "Exact" is judged on the shortest decimal form of x, so an amount entered
// as 2.675 is a half even though its binary double lies a little below it.
double Round(double x, int numDecimalsAfterPoint = 0);

// Rounding with a half going away from zero, as number formats round.
double RoundHalfAwayFromZero(double x, int numDecimalsAfterPoint);

}  // namespace orlan

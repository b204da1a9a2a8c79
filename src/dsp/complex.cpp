/*
 * Plain value arithmetic on the Re/Im pair used by the DSP code.
 */
#include "dsp/complex.h"

#include <cmath>

namespace lumira {

Complex MakeComplex(double re, double im) { return Complex{re, im}; }

Complex ComplexAdd(Complex a, Complex b) { return Complex{a.Re + b.Re, a.Im + b.Im}; }

Complex ComplexMul(Complex a, Complex b) {
  return Complex{a.Re * b.Re - a.Im * b.Im, a.Re * b.Im + a.Im * b.Re};
}

Complex ComplexDiv(Complex a, Complex b) {
  // Dividing through by the larger part keeps r within [-1, 1]; for 1 / (2 + i), r = -0.5 and d =
  // 2.5, giving 0.4 - 0.2i.
  if (std::fabs(b.Re) > std::fabs(b.Im)) {
    const double r = -b.Im / b.Re;
    const double d = b.Re * (r * r + 1.0);
    return Complex{(a.Re - a.Im * r) / d, (a.Re * r + a.Im) / d};
  }
  const double r = b.Re / b.Im;
  const double d = b.Im * (r * r + 1.0);
  return Complex{(a.Re * r + a.Im) / d, (a.Im * r - a.Re) / d};
}

double ComplexAbs(Complex a) { return std::sqrt(a.Re * a.Re + a.Im * a.Im); }

Complex ComplexExp(Complex a) {
  const double m = std::exp(a.Re);
  return Complex{m * std::cos(a.Im), m * std::sin(a.Im)};
}

double ComplexPhase(double re, double im) { return std::atan2(im, re); }

// Power10(2) is e^4.605..., which is 100.
double Power10(double x) { return std::exp(x * 2.302585092994046); }

}  // namespace lumira

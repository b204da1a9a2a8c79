#pragma once
// Complex numbers of the DSP blocks and the engine: Re then Im, doubles.

namespace lumira {

struct Complex {
  double Re = 0.0;
  double Im = 0.0;
};

Complex MakeComplex(double re, double im);
Complex ComplexAdd(Complex a, Complex b);
Complex ComplexMul(Complex a, Complex b);
// a / b by Smith's method; |b.Re| == |b.Im| takes the second branch.
Complex ComplexDiv(Complex a, Complex b);
double ComplexAbs(Complex a);
Complex ComplexExp(Complex a);
// Argument in (-pi, pi]; note the order: real part first.
double ComplexPhase(double re, double im);
// 10^x as e^(x*ln 10).
double Power10(double x);

}  // namespace lumira

#pragma once
// Small value types of the 3D scene: points, vectors, 2D points and
// rectangles, axis-aligned boxes. Components are single precision, as the
// scene stores them; products that feed comparisons are formed in double.
//
// Axes: X to the right, Y down (a height is a negative Y), Z into the
// screen; the frame is left-handed.

#include <algorithm>
#include <cmath>
#include <vector>

namespace lumira {

struct TPoint3D {
  float X = 0.0f;
  float Y = 0.0f;
  float Z = 0.0f;

  constexpr TPoint3D() = default;
  constexpr TPoint3D(float x, float y, float z) : X(x), Y(y), Z(z) {}

  constexpr TPoint3D operator+(const TPoint3D& o) const { return {X + o.X, Y + o.Y, Z + o.Z}; }
  constexpr TPoint3D operator-(const TPoint3D& o) const { return {X - o.X, Y - o.Y, Z - o.Z}; }
  constexpr TPoint3D operator-() const { return {-X, -Y, -Z}; }
  constexpr TPoint3D operator*(float f) const { return {X * f, Y * f, Z * f}; }
  constexpr TPoint3D operator/(float f) const { return {X / f, Y / f, Z / f}; }
  constexpr TPoint3D& operator+=(const TPoint3D& o) { return *this = *this + o; }
  constexpr TPoint3D& operator-=(const TPoint3D& o) { return *this = *this - o; }
  constexpr bool operator==(const TPoint3D&) const = default;

  // Dot and cross products in double, rounded once to single.
  float DotProduct(const TPoint3D& o) const {
    return static_cast<float>(double(X) * o.X + double(Y) * o.Y + double(Z) * o.Z);
  }
  TPoint3D CrossProduct(const TPoint3D& o) const {
    return {static_cast<float>(double(Y) * o.Z - double(Z) * o.Y),
            static_cast<float>(double(Z) * o.X - double(X) * o.Z),
            static_cast<float>(double(X) * o.Y - double(Y) * o.X)};
  }
  float Length() const {
    return static_cast<float>(std::sqrt(double(X) * X + double(Y) * Y + double(Z) * Z));
  }
  float Distance(const TPoint3D& o) const { return (*this - o).Length(); }
  // A zero vector stays zero (no division by zero).
  TPoint3D Normalize() const {
    const float len = Length();
    return len > 0.0f ? *this / len : TPoint3D{};
  }
};

// A homogeneous vector: W = 1 for a point, W = 0 for a direction.
struct TVector3D {
  float X = 0.0f;
  float Y = 0.0f;
  float Z = 0.0f;
  float W = 1.0f;

  constexpr TVector3D() = default;
  constexpr TVector3D(float x, float y, float z, float w = 1.0f) : X(x), Y(y), Z(z), W(w) {}
  constexpr explicit TVector3D(const TPoint3D& p, float w = 1.0f) : X(p.X), Y(p.Y), Z(p.Z), W(w) {}

  constexpr TPoint3D ToPoint3D() const { return {X, Y, Z}; }
  constexpr bool operator==(const TVector3D&) const = default;
  // Arithmetic on the 3D part; W is kept from the left operand.
  constexpr TVector3D operator+(const TVector3D& o) const { return {X + o.X, Y + o.Y, Z + o.Z, W}; }
  constexpr TVector3D operator-(const TVector3D& o) const { return {X - o.X, Y - o.Y, Z - o.Z, W}; }
  constexpr TVector3D operator*(float f) const { return {X * f, Y * f, Z * f, W}; }
  constexpr TVector3D operator/(float f) const { return {X / f, Y / f, Z / f, W}; }
  float Length() const { return ToPoint3D().Length(); }
  float Distance(const TVector3D& o) const { return ToPoint3D().Distance(o.ToPoint3D()); }
  TVector3D Normalize() const { return TVector3D(ToPoint3D().Normalize(), W); }
};

struct TPointF {
  float X = 0.0f;
  float Y = 0.0f;

  constexpr TPointF() = default;
  constexpr TPointF(float x, float y) : X(x), Y(y) {}
  constexpr TPointF operator+(const TPointF& o) const { return {X + o.X, Y + o.Y}; }
  constexpr TPointF operator-(const TPointF& o) const { return {X - o.X, Y - o.Y}; }
  constexpr TPointF operator*(float f) const { return {X * f, Y * f}; }
  constexpr bool operator==(const TPointF&) const = default;
  float Length() const { return static_cast<float>(std::hypot(double(X), double(Y))); }
  float Distance(const TPointF& o) const { return (*this - o).Length(); }
};

struct TRectF {
  float Left = 0.0f;
  float Top = 0.0f;
  float Right = 0.0f;
  float Bottom = 0.0f;

  constexpr TRectF() = default;
  constexpr TRectF(float l, float t, float r, float b) : Left(l), Top(t), Right(r), Bottom(b) {}
  constexpr float Width() const { return Right - Left; }
  constexpr float Height() const { return Bottom - Top; }
  constexpr TPointF CenterPoint() const { return {(Left + Right) * 0.5f, (Top + Bottom) * 0.5f}; }
  constexpr bool IsEmpty() const { return !(Right > Left) || !(Bottom > Top); }
  constexpr bool Contains(const TPointF& p) const {
    return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
  }
  // Whether the two share some area (touching edges do not).
  constexpr bool IntersectsWith(const TRectF& o) const {
    return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom;
  }
  constexpr bool operator==(const TRectF&) const = default;
};

// A plane outline: 2D single-precision points. Figures flattened from a path
// are separated by the break marker (16777215, 16777215).
using TPolygon = std::vector<TPointF>;

// Axis-aligned box given by its two extreme corners.
struct TBoundingBox {
  TPoint3D Min;
  TPoint3D Max;

  constexpr TBoundingBox() = default;
  constexpr TBoundingBox(const TPoint3D& mn, const TPoint3D& mx) : Min(mn), Max(mx) {}

  constexpr TPoint3D CenterPoint() const { return (Min + Max) * 0.5f; }
  constexpr float Width() const { return Max.X - Min.X; }
  constexpr float Height() const { return Max.Y - Min.Y; }
  constexpr float Depth() const { return Max.Z - Min.Z; }
  constexpr TPoint3D Size() const { return Max - Min; }
  constexpr bool operator==(const TBoundingBox&) const = default;

  constexpr bool Contains(const TPoint3D& p) const {
    return p.X >= Min.X && p.X <= Max.X && p.Y >= Min.Y && p.Y <= Max.Y && p.Z >= Min.Z &&
           p.Z <= Max.Z;
  }
  // The smallest box holding both this box and the point.
  constexpr TBoundingBox Include(const TPoint3D& p) const {
    return {{std::min(Min.X, p.X), std::min(Min.Y, p.Y), std::min(Min.Z, p.Z)},
            {std::max(Max.X, p.X), std::max(Max.Y, p.Y), std::max(Max.Z, p.Z)}};
  }
  constexpr TBoundingBox Union(const TBoundingBox& o) const { return Include(o.Min).Include(o.Max); }
  // Corner i (0..7): bit 0 picks X, bit 1 Y, bit 2 Z of Max over Min.
  constexpr TPoint3D Corner(int i) const {
    return {(i & 1) ? Max.X : Min.X, (i & 2) ? Max.Y : Min.Y, (i & 4) ? Max.Z : Min.Z};
  }
};

}  // namespace lumira

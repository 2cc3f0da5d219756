#pragma once
// Smooth paths through placed points: a natural cubic spline y(x) through knots, and a curve
// through 2D points made of two of them, x(t) and y(t), where t is the share of the way along
// the polyline (0 at the first point, 1 at the last), so that even steps of t cover the path at
// roughly even speed.
#include <array>
#include <vector>

#include "engine/base/math.h"

class Spline {
 public:
  std::vector<double> xx, yy;  // the knots, xx ascending
  // Segment i (xx[i] to xx[i + 1]): y = a[i] + b[i] u + c[i] u^2 + d[i] u^3 with u = x - xx[i].
  std::vector<double> a, b, c, d;

  Spline() = default;
  Spline(std::vector<double> x, std::vector<double> y) { setValues(std::move(x), std::move(y)); }

  void setValues(std::vector<double> x, std::vector<double> y);
  void calculateCoefficients();
  // The curve at x; below the first knot the first value, above the last the last; NaN
  // without knots, and with one knot anywhere but on it.
  double getValue(double x) const;
  bool checkValues() const { return xx.size() > 1; }
  // Solves A s = rhs in place for a tridiagonal A (no pivoting): rhs becomes s.
  static void solve(std::vector<std::vector<double>>& A, std::vector<double>& rhs);
};

class Spline2D {
 public:
  Spline2D() = default;
  explicit Spline2D(const std::vector<glow::Vec2>& points);
  Spline2D(const std::vector<double>& x, const std::vector<double>& y) { init(x, y); }

  // Logs and leaves the curve unusable for arrays of different lengths or fewer than two points.
  void init(const std::vector<double>& x, const std::vector<double>& y);
  std::array<double, 2> getPoint(double t) const { return {splineX.getValue(t), splineY.getValue(t)}; }
  bool checkValues() const { return splineX.checkValues() && splineY.checkValues(); }
  const Spline& getSplineX() const { return splineX; }
  const Spline& getSplineY() const { return splineY; }
  double getLength() const { return length; }

 private:
  std::vector<double> t;
  Spline splineX, splineY;
  double length = 0;
};

#include "game/hazards/spline.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

void Spline::setValues(std::vector<double> x, std::vector<double> y) {
  xx = std::move(x);
  yy = std::move(y);
  if (xx.size() > 1) calculateCoefficients();
}

void Spline::calculateCoefficients() {
  const size_t n = std::min(xx.size(), yy.size());
  if (n < 2) return;
  a.assign(yy.begin(), yy.begin() + static_cast<std::ptrdiff_t>(n));
  b.assign(n, 0);
  c.assign(n, 0);
  d.assign(n, 0);
  if (n == 2) {
    b[0] = yy[1] - yy[0];  // the knots of a two-point curve are always 0 and 1
    return;
  }
  std::vector<double> h(n - 1);
  for (size_t i = 0; i + 1 < n; ++i) {
    h[i] = xx[i + 1] - xx[i];
    if (h[i] == 0) h[i] = 0.01;  // two knots in one place still make a segment
  }
  // The inner second-derivative coefficients of a natural spline (c at both ends is 0).
  const size_t m = n - 2;
  std::vector<std::vector<double>> A(m, std::vector<double>(m, 0));
  std::vector<double> rhs(m);
  for (size_t i = 0; i < m; ++i) {
    rhs[i] = 3 * ((yy[i + 2] - yy[i + 1]) / h[i + 1] - (yy[i + 1] - yy[i]) / h[i]);
    A[i][i] = 2 * (h[i] + h[i + 1]);
    if (i > 0) A[i][i - 1] = h[i];
    if (i + 1 < m) A[i][i + 1] = h[i + 1];
  }
  solve(A, rhs);
  for (size_t j = 0; j < m; ++j) c[j + 1] = rhs[j];
  for (size_t j = 0; j + 1 < n; ++j) {
    b[j] = (a[j + 1] - a[j]) / h[j] - h[j] * (2 * c[j] + c[j + 1]) / 3;
    d[j] = (c[j + 1] - c[j]) / (3 * h[j]);
  }
}

void Spline::solve(std::vector<std::vector<double>>& A, std::vector<double>& rhs) {
  const size_t n = rhs.size();
  if (n == 0) return;
  for (size_t j = 0; j + 1 < n; ++j) {
    const double m = A[j + 1][j] / A[j][j];
    A[j + 1][j] = m;
    A[j + 1][j + 1] -= m * A[j][j + 1];
    rhs[j + 1] -= m * rhs[j];
  }
  rhs[n - 1] /= A[n - 1][n - 1];
  for (size_t j = n - 1; j-- > 0;) rhs[j] = (rhs[j] - A[j][j + 1] * rhs[j + 1]) / A[j][j];
}

double Spline::getValue(double x) const {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  if (xx.empty() || yy.empty()) return nan;
  if (xx.size() == 1 || a.empty()) return x == xx[0] ? yy[0] : nan;
  const size_t n = std::min(xx.size(), a.size());
  if (x <= xx[0]) return yy[0];
  // The segment starting at the largest knot below x; an exact knot gives its own value.
  const auto it = std::lower_bound(xx.begin(), xx.begin() + static_cast<std::ptrdiff_t>(n), x);
  if (it != xx.begin() + static_cast<std::ptrdiff_t>(n) && *it == x) return yy[static_cast<size_t>(it - xx.begin())];
  const size_t i = std::min(static_cast<size_t>(it - xx.begin()) - 1, n - 1);
  if (i == n - 1) return yy[n - 1];  // beyond the last knot
  const double u = x - xx[i];
  return a[i] + b[i] * u + c[i] * u * u + d[i] * u * u * u;
}

Spline2D::Spline2D(const std::vector<glow::Vec2>& points) {
  std::vector<double> x, y;
  for (const glow::Vec2& p : points) {
    x.push_back(p.x);
    y.push_back(p.y);
  }
  init(x, y);
}

void Spline2D::init(const std::vector<double>& x, const std::vector<double>& y) {
  if (x.size() != y.size()) {
    spdlog::error("Arrays must have the same length.");
    return;
  }
  if (x.size() < 2) {
    spdlog::error("Spline edges must have at least two points.");
    return;
  }
  const size_t n = x.size();
  t.assign(n, 0);
  length = 0;
  for (size_t i = 0; i + 1 < n; ++i) {
    const double dx = x[i + 1] - x[i], dy = y[i + 1] - y[i];
    const double step = dx == 0 ? std::abs(dy) : dy == 0 ? std::abs(dx) : std::sqrt(dx * dx + dy * dy);
    t[i + 1] = t[i] + step;
    length += step;
  }
  // A path of points all in one place has no length to share out: its steps stay 0 and the
  // spline's zero-width segments take over.
  for (size_t i = 1; i + 1 < n; ++i)
    if (length > 0) t[i] /= length;
  t[n - 1] = 1;
  splineX = Spline(t, x);
  splineY = Spline(t, y);
}

// Shapes become polygons (strokes become a quad per piece and a disc per joint, all wound the same
// way), which are filled with the non-zero rule on 16 sub-rows per pixel row with exact horizontal
// coverage; each shape is then blended over the ones before it.
#include "Rasterise.h"

#include <algorithm>
#include <cmath>

namespace lw::icons {

using widgets::TPathPoint;

namespace {

constexpr int kSubRows = 16;
using Polygon = std::vector<TPathPoint>;

float SignedArea(const Polygon& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const TPathPoint &u = p[i], &v = p[(i + 1) % p.size()];
    a += u.X * v.Y - v.X * u.Y;
  }
  return a / 2;
}

// Every polygon of a stroke counter-clockwise (positive area), so their union fills with non-zero
// winding and overlaps do not cancel.
void AddOriented(std::vector<Polygon>& out, Polygon p) {
  if (p.size() < 3) return;
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  out.push_back(std::move(p));
}

Polygon Disc(TPathPoint c, float r) {
  const int n = std::clamp(static_cast<int>(r * 6), 12, 64);
  Polygon p;
  for (int i = 0; i < n; ++i) {
    const float a = 6.2831853f * i / n;
    p.push_back({c.X + r * std::cos(a), c.Y + r * std::sin(a)});
  }
  return p;
}

std::vector<Polygon> StrokePolygons(const std::vector<TPathPoint>& line, bool closed, float halfWidth) {
  std::vector<Polygon> out;
  const size_t n = line.size();
  if (n == 0) return out;
  const size_t segments = closed ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    const TPathPoint a = line[i], b = line[(i + 1) % n];
    const float dx = b.X - a.X, dy = b.Y - a.Y, len = std::hypot(dx, dy);
    if (len < 1e-6f) continue;
    const float nx = -dy / len * halfWidth, ny = dx / len * halfWidth;
    AddOriented(out, {{a.X + nx, a.Y + ny}, {b.X + nx, b.Y + ny}, {b.X - nx, b.Y - ny}, {a.X - nx, a.Y - ny}});
  }
  for (const TPathPoint& p : line) AddOriented(out, Disc(p, halfWidth));
  return out;
}

// Coverage 0 ... 1 per pixel of the union of `polys` (already in pixels), non-zero rule.
std::vector<float> Coverage(const std::vector<Polygon>& polys, int size) {
  std::vector<float> cov(static_cast<size_t>(size) * size, 0.0f);
  struct Edge {
    float X0, Y0, X1, Y1;
    int Dir;
  };
  std::vector<Edge> edges;
  for (const Polygon& p : polys)
    for (size_t i = 0; i < p.size(); ++i) {
      const TPathPoint a = p[i], b = p[(i + 1) % p.size()];
      if (a.Y == b.Y) continue;
      edges.push_back(a.Y < b.Y ? Edge{a.X, a.Y, b.X, b.Y, 1} : Edge{b.X, b.Y, a.X, a.Y, -1});
    }
  std::vector<std::pair<float, int>> cross;
  std::vector<float> row(size + 1);
  for (int py = 0; py < size; ++py) {
    std::fill(row.begin(), row.end(), 0.0f);
    bool any = false;
    for (int s = 0; s < kSubRows; ++s) {
      const float y = py + (s + 0.5f) / kSubRows;
      cross.clear();
      for (const Edge& e : edges)
        if (y >= e.Y0 && y < e.Y1) cross.emplace_back(e.X0 + (y - e.Y0) / (e.Y1 - e.Y0) * (e.X1 - e.X0), e.Dir);
      if (cross.empty()) continue;
      std::sort(cross.begin(), cross.end());
      int winding = 0;
      for (size_t k = 0; k + 1 < cross.size(); ++k) {
        winding += cross[k].second;
        if (winding == 0) continue;
        // Span [x0, x1): whole pixels inside get 1, the two ends their fraction.
        const float x0 = std::clamp(cross[k].first, 0.0f, static_cast<float>(size));
        const float x1 = std::clamp(cross[k + 1].first, 0.0f, static_cast<float>(size));
        if (x1 <= x0) continue;
        any = true;
        const int i0 = static_cast<int>(x0), i1 = static_cast<int>(x1);
        if (i0 == i1) {
          row[i0] += x1 - x0;
          continue;
        }
        row[i0] += (i0 + 1) - x0;
        for (int i = i0 + 1; i < i1; ++i) row[i] += 1.0f;
        if (i1 < size) row[i1] += x1 - i1;
      }
    }
    if (!any) continue;
    for (int x = 0; x < size; ++x) cov[static_cast<size_t>(py) * size + x] = std::min(1.0f, row[x] / kSubRows);
  }
  return cov;
}

}  // namespace

std::vector<uint32_t> Rasterise(const widgets::TVectorImage& image, int size, widgets::TColor ink) {
  const float scale = size / image.ViewBox;
  // Premultiplied RGBA accumulators in 0 ... 1.
  std::vector<float> r(static_cast<size_t>(size) * size), g(r.size()), b(r.size()), a(r.size());
  for (const widgets::TVectorShape& shape : image.Shapes) {
    std::vector<Polygon> polys;
    for (const widgets::TFigure& f : shape.Figures) {
      std::vector<TPathPoint> line = widgets::FlattenFigure(f, scale);
      for (TPathPoint& p : line) p = {p.X * scale, p.Y * scale};
      if (shape.Stroke) {
        for (Polygon& p : StrokePolygons(line, f.Closed, shape.Width * scale / 2)) polys.push_back(std::move(p));
      } else if (line.size() >= 3) {
        polys.push_back(std::move(line));  // filled figures close themselves
      }
    }
    const std::vector<float> cov = Coverage(polys, size);
    const widgets::TColor c = shape.Ink ? ink : shape.Color;
    for (size_t i = 0; i < cov.size(); ++i) {
      const float sa = cov[i] * shape.Opacity;
      if (sa <= 0) continue;
      r[i] = c.R / 255.0f * sa + r[i] * (1 - sa);
      g[i] = c.G / 255.0f * sa + g[i] * (1 - sa);
      b[i] = c.B / 255.0f * sa + b[i] * (1 - sa);
      a[i] = sa + a[i] * (1 - sa);
    }
  }
  std::vector<uint32_t> out(r.size(), 0);
  auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); };
  for (size_t i = 0; i < out.size(); ++i) {
    if (a[i] <= 0) continue;
    out[i] = (byte(a[i]) << 24) | (byte(r[i] / a[i]) << 16) | (byte(g[i] / a[i]) << 8) | byte(b[i] / a[i]);
  }
  return out;
}

}  // namespace lw::icons

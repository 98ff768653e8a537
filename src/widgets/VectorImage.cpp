/*
 * Parses the line-based vector format into shapes whose figures are a start point plus cubic
 * segments, and flattens figures to polylines. ParseVectorImage splits the text into lines and
 * words, gives colours to ParseColor and the rest of a fill or stroke line to ParsePath. ParsePath
 * turns every command and shape into cubics, so FlattenFigure samples only one kind of curve.
 */
#include "widgets/VectorImage.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

namespace lw::widgets {

namespace {

// A line split into words (spaces and commas separate).
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> w;
  std::string cur;
  for (char c : line) {
    // Consecutive separators produce no empty words, and a carriage return is a separator, so CRLF
    // text splits like LF text.
    if (c == ' ' || c == '\t' || c == ',' || c == '\r') {
      if (!cur.empty()) w.push_back(std::move(cur)), cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) w.push_back(std::move(cur));
  return w;
}

bool Number(const std::string& s, float& out) {
  if (s.empty()) return false;
  std::istringstream in(s);
  // The classic locale keeps '.' as the decimal point whatever the user's locale. Requiring end of
  // input rejects trailing text such as "1.5x", and the float must be finite.
  in.imbue(std::locale::classic());
  double v = 0;
  in >> v;
  if (!in || !in.eof()) return false;
  out = static_cast<float>(v);
  return std::isfinite(out);
}

bool ParseColor(const std::string& word, TVectorShape& shape) {
  std::string c = word;
  if (const size_t at = c.find('@'); at != std::string::npos) {
    float op = 1;
    if (!Number(c.substr(at + 1), op) || op < 0 || op > 1) return false;
    shape.Opacity = op;
    c.resize(at);
  }
  if (c == "ink") {
    shape.Ink = true;
    return true;
  }
  if (c.size() != 7 || c[0] != '#') return false;
  uint32_t v = 0;
  // All six hex digits after '#' must be consumed, so a seventh character that is not a hex digit
  // fails.
  const auto r = std::from_chars(c.data() + 1, c.data() + 7, v, 16);
  if (r.ec != std::errc() || r.ptr != c.data() + 7) return false;
  shape.Color = TColor::FromRgb(v);
  return true;
}

TPathPoint Lerp(TPathPoint a, TPathPoint b, float t) { return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t}; }

void AddLine(TFigure& f, TPathPoint from, TPathPoint to) {
  // Control points at a third and two thirds of the way make the cubic exactly the straight
  // segment, which FlattenFigure then detects as straight.
  f.Cubics.push_back(Lerp(from, to, 1.0f / 3));
  f.Cubics.push_back(Lerp(from, to, 2.0f / 3));
  f.Cubics.push_back(to);
}

// An ellipse as four cubic quarter arcs.
TFigure Ellipse(float cx, float cy, float rx, float ry) {
  // This is the usual control-point factor for a cubic quarter circle. Each quarter starts where
  // the previous one ended, beginning at the rightmost point.
  constexpr float k = 0.5522847f;
  TFigure f;
  f.Start = {cx + rx, cy};
  f.Cubics = {{cx + rx, cy + k * ry}, {cx + k * rx, cy + ry}, {cx, cy + ry},          {cx - k * rx, cy + ry},
              {cx - rx, cy + k * ry}, {cx - rx, cy},          {cx - rx, cy - k * ry}, {cx - k * rx, cy - ry},
              {cx, cy - ry},          {cx + k * rx, cy - ry}, {cx + rx, cy - k * ry}, {cx + rx, cy}};
  f.Closed = true;
  return f;
}

TFigure Rect(float x, float y, float w, float h, float r) {
  TFigure f;
  // The radius is clamped to half the shorter side: rect 0 0 10 4 with r 5 gets r 2, which gives
  // round ends.
  r = std::clamp(r, 0.0f, std::min(w, h) / 2);
  constexpr float k = 0.5522847f;
  if (r <= 0) {
    f.Start = {x, y};
    AddLine(f, {x, y}, {x + w, y});
    AddLine(f, {x + w, y}, {x + w, y + h});
    AddLine(f, {x + w, y + h}, {x, y + h});
    AddLine(f, {x, y + h}, {x, y});
  } else {
    f.Start = {x + r, y};
    AddLine(f, {x + r, y}, {x + w - r, y});
    f.Cubics.insert(f.Cubics.end(), {{x + w - r + k * r, y}, {x + w, y + r - k * r}, {x + w, y + r}});
    AddLine(f, {x + w, y + r}, {x + w, y + h - r});
    f.Cubics.insert(f.Cubics.end(), {{x + w, y + h - r + k * r}, {x + w - r + k * r, y + h}, {x + w - r, y + h}});
    AddLine(f, {x + w - r, y + h}, {x + r, y + h});
    f.Cubics.insert(f.Cubics.end(), {{x + r - k * r, y + h}, {x, y + h - r + k * r}, {x, y + h - r}});
    AddLine(f, {x, y + h - r}, {x, y + r});
    f.Cubics.insert(f.Cubics.end(), {{x, y + r - k * r}, {x + r - k * r, y}, {x + r, y}});
  }
  f.Closed = true;
  return f;
}

// Reads the path words from `i` on into figures; false on a malformed path.
bool ParsePath(const std::vector<std::string>& w, size_t i, std::vector<TFigure>& figures) {
  std::vector<float> args;
  // take reads n numbers into args and advances the shared word index. A missing or non-numeric
  // word fails the whole path.
  auto take = [&](size_t n) -> bool {
    args.clear();
    for (size_t k = 0; k < n; ++k) {
      float v = 0;
      if (i >= w.size() || !Number(w[i], v)) return false;
      args.push_back(v);
      ++i;
    }
    return true;
  };
  TFigure* cur = nullptr;
  TPathPoint pen;
  if (i >= w.size()) return false;
  while (i < w.size()) {
    const std::string cmd = w[i++];
    if (cmd == "circle") {
      if (!take(3) || args[2] <= 0) return false;
      figures.push_back(Ellipse(args[0], args[1], args[2], args[2]));
      // Shapes are complete figures. Clearing cur makes a following L, H, V, C, Q or Z fail unless
      // a new M comes first.
      cur = nullptr;
    } else if (cmd == "ellipse") {
      if (!take(4) || args[2] <= 0 || args[3] <= 0) return false;
      figures.push_back(Ellipse(args[0], args[1], args[2], args[3]));
      cur = nullptr;
    } else if (cmd == "rect") {
      if (!take(4) || args[2] <= 0 || args[3] <= 0) return false;
      float r = 0;
      // The radius is optional: the next word is consumed only if it parses as a number, which a
      // command word never does.
      if (i < w.size() && Number(w[i], r)) ++i;
      figures.push_back(Rect(args[0], args[1], args[2], args[3], r));
      cur = nullptr;
    } else if (cmd == "M") {
      if (!take(2)) return false;
      figures.emplace_back();
      cur = &figures.back();
      cur->Start = pen = {args[0], args[1]};
    } else if (cmd == "L" || cmd == "H" || cmd == "V") {
      if (cur == nullptr || !take(cmd == "L" ? 2 : 1)) return false;
      TPathPoint to = cmd == "L" ? TPathPoint{args[0], args[1]}
                                 : (cmd == "H" ? TPathPoint{args[0], pen.Y} : TPathPoint{pen.X, args[0]});
      AddLine(*cur, pen, to);
      pen = to;
    } else if (cmd == "C") {
      if (cur == nullptr || !take(6)) return false;
      cur->Cubics.insert(cur->Cubics.end(), {{args[0], args[1]}, {args[2], args[3]}, {args[4], args[5]}});
      pen = {args[4], args[5]};
    } else if (cmd == "Q") {
      if (cur == nullptr || !take(4)) return false;
      const TPathPoint c{args[0], args[1]}, to{args[2], args[3]};
      // Converts the quadratic to a cubic: each control point lies two thirds of the way from an
      // end toward the quadratic control. From pen (0,0), Q 3 3 6 0 gives (2,2), (4,2), (6,0).
      cur->Cubics.insert(cur->Cubics.end(), {Lerp(pen, c, 2.0f / 3), Lerp(to, c, 2.0f / 3), to});
      pen = to;
    } else if (cmd == "Z") {
      if (cur == nullptr) return false;
      cur->Closed = true;
      // No closing segment is added here; the Closed flag carries that.
      pen = cur->Start;
      cur = nullptr;
    } else {
      return false;
    }
  }
  return !figures.empty();
}

}  // namespace

std::optional<TVectorImage> ParseVectorImage(std::string_view text, std::string* error) {
  TVectorImage img;
  int lineNo = 0;
  auto fail = [&](const char* why) -> std::optional<TVectorImage> {
    if (error != nullptr) *error = "line " + std::to_string(lineNo) + ": " + why;
    return std::nullopt;
  };
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // When the text ends with a newline, one more empty line is read and skipped, and then the
    // loop ends because pos has passed the size.
    pos = end + 1;
    ++lineNo;
    const std::vector<std::string> w = Words(line);
    if (w.empty() || w[0][0] == '#') continue;
    if (w[0] == "size") {
      if (w.size() != 2 || !Number(w[1], img.ViewBox) || img.ViewBox <= 0) return fail("bad size");
    } else if (w[0] == "fill" || w[0] == "stroke") {
      TVectorShape shape;
      shape.Stroke = w[0] == "stroke";
      if (w.size() < 3 || !ParseColor(w[1], shape)) return fail("bad colour");
      size_t i = 2;
      if (shape.Stroke) {
        // Strokes carry the width as the third word, so their path starts at word 3, against word
        // 2 for fills.
        if (!Number(w[2], shape.Width) || shape.Width <= 0) return fail("bad stroke width");
        i = 3;
      }
      if (!ParsePath(w, i, shape.Figures)) return fail("bad path");
      img.Shapes.push_back(std::move(shape));
    } else {
      return fail("unknown command");
    }
    if (end == text.size()) break;
  }
  if (img.Shapes.empty()) return fail("no shapes");
  return img;
}

std::vector<TPathPoint> FlattenFigure(const TFigure& f, float scale) {
  std::vector<TPathPoint> pts{f.Start};
  TPathPoint p0 = f.Start;
  // Only complete triples are read, so a trailing partial segment is ignored. Each segment starts
  // at the previous end, p0.
  for (size_t i = 0; i + 2 < f.Cubics.size(); i += 3) {
    const TPathPoint c1 = f.Cubics[i], c2 = f.Cubics[i + 1], p3 = f.Cubics[i + 2];
    // Enough pieces that none is longer than about half a pixel.
    const float len = (std::hypot(c1.X - p0.X, c1.Y - p0.Y) + std::hypot(c2.X - c1.X, c2.Y - c1.Y) +
                       std::hypot(p3.X - c2.X, p3.Y - c2.Y)) *
                      scale;
    // When both control points are collinear with the chord (cross products near zero), the
    // segment is straight, and one piece, its end point, suffices.
    const bool straight = std::abs((c1.X - p0.X) * (p3.Y - p0.Y) - (c1.Y - p0.Y) * (p3.X - p0.X)) < 1e-4f &&
                          std::abs((c2.X - p0.X) * (p3.Y - p0.Y) - (c2.Y - p0.Y) * (p3.X - p0.X)) < 1e-4f;
    // The control polygon's length bounds the curve's, so len * 2 pieces keep each near half a
    // pixel, within 4 ... 256. For example, a 10-unit polygon at scale 2 is 20 pixels, which gives
    // 40 pieces.
    const int n = straight ? 1 : std::clamp(static_cast<int>(len * 2), 4, 256);
    for (int k = 1; k <= n; ++k) {
      const float t = static_cast<float>(k) / n, u = 1 - t;
      // This is the cubic Bernstein form at t. k starts at 1 because the start point is already in
      // the list.
      pts.push_back({u * u * u * p0.X + 3 * u * u * t * c1.X + 3 * u * t * t * c2.X + t * t * t * p3.X,
                     u * u * u * p0.Y + 3 * u * u * t * c1.Y + 3 * u * t * t * c2.Y + t * t * t * p3.Y});
    }
    p0 = p3;
  }
  return pts;
}

}  // namespace lw::widgets

// The calls that draw lines and figures.

#include "platform/gdi/api_guard.h"
#include "platform/gdi/device_contexts.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/path_recording.h"

#include <algorithm>
#include <numeric>
#include <span>

using namespace gdi;

namespace {

// The member pointer picks the figure, so Rectangle and Ellipse share the handle lookup and the
// result.
BOOL drawBox(HDC dc, const RECT& box, void (Device::*draw)(DcState&, const RECT&)) {
  return withDC(dc, FALSE, [&](DeviceContext& context) {
    (context.device().*draw)(context.state(), box);
    return TRUE;
  });
}

BOOL drawArc(HDC dc, ArcKind kind, const RECT& box, POINT start, POINT end) {
  return withDC(dc, FALSE, [&](DeviceContext& context) {
    context.device().arc(context.state(), kind, box, start, end);
    return TRUE;
  });
}

}  // namespace

BOOL LineTo(HDC dc, int x, int y) {
  return withDC(dc, FALSE, [&](DeviceContext& context) {
    DcState& state = context.state();
    if (isRecordingPath(state))
      extendFigure(state, {x, y});
    else
      context.device().lineTo(state, {x, y});
    // The position moves in both cases, and only after the device call, because
    // EmfRecorder::lineTo reads the old one as the start of the line.
    state.position = {x, y};
    return TRUE;
  });
}

BOOL LineSegments(HDC dc, const POINT* ends, int count, COLORREF pointColor, const bool* moves,
                  const uint16_t* repeats) {
  if (!ends || count < 2 || count % 2 != 0) return FALSE;
  const std::span chords(ends, std::size_t(count));
  const auto onePixel = [&](std::size_t i) {
    return chords[i].x == chords[i + 1].x && chords[i].y == chords[i + 1].y;
  };
  // i counts points and moves has one flag a pair: the pair at points 4 and 5 uses moves[2].
  const auto isMove = [&](std::size_t i) { return moves && moves[i / 2]; };
  // Separates a missing context, which ends the call with FALSE, from a device that declined,
  // which leads to the pair-by-pair loop below.
  enum Outcome { noContext, declined, drawn };
  const Outcome outcome = withDC(dc, noContext, [&](DeviceContext& context) {
    DcState& state = context.state();
    // While a path is recorded the device is not asked, so that the lines reach extendFigure
    // through LineTo.
    if (isRecordingPath(state) || !context.device().lineSegments(state, chords, moves, pointColor))
      return declined;
    // The pen rests where the last line ended or the last move put it, its style pattern
    // started again; a pixel set does not move it.
    for (std::size_t i = chords.size(); i >= 2; i -= 2) {
      // Searching from the end, the first pair that is not a pixel decides: for line, move, pixel
      // the pixel is passed over and the move sets the position. With pixels alone nothing
      // changes.
      if (isMove(i - 2)) {
        state.position = chords[i - 2];
        state.stylePhase = 0;
        break;
      }
      if (!onePixel(i - 2)) {
        state.position = chords[i - 1];
        break;
      }
    }
    return drawn;
  });
  if (outcome != declined) return outcome == drawn;
  // Drawn one pair at a time, a failure returns FALSE but leaves the earlier pairs drawn.
  for (std::size_t i = 0; i < chords.size(); i += 2) {
    if (isMove(i)) {
      if (!MoveToEx(dc, chords[i].x, chords[i].y, nullptr)) return FALSE;
      continue;
    }
    if (onePixel(i)) {
      // Counting down to zero includes the first drawing: a repeat count of 2 sets the pixel three
      // times, a null array once.
      for (int times = repeats ? repeats[i / 2] : 0; times >= 0; --times)
        SetPixel(dc, chords[i].x, chords[i].y, pointColor);
      continue;
    }
    if (!MoveToEx(dc, chords[i].x, chords[i].y, nullptr) ||
        !LineTo(dc, chords[i + 1].x, chords[i + 1].y))
      return FALSE;
  }
  return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
  return withDC(dc, FALSE, [&](DeviceContext& context) {
    if (!points || count < 2) return FALSE;
    DcState& state = context.state();
    // Reset before the device draws, so the pen's style pattern begins at the first point instead
    // of continuing from an earlier line.
    state.stylePhase = 0;
    context.device().polyline(state, std::span(points, std::size_t(count)));
    return TRUE;
  });
}

// The address of the parameter serves as an array of one count, and the checks of PolyPolygon
// apply.
BOOL Polygon(HDC dc, const POINT* points, int count) { return PolyPolygon(dc, points, &count, 1); }

BOOL PolyPolygon(HDC dc, const POINT* points, const int* counts, int polygons) {
  return withDC(dc, FALSE, [&](DeviceContext& context) {
    if (!points || !counts || polygons < 1) return FALSE;
    std::span<const int> sizes(counts, std::size_t(polygons));
    // Negative counts must be refused before the sum, which would convert them to huge unsigned
    // values and give a span of the wrong length.
    if (std::ranges::any_of(sizes, [](int count) { return count < 2; })) return FALSE;
    std::size_t total = std::accumulate(sizes.begin(), sizes.end(), std::size_t(0));
    context.device().polyPolygon(context.state(), std::span(points, total), sizes);
    return TRUE;
  });
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  return drawBox(dc, {left, top, right, bottom}, &Device::rectangle);
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  return drawBox(dc, {left, top, right, bottom}, &Device::ellipse);
}

BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
         int yEnd) {
  return drawArc(dc, ArcKind::Arc, {left, top, right, bottom}, {xStart, yStart}, {xEnd, yEnd});
}

BOOL Chord(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
           int yEnd) {
  return drawArc(dc, ArcKind::Chord, {left, top, right, bottom}, {xStart, yStart}, {xEnd, yEnd});
}

BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
         int yEnd) {
  return drawArc(dc, ArcKind::Pie, {left, top, right, bottom}, {xStart, yStart}, {xEnd, yEnd});
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  return withDC(dc, 0, [&](DeviceContext& context) {
    // Holding the shared pointer keeps the brush alive until patBlt returns; it is passed directly
    // and not selected into the context's state.
    std::shared_ptr<Brush> found = lookup<Brush>(brush);
    if (!rect || !found) return 0;
    context.device().patBlt(context.state(), *rect, PATCOPY, *found);
    return 1;
  });
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  return withDC(dc, CLR_INVALID, [&](DeviceContext& context) {
    return context.device().setPixel(context.state(), {x, y}, color);
  });
}

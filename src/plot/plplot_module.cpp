// drelk-plot.so: the plots of `drelk solve` drawn with PLplot's cairo drivers.
#include <plplot.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "plot/plot_module.h"

namespace {

struct Range {
  double low = HUGE_VAL, high = -HUGE_VAL;
  void add(double v) {
    if (!std::isfinite(v)) return;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  // A little room either side; a range of one value gets some around it.
  Range padded() const {
    if (low > high) return {0, 1};
    const double span = high > low ? high - low : std::max(std::fabs(low) * 0.1, 1.0);
    return {low - span * 0.05, high + span * 0.05};
  }
};

// The series' colours, after black (axes) and white (the background): on a white page, apart.
constexpr int kColours[][3] = {{0, 90, 200},   {210, 60, 20}, {20, 150, 60},
                               {150, 40, 170}, {200, 150, 0}, {0, 150, 170}};
constexpr int kColourCount = sizeof kColours / sizeof kColours[0];

void SetError(DrelkPlotRequest* request, const std::string& message) {
  if (request->error != nullptr && request->errorSize > 0)
    std::snprintf(request->error, static_cast<std::size_t>(request->errorSize), "%s", message.c_str());
}

// The x values as drawn: their logarithm on a log axis.
std::vector<double> DrawnX(const double* x, int count, bool logX) {
  std::vector<double> out(x, x + count);
  if (logX)
    for (double& v : out) v = v > 0 ? std::log10(v) : NAN;
  return out;
}

// Lines through the finite runs of points (a value that is not finite breaks the line), or a
// mark at each finite point.
void DrawSeries(const std::vector<double>& x, const double* y, bool points) {
  std::vector<PLFLT> xs, ys;
  auto flush = [&] {
    if (!xs.empty()) {
      if (points) {
        plstring(static_cast<PLINT>(xs.size()), xs.data(), ys.data(), "●");
      } else {
        plline(static_cast<PLINT>(xs.size()), xs.data(), ys.data());
      }
    }
    xs.clear();
    ys.clear();
  };
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (std::isfinite(x[i]) && std::isfinite(y[i])) {
      xs.push_back(x[i]);
      ys.push_back(y[i]);
    } else {
      flush();
    }
  }
  flush();
}

void DrawLegend(const DrelkPlotPanel& panel, int firstColour) {
  const int n = panel.seriesCount;
  std::vector<PLINT> options(n), colours(n), styles(n, 1), symbolNumbers(n, 1);
  std::vector<PLFLT> widths(n, 2.0), scales(n, 1.0);
  std::vector<const char*> texts(n), symbols(n, "●");
  for (int i = 0; i < n; ++i) {
    options[i] = panel.series[i].points ? PL_LEGEND_SYMBOL : PL_LEGEND_LINE;
    colours[i] = 2 + (firstColour + i) % kColourCount;
    texts[i] = panel.series[i].label;
  }
  PLFLT width = 0, height = 0;
  plscol0a(15, 255, 255, 255, 0.85);
  pllegend(&width, &height, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX,
           PL_POSITION_TOP | PL_POSITION_RIGHT | PL_POSITION_INSIDE, 0.02, 0.03, 0.06, 15, 1, 1, n, 1, n,
           options.data(), 1.0, 0.9, 2.0, 0.0, colours.data(), texts.data(), nullptr, nullptr, nullptr, nullptr,
           colours.data(), styles.data(), widths.data(), colours.data(), scales.data(), symbolNumbers.data(),
           symbols.data());
}

void DrawPanel(const DrelkPlotRequest& request, int index, const std::vector<double>& x, int* colour) {
  const DrelkPlotPanel& panel = request.panels[index];
  const double top = 0.92, bottom = 0.08, gap = 0.07;
  const double height = (top - bottom - gap * (request.panelCount - 1)) / request.panelCount;
  const double high = top - index * (height + gap);
  plvpor(0.11, panel.rightLabel ? 0.88 : 0.95, high - height, high);

  Range xr, left, right;
  for (double v : x) xr.add(v);
  for (int s = 0; s < panel.seriesCount; ++s) {
    const DrelkPlotSeries& series = panel.series[s];
    const int count = series.x ? series.count : request.count;
    for (int i = 0; i < count; ++i) (series.rightAxis ? right : left).add(series.y[i]);
    if (series.x)
      for (double v : DrawnX(series.x, series.count, request.logX)) xr.add(v);
  }
  xr = xr.low < xr.high ? xr : xr.padded();
  const Range l = left.padded(), r = right.padded();
  const std::string xOptions = std::string(request.logX ? "bcnstgl" : "bcnstg");

  plcol0(1);
  plwidth(1.0);
  plwind(xr.low, xr.high, l.low, l.high);
  plbox(xOptions.c_str(), 0, 0, panel.rightLabel ? "bnstgv" : "bcnstgv", 0, 0);
  plmtex("l", 5.0, 0.5, 0.5, panel.leftLabel);
  if (index == 0) plmtex("t", 1.5, 0.5, 0.5, request.title);
  if (index == request.panelCount - 1) plmtex("b", 3.0, 0.5, 0.5, request.xLabel);

  const int firstColour = *colour;
  for (int pass = 0; pass < 2; ++pass) {
    const bool onRight = pass == 1;
    if (onRight) {
      if (!panel.rightLabel) break;
      plcol0(1);
      plwind(xr.low, xr.high, r.low, r.high);
      plbox("", 0, 0, "cmstv", 0, 0);
      plmtex("r", 5.0, 0.5, 0.5, panel.rightLabel);
    }
    for (int s = 0; s < panel.seriesCount; ++s) {
      const DrelkPlotSeries& series = panel.series[s];
      if ((series.rightAxis != 0) != onRight) continue;
      plcol0(2 + (firstColour + s) % kColourCount);
      plwidth(2.0);
      if (series.x) {
        DrawSeries(DrawnX(series.x, series.count, request.logX), series.y, series.points);
      } else {
        DrawSeries(x, series.y, series.points);
      }
    }
  }
  plwind(0, 1, 0, 1);
  DrawLegend(panel, firstColour);
  *colour += panel.seriesCount;
}

int Plot(DrelkPlotRequest* request) {
  const std::string format = request->format;
  const char* device = format == "png"   ? "pngcairo"
                       : format == "svg" ? "svgcairo"
                       : format == "pdf" ? "pdfcairo"
                                         : nullptr;
  if (device == nullptr) {
    SetError(request, "the plot's format is png, svg or pdf, not " + format);
    return 0;
  }
  // PLplot ends the process where it cannot open its file, so the file is tried first.
  if (std::FILE* probe = std::fopen(request->file, "wb")) {
    std::fclose(probe);
  } else {
    SetError(request, std::string(request->file) + ": " + std::strerror(errno));
    return 0;
  }
  const int pixelsHigh = 200 + 330 * request->panelCount;
  plsdev(device);
  plsfnam(request->file);
  // PNG in pixels; SVG and PDF in points, a page of the same shape.
  if (format == "png") {
    plspage(0, 0, 1100, pixelsHigh, 0, 0);
  } else {
    plspage(72, 72, 792, pixelsHigh * 792 / 1100, 0, 0);
  }
  plscolbg(255, 255, 255);
  plscol0(1, 0, 0, 0);
  for (int i = 0; i < kColourCount; ++i) plscol0(2 + i, kColours[i][0], kColours[i][1], kColours[i][2]);
  plinit();
  pladv(0);
  plschr(0, 0.9);
  const std::vector<double> x = DrawnX(request->x, request->count, request->logX != 0);
  int colour = 0;
  for (int p = 0; p < request->panelCount; ++p) DrawPanel(*request, p, x, &colour);
  plend();
  return 1;
}

const DrelkPlotModule kModule = {DRELK_PLOT_MODULE_VERSION, Plot};

}  // namespace

extern "C" __attribute__((visibility("default"))) const DrelkPlotModule* drelk_plot_module(uint32_t version) {
  return version == DRELK_PLOT_MODULE_VERSION ? &kModule : nullptr;
}

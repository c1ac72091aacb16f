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

int SeriesColour(const DrelkPlotSeries& series, int next) {
  return 2 + (series.colour > 0 ? series.colour - 1 : next) % kColourCount;
}

// The page, in pixels of the PNG (SVG and PDF take the same shape): the title on top, then each
// panel with its legend's rows above it, the x axis's labels below, the x label under the last.
constexpr int kLegendColumns = 2;
constexpr double kTitlePixels = 60, kLegendRowPixels = 30, kPanelPixels = 330, kTicksPixels = 50, kXLabelPixels = 40;
constexpr double kPageWidth = 1100;

// PLplot sizes its characters by the page's larger side; they are kept the size they have on a
// page of one or two panels whatever the page's height.
double TextScale(double page) { return 0.9 * kPageWidth / std::max(kPageWidth, page); }

int LegendRows(const DrelkPlotPanel& panel) { return (panel.seriesCount + kLegendColumns - 1) / kLegendColumns; }

double PageHeight(const DrelkPlotRequest& request) {
  double height = kTitlePixels + kXLabelPixels;
  for (int p = 0; p < request.panelCount; ++p)
    height += LegendRows(request.panels[p]) * kLegendRowPixels + kPanelPixels + kTicksPixels;
  return height;
}

void DrawLegend(const DrelkPlotPanel& panel, const std::vector<int>& colours, double textScale) {
  const int n = panel.seriesCount;
  std::vector<PLINT> options(n), styles(n, 1), symbolNumbers(n, 1);
  std::vector<PLFLT> widths(n, 2.0), scales(n, 1.0);
  std::vector<const char*> texts(n), symbols(n, "●");
  for (int i = 0; i < n; ++i) {
    options[i] = panel.series[i].points ? PL_LEGEND_SYMBOL : PL_LEGEND_LINE;
    texts[i] = panel.series[i].label;
  }
  const std::vector<PLINT> colourArray(colours.begin(), colours.end());
  const int columns = std::min(n, kLegendColumns);
  PLFLT width = 0, height = 0;
  // Rows above the panel, out of the curves' way.
  pllegend(&width, &height, PL_LEGEND_ROW_MAJOR, PL_POSITION_TOP | PL_POSITION_OUTSIDE, 0.0, 0.01, 0.05, 0, 1, 1,
           LegendRows(panel), columns, n, options.data(), 1.0, textScale, 2.0, 0.0, colourArray.data(), texts.data(),
           nullptr, nullptr, nullptr, nullptr, colourArray.data(), styles.data(), widths.data(), colourArray.data(),
           scales.data(), symbolNumbers.data(), symbols.data());
}

// Draws panel `index` with its top `top` pixels down the page; returns where the next one starts.
double DrawPanel(const DrelkPlotRequest& request, int index, const std::vector<double>& x, double top, int* colour) {
  const DrelkPlotPanel& panel = request.panels[index];
  const double page = PageHeight(request);
  const double plotTop = top + LegendRows(panel) * kLegendRowPixels;
  const double plotBottom = plotTop + kPanelPixels;
  plvpor(0.11, panel.rightLabel ? 0.88 : 0.95, 1 - plotBottom / page, 1 - plotTop / page);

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
  // Fixed-point labels on a log axis too (0.1, 1, 10 rather than powers of ten).
  const std::string xOptions = std::string(request.logX ? "bcfnstgl" : "bcnstg");

  plcol0(1);
  plwidth(1.0);
  plwind(xr.low, xr.high, l.low, l.high);
  plbox(xOptions.c_str(), 0, 0, panel.rightLabel ? "bnstgv" : "bcnstgv", 0, 0);
  plmtex("l", 5.0, 0.5, 0.5, panel.leftLabel);
  if (index == request.panelCount - 1) plmtex("b", 3.0, 0.5, 0.5, request.xLabel);

  std::vector<int> colours(static_cast<std::size_t>(panel.seriesCount));
  for (int s = 0; s < panel.seriesCount; ++s) {
    colours[static_cast<std::size_t>(s)] = SeriesColour(panel.series[s], *colour);
    if (panel.series[s].colour <= 0) ++*colour;
  }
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
      plcol0(colours[static_cast<std::size_t>(s)]);
      plwidth(2.0);
      if (series.x) {
        DrawSeries(DrawnX(series.x, series.count, request.logX), series.y, series.points);
      } else {
        DrawSeries(x, series.y, series.points);
      }
    }
  }
  plwind(0, 1, 0, 1);
  DrawLegend(panel, colours, TextScale(page) / 0.9);
  return plotBottom + kTicksPixels;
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
  const double page = PageHeight(*request);
  plsdev(device);
  plsfnam(request->file);
  // PNG in pixels; SVG and PDF in points, a page of the same shape.
  if (format == "png") {
    plspage(0, 0, static_cast<PLINT>(kPageWidth), static_cast<PLINT>(page), 0, 0);
  } else {
    plspage(72, 72, 792, static_cast<PLINT>(page * 792 / kPageWidth), 0, 0);
  }
  plscolbg(255, 255, 255);
  plscol0(0, 255, 255, 255);
  plscol0(1, 0, 0, 0);
  for (int i = 0; i < kColourCount; ++i) plscol0(2 + i, kColours[i][0], kColours[i][1], kColours[i][2]);
  plinit();
  pladv(0);
  plschr(0, TextScale(page));
  // The title at the top of the page.
  plvpor(0, 1, 0, 1);
  plwind(0, 1, 0, 1);
  plcol0(1);
  plptex(0.5, 1 - kTitlePixels * 0.6 / page, 1, 0, 0.5, request->title);
  const std::vector<double> x = DrawnX(request->x, request->count, request->logX != 0);
  int colour = 0;
  double top = kTitlePixels;
  for (int p = 0; p < request->panelCount; ++p) top = DrawPanel(*request, p, x, top, &colour);
  plend();
  return 1;
}

const DrelkPlotModule kModule = {DRELK_PLOT_MODULE_VERSION, Plot};

}  // namespace

extern "C" __attribute__((visibility("default"))) const DrelkPlotModule* drelk_plot_module(uint32_t version) {
  return version == DRELK_PLOT_MODULE_VERSION ? &kModule : nullptr;
}

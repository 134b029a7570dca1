// writeValuePlot: cairo drawing of controller values as steps over time, with axes, grid and legend.
#include "lissor/value_plot.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kiv::lissor
{

namespace
{

// Draws one controller's values from two MIDI sequences on an in-memory cairo surface and writes
// it as a PNG. writeValuePlot settles the time span first, because the Frame built from it turns
// seconds and values into pixels for axes and curves alike. It then paints in layers, later ones
// over earlier ones: white ground, grid and labels, clipped series, legend, title. One list of
// Series feeds both curves and legend, so their colours and marks agree.
struct Colour
{
    double r, g, b;
};

// The sequence is borrowed and must outlive the Series. Channels count from 0, so channel 0 is
// labelled channel 1.
struct Series
{
    const host::MidiSequence* sequence;
    int channel;
    bool isInput;
    Colour colour;
    const char* label;
};

// Pixel y grows downward, so value 0 lies on bottom and 127 on top: with top 56 and bottom 636,
// value 64 lands at about 343.7. The duration is a divisor and must not be 0.
struct Frame
{
    double left, top, right, bottom; // the plot area in pixels
    double duration;                 // seconds shown

    double x(double seconds) const { return left + (right - left) * seconds / duration; }
    double y(double value) const { return bottom - (bottom - top) * value / 127.0; }
};

// Rounds the raw step up to 1, 2, 5 or 10 times a power of ten. Range 10 with 16 ticks gives raw
// 0.625 and magnitude 0.1; 0.1, 0.2 and 0.5 are too small, so the step is 1. The range must be
// above 0 for the logarithm.
double niceStep(double range, int maxTicks)
{
    const double raw = range / maxTicks;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * magnitude >= raw)
            return m * magnitude;
    return 10.0 * magnitude;
}

// Aligns the inked box, not the pen origin: 0 puts its left or top edge at the point, 0.5 its
// centre, 1 its right or bottom edge. With height 10, y_bearing -10 and alignY 0.5, y 100 puts the
// baseline at 105.
void text(cairo_t* cr, double x, double y, const std::string& s, double alignX, double alignY)
{
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_move_to(cr, x - e.width * alignX - e.x_bearing, y - e.height * alignY - e.y_bearing);
    cairo_show_text(cr, s.c_str());
}

std::string number(double v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, v == std::floor(v) ? "%.0f" : "%.1f", v);
    return buffer;
}

void drawAxes(cairo_t* cr, const Frame& f)
{
    cairo_set_font_size(cr, 13);
    cairo_set_line_width(cr, 1);
    const double xStep = niceStep(f.duration, 16);
    // The tolerance keeps a tick at the very end, which rounding in the repeated additions could
    // push just past the duration.
    for (double t = 0; t <= f.duration + 1e-9; t += xStep)
    {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        // A one-pixel line is sharp only when centred on a pixel, hence the added half.
        cairo_move_to(cr, std::round(f.x(t)) + 0.5, f.top);
        cairo_line_to(cr, std::round(f.x(t)) + 0.5, f.bottom);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
        text(cr, f.x(t), f.bottom + 8, number(t), 0.5, 0.0);
    }
    for (int v : {0, 16, 32, 48, 64, 80, 96, 112, 127})
    {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, f.left, std::round(f.y(v)) + 0.5);
        cairo_line_to(cr, f.right, std::round(f.y(v)) + 0.5);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
        text(cr, f.left - 8, f.y(v), std::to_string(v), 1.0, 0.5);
    }
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    cairo_rectangle(cr, f.left + 0.5, f.top + 0.5, f.right - f.left - 1, f.bottom - f.top - 1);
    cairo_stroke(cr);

    cairo_set_font_size(cr, 14);
    text(cr, (f.left + f.right) / 2, f.bottom + 30, "time (s)", 0.5, 0.0);
    cairo_save(cr);
    cairo_translate(cr, f.left - 46, (f.top + f.bottom) / 2);
    cairo_rotate(cr, -M_PI / 2);
    text(cr, 0, 0, "controller value", 0.5, 0.5);
    cairo_restore(cr);
}

// Output values hold until the next message: steps. Input messages are dots, so jumps stay visible.
void drawSeries(cairo_t* cr, const Frame& f, const Series& s, int controller)
{
    std::vector<std::pair<double, int>> points;
    // Messages are taken in sequence order without sorting, so the steps run left to right only if
    // the sequence is in time order.
    for (const host::MidiMessage& m : s.sequence->messages)
        if (m.kind == host::MidiKind::ControlChange && m.channel == s.channel && m.data1 == controller)
            points.emplace_back(m.seconds, m.data2);
    if (points.empty())
        return;
    cairo_set_source_rgb(cr, s.colour.r, s.colour.g, s.colour.b);
    if (s.isInput)
    {
        for (const auto& [t, v] : points)
        {
            cairo_arc(cr, f.x(t), f.y(v), 3.0, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        return;
    }
    cairo_set_line_width(cr, 2.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_move_to(cr, f.x(points.front().first), f.y(points.front().second));
    for (size_t i = 1; i < points.size(); ++i)
    {
        // Goes across at the old value, then up or down to the new one: 20 at 1 s and 90 at 2 s
        // give a level line at 20 until 2 s, then a jump to 90.
        cairo_line_to(cr, f.x(points[i].first), f.y(points[i - 1].second));
        cairo_line_to(cr, f.x(points[i].first), f.y(points[i].second));
    }
    cairo_line_to(cr, f.x(f.duration), f.y(points.back().second));
    cairo_stroke(cr);
}

void drawLegend(cairo_t* cr, const Frame& f, const std::vector<Series>& series)
{
    cairo_set_font_size(cr, 13);
    const double rowHeight = 20, width = 190;
    const double x = f.right + 16, y = f.top; // beside the plot, so it hides no data
    cairo_set_source_rgba(cr, 1, 1, 1, 0.92);
    cairo_rectangle(cr, x, y, width, rowHeight * static_cast<double>(series.size()) + 12);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (size_t i = 0; i < series.size(); ++i)
    {
        const Series& s = series[i];
        const double cy = y + 16 + rowHeight * static_cast<double>(i);
        cairo_set_source_rgb(cr, s.colour.r, s.colour.g, s.colour.b);
        if (s.isInput)
        {
            cairo_arc(cr, x + 22, cy, 3.5, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        else
        {
            cairo_set_line_width(cr, 2.5);
            cairo_move_to(cr, x + 10, cy);
            cairo_line_to(cr, x + 34, cy);
            cairo_stroke(cr);
        }
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        text(cr, x + 44, cy, s.label, 0.0, 0.5);
    }
}

} // namespace

void writeValuePlot(const std::string& path, const host::MidiSequence& input,
                    const host::MidiSequence& output, const PlotOptions& options)
{
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, options.width, options.height),
        &cairo_surface_destroy);
    // Cairo reports a failed creation through the surface's status, not through a null pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a picture of that size");
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), &cairo_destroy);
    cairo_t* cr = context.get();

    // At least one second, so that empty sequences do not make Frame divide by 0. Messages later
    // than the stated durations stretch the span.
    double duration = std::max({input.durationSeconds, output.durationSeconds, 1.0});
    for (const host::MidiSequence* s : {&input, &output})
        for (const host::MidiMessage& m : s->messages)
            duration = std::max(duration, m.seconds);
    // The right margin of 230 holds the legend, which starts 16 past the plot and is 190 wide.
    const Frame frame{80.0, 56.0, options.width - 230.0, options.height - 64.0, duration};

    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    drawAxes(cr, frame);

    // The list order is the drawing order: each channel's input dots come after its output line
    // and stay visible on it.
    const std::vector<Series> series = {
        {&output, 0, false, {0.10, 0.35, 0.80}, "output, channel 1"},
        {&input, 0, true, {0.45, 0.70, 1.00}, "input, channel 1"},
        {&output, 1, false, {0.85, 0.35, 0.10}, "output, channel 2"},
        {&input, 1, true, {1.00, 0.70, 0.30}, "input, channel 2"},
    };
    cairo_save(cr);
    // Four extra pixels above and below keep dots of radius 3 whole at values 127 and 0. The clip
    // must be undone before the legend, which lies outside it.
    cairo_rectangle(cr, frame.left, frame.top - 4, frame.right - frame.left, frame.bottom - frame.top + 8);
    cairo_clip(cr);
    for (const Series& s : series)
        drawSeries(cr, frame, s, options.controller);
    cairo_restore(cr);
    drawLegend(cr, frame, series);

    cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 18);
    const std::string title = options.title.empty()
                                  ? "CC " + std::to_string(options.controller) + ": input and output"
                                  : options.title;
    text(cr, frame.left, 20, title, 0.0, 0.0);

    cairo_surface_flush(surface.get());
    if (cairo_surface_write_to_png(surface.get(), path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write the picture " + path);
}

} // namespace kiv::lissor

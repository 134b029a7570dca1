// CoverageCache: the coverage of shapes painted at every paint (a knob's disc and track), kept between
// paints.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "../../../platform/static_mutex.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct cairo_path cairo_path_t;

namespace VSTGUI::Cairo
{

/** Turning a path into pixel coverage is most of what drawing an editor costs, and most shapes come out the
 * same at every paint. A shape painted a second time at the same place in device space (up to whole pixels)
 * and with the same line keeps its coverage as a mask, which later paints composite with the source colour:
 * the same pixels, without the scan conversion. Shapes seen once (a value arc while it moves) are painted
 * directly. Editors on several threads share it. */
class CoverageCache
{
public:
    /** The process's cache, made on first use. */
    static CoverageCache& instance();
    /** Frees every mask (the library's unload). */
    static void release();

    /** Fills (or strokes, with cr's line settings) cr's current path with its source under its clip through a
     *  mask and clears the path; false, leaving the path, for shapes painted directly (dashed lines, shapes
     *  too large to keep). */
    bool paint(cairo_t* cr, bool stroke);

    /** What decides a shape's coverage (how it is painted, and its geometry in device space measured from a
     *  whole-pixel origin), and the place and size of its mask in device pixels. */
    struct Shape
    {
        uint64_t hash{0};
        std::vector<double> key;
        int32_t x{0}, y{0}, width{0}, height{0};
    };
    /** Starts a shape for cr (its antialiasing, tolerance and matrix) whose device-space extent, widened by
     * pad, is given; false for shapes too large to keep. The caller appends its geometry relative to (x, y).
     */
    static bool placeShape(cairo_t* cr, double minX, double minY, double maxX, double maxY, double pad,
                           Shape& shape);
    /** Paints a shape the caller described with cr's source under its clip through its mask; draw paints the
     *  shape opaque into a context whose user space is cr's moved by (-x, -y) device pixels. */
    void paintShape(cairo_t* cr, Shape& shape, const std::function<void(cairo_t*)>& draw);

    CoverageCache(const CoverageCache&) = delete;
    CoverageCache& operator=(const CoverageCache&) = delete;

    /** Counts for tests and benchmarks. */
    struct Statistics
    {
        int64_t hits{0};
        int64_t masksMade{0};
        std::size_t bytes{0};
    };
    Statistics statistics();

private:
    CoverageCache() = default;
    ~CoverageCache();

    // The shape of cr's path, and the path itself (the caller's to destroy); false when it is not to be kept.
    static bool describe(cairo_t* cr, bool stroke, Shape& shape, cairo_path_t*& path);
    static cairo_surface_t* render(cairo_t* cr, const Shape& shape,
                                   const std::function<void(cairo_t*)>& draw);
    cairo_surface_t* find(const Shape& shape);
    void insert(Shape&& shape, cairo_surface_t* mask);

    // About 60 knob discs at 200 %; the least recently used go first.
    static constexpr std::size_t kByteBudget = 4 << 20;
    static constexpr std::size_t kSeenCapacity = 256;

    struct Entry
    {
        Shape shape;
        cairo_surface_t* mask;
        std::size_t bytes;
        uint64_t lastUse;
    };
    StaticMutex lock;
    std::vector<Entry> entries;
    uint64_t seen[kSeenCapacity] = {}; // hashes of shapes painted once, most recent at seenNext - 1
    std::size_t seenNext = 0;
    uint64_t clock = 0;
    std::size_t bytes = 0;
    Statistics counts;
};

} // namespace VSTGUI::Cairo

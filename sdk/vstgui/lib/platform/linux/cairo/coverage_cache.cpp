// CoverageCache: describing a path in device space, rendering its coverage mask, and keeping masks by use.
#include "coverage_cache.h"

#include "font_turn.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace VSTGUI::Cairo
{

namespace
{

// Larger shapes are rare and cost more memory than they save.
constexpr int64_t kMaxMaskPixels = 512 * 512;

// Folds each value's bit pattern in order, so the same numbers in another order hash differently.
// 0. and -0. compare equal but hash apart, which costs a reuse and not a wrong mask.
uint64_t hashOf(const std::vector<double>& values)
{
    uint64_t h = 1469598103934665603ull;
    for (const double v : values)
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    }
    return h;
}

// Held by a plain pointer, so that no static destructor ends it before a host's exit-time clean-up is done.
constinit CoverageCache* cache = nullptr;
constinit StaticMutex creation;

__attribute__((destructor)) void releaseCoverageAtUnload()
{
    CoverageCache::release();
}

} // namespace

CoverageCache& CoverageCache::instance()
{
    const std::lock_guard guard(creation);
    if (!cache)
        cache = new CoverageCache();
    return *cache;
}

void CoverageCache::release()
{
    const std::lock_guard guard(creation);
    delete cache;
    cache = nullptr;
}

CoverageCache::~CoverageCache()
{
    // Held while cairo surfaces are destroyed, as in insert.
    const std::lock_guard turn(fontTurn());
    for (Entry& e : entries)
        cairo_surface_destroy(e.mask);
}

CoverageCache::Statistics CoverageCache::statistics()
{
    const std::lock_guard guard(lock);
    Statistics s = counts;
    // The live total is filled in here; counts.bytes itself is not kept up to date.
    s.bytes = bytes;
    return s;
}

// On false, path may already hold a copy that the caller must destroy, or still be null.
bool CoverageCache::describe(cairo_t* cr, bool stroke, Shape& shape, cairo_path_t*& path)
{
    // Dashes are not part of the key, so dashed lines leave before anything is copied.
    if (cairo_get_dash_count(cr) > 0)
        return false;
    path = cairo_copy_path(cr);
    if (!path || path->status != CAIRO_STATUS_SUCCESS || path->num_data == 0)
        return false;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const auto toDevice = [&m](double x, double y) {
        return std::pair{m.xx * x + m.xy * y + m.x0, m.yx * x + m.yy * y + m.y0};
    };
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    // Each element is a header followed by length - 1 points; a close has none. Curve control
    // points count too, and as a curve stays within their hull, the extent can be too large but
    // not too small.
    for (int i = 0; i < path->num_data; i += path->data[i].header.length)
        for (int j = 1; j < path->data[i].header.length; ++j)
        {
            const auto [x, y] = toDevice(path->data[i + j].point.x, path->data[i + j].point.y);
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    // A stroke reaches half its width beyond the path, a square cap's corner or a miter further.
    double pad = 0.;
    if (stroke)
    {
        // The longer matrix column is the largest axis scale. A 4 wide line at scale 2 with round
        // joins gets 4 / 2 * 2 * 1.5 = 6 pixels; with miter joins and limit 10, 40.
        const double scale = std::max(std::hypot(m.xx, m.yx), std::hypot(m.xy, m.yy));
        const double reach =
            cairo_get_line_join(cr) == CAIRO_LINE_JOIN_MITER ? std::max(cairo_get_miter_limit(cr), 1.5) : 1.5;
        pad = cairo_get_line_width(cr) / 2. * scale * reach;
    }
    if (!placeShape(cr, minX, minY, maxX, maxY, pad, shape))
        return false;
    const double left = shape.x, top = shape.y;
    auto& key = shape.key;
    // Appended only after placeShape, which clears the key and starts it with the settings fills
    // and strokes share.
    key.push_back(stroke ? 1. : 0.);
    if (stroke)
        key.insert(key.end(), {cairo_get_line_width(cr), static_cast<double>(cairo_get_line_cap(cr)),
                               static_cast<double>(cairo_get_line_join(cr)), cairo_get_miter_limit(cr)});
    else
        key.push_back(static_cast<double>(cairo_get_fill_rule(cr)));
    for (int i = 0; i < path->num_data; i += path->data[i].header.length)
    {
        key.push_back(static_cast<double>(path->data[i].header.type));
        for (int j = 1; j < path->data[i].header.length; ++j)
        {
            const auto [x, y] = toDevice(path->data[i + j].point.x, path->data[i + j].point.y);
            key.push_back(x - left);
            key.push_back(y - top);
        }
    }
    return true;
}

bool CoverageCache::placeShape(cairo_t* cr, double minX, double minY, double maxX, double maxY, double pad,
                               Shape& shape)
{
    // An extent no point has touched is still inverted infinities and fails here; so does NaN,
    // since the test is negated.
    if (!(minX <= maxX && minY <= maxY))
        return false;
    pad += 2.; // antialiasing reaches into the next pixel
    // Rounded outwards to whole pixels: with pad 0, 10.3 to 20.6 becomes 8 to 23, a mask 15 wide.
    const double left = std::floor(minX - pad), top = std::floor(minY - pad);
    const double right = std::ceil(maxX + pad), bottom = std::ceil(maxY + pad);
    // Both limits matter: 50 x 5000 has few enough pixels but too long a side, while 1000 x 263
    // has short sides but exceeds 262144 pixels.
    if (!(right - left < 4096. && bottom - top < 4096.) || (right - left) * (bottom - top) > kMaxMaskPixels)
        return false;
    shape.x = static_cast<int32_t>(left);
    shape.y = static_cast<int32_t>(top);
    shape.width = static_cast<int32_t>(right - left);
    shape.height = static_cast<int32_t>(bottom - top);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    shape.key.clear();
    // The matrix's translation is left out, because the origin and the geometry measured from it
    // already carry the position.
    shape.key.insert(shape.key.end(), {static_cast<double>(cairo_get_antialias(cr)), cairo_get_tolerance(cr),
                                       m.xx, m.yx, m.xy, m.yy});
    return true;
}

cairo_surface_t* CoverageCache::render(cairo_t* cr, const Shape& shape,
                                       const std::function<void(cairo_t*)>& draw)
{
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, shape.width, shape.height);
    cairo_t* c = cairo_create(mask);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Moves device pixel (x, y) to the mask's (0, 0): with x = 8, a translation of 10 becomes 2.
    m.x0 -= shape.x;
    m.y0 -= shape.y;
    cairo_set_matrix(c, &m);
    cairo_set_antialias(c, cairo_get_antialias(cr));
    cairo_set_tolerance(c, cairo_get_tolerance(cr));
    cairo_set_source_rgba(c, 0., 0., 0., 1.);
    draw(c);
    cairo_destroy(c);
    cairo_surface_flush(mask);
    return mask;
}

// The caller holds lock. The returned reference is the caller's own, so the mask outlives an
// eviction by another thread.
cairo_surface_t* CoverageCache::find(const Shape& shape)
{
    for (Entry& e : entries)
        if (e.shape.hash == shape.hash && e.shape.x == shape.x && e.shape.y == shape.y &&
            e.shape.key == shape.key)
        {
            e.lastUse = ++clock;
            ++counts.hits;
            return cairo_surface_reference(e.mask);
        }
    return nullptr;
}

void CoverageCache::insert(Shape&& shape, cairo_surface_t* mask)
{
    const auto size = static_cast<std::size_t>(cairo_image_surface_get_stride(mask)) *
                      static_cast<std::size_t>(shape.height);
    // Evicts until the new mask fits; the empty test ends the loop when nothing is left to drop.
    while (!entries.empty() && bytes + size > kByteBudget)
    {
        auto oldest = std::min_element(entries.begin(), entries.end(),
                                       [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        bytes -= oldest->bytes;
        {
            // Taken while lock is held, so code holding the font turn must not wait for lock, or
            // the two could deadlock.
            const std::lock_guard turn(fontTurn());
            cairo_surface_destroy(oldest->mask);
        }
        entries.erase(oldest);
    }
    bytes += size;
    ++counts.masksMade;
    // The cache adds its own reference; the caller still has to destroy the one it passed.
    entries.push_back(Entry{std::move(shape), cairo_surface_reference(mask), size, ++clock});
}

bool CoverageCache::paint(cairo_t* cr, bool stroke)
{
    Shape shape;
    cairo_path_t* path = nullptr;
    if (!describe(cr, stroke, shape, path))
    {
        if (path)
            cairo_path_destroy(path);
        return false;
    }
    paintShape(cr, shape,
               [&](cairo_t* c)
               {
                   // The copy is in user space and c has cr's matrix apart from the shift, so it
                   // lands on the same subpixel positions.
                   cairo_append_path(c, path);
                   if (stroke)
                   {
                       // render carries over only antialiasing, tolerance and matrix, so the line
                       // settings must be copied here.
                       cairo_set_line_width(c, cairo_get_line_width(cr));
                       cairo_set_line_cap(c, cairo_get_line_cap(cr));
                       cairo_set_line_join(c, cairo_get_line_join(cr));
                       cairo_set_miter_limit(c, cairo_get_miter_limit(cr));
                       cairo_stroke(c);
                   }
                   else
                   {
                       cairo_set_fill_rule(c, cairo_get_fill_rule(cr));
                       cairo_fill(c);
                   }
               });
    cairo_path_destroy(path);
    // Leaves cr without a path, as cairo_fill and cairo_stroke would.
    cairo_new_path(cr);
    return true;
}

void CoverageCache::paintShape(cairo_t* cr, Shape& shape, const std::function<void(cairo_t*)>& draw)
{
    shape.hash = hashOf(shape.key);
    cairo_surface_t* mask = nullptr;
    bool keep = false;
    {
        const std::lock_guard guard(lock);
        mask = find(shape);
        if (!mask)
        {
            // Kept from the second paint on: one that comes only once costs no memory.
            keep = std::find(std::begin(seen), std::end(seen), shape.hash) != std::end(seen);
            if (!keep)
            {
                // A ring of hashes: the first paint is noted here, the second keeps its mask, the
                // third finds it. Position is not hashed, so a shape moved by whole pixels already
                // counts as seen.
                seen[seenNext] = shape.hash;
                seenNext = (seenNext + 1) % kSeenCapacity;
            }
        }
    }
    // Every shape is painted through a mask, kept or not, so that its pixels never depend on what was painted
    // before.
    if (!mask)
    {
        // Rendered without lock, so other threads can look up masks meanwhile.
        mask = render(cr, shape, draw);
        if (keep)
        {
            const std::lock_guard guard(lock);
            // Inserts a copy, as shape's position is still needed below.
            insert(Shape(shape), mask);
        }
    }
    const std::lock_guard turn(fontTurn());
    cairo_save(cr);
    // The mask is in device pixels and must not be scaled again. Cairo fixed the source's
    // placement when it was set, so a gradient stays put.
    cairo_identity_matrix(cr);
    cairo_mask_surface(cr, mask, shape.x, shape.y);
    cairo_restore(cr);
    // Drops this call's reference: a kept mask lives on in the cache, another is freed.
    cairo_surface_destroy(mask);
}

} // namespace VSTGUI::Cairo

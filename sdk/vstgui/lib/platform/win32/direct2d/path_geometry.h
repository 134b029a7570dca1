// createPathGeometry: a Direct2D path geometry from a CGraphicsPath or from points, with cairo's path rules.
#pragma once

#include "../../../cdrawdefs.h"
#include "../../../cgraphicspath.h"
#include "com_ptr.h"

struct ID2D1Factory;
struct ID2D1PathGeometry;

namespace VSTGUI::Direct2D
{

/** The path's figures, its points moved by `transformation` when given. Arcs, ellipses and rounded corners
 *  become cubic Béziers of at most 45 degrees. A figure is closed only where the path closes it; Direct2D
 *  fills open figures as closed. evenOdd selects the alternate fill rule. Null when Direct2D fails. */
ComPtr<ID2D1PathGeometry> createPathGeometry(ID2D1Factory* factory, const CGraphicsPath& path,
                                             const CGraphicsTransform* transformation, bool evenOdd);
/** An open polyline through the points, or a closed polygon. */
ComPtr<ID2D1PathGeometry> createPolygonGeometry(ID2D1Factory* factory, const PointList& points, bool closed);

} // namespace VSTGUI::Direct2D

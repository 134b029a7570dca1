// CLineStyle and the predefined line styles.
#include "cdrawdefs.h"

namespace VSTGUI
{

// Builds line styles that own a copy of their dash lengths, compares them member by member, and
// defines the shared solid and dashed constants.
CLineStyle::CLineStyle(LineCap cap, LineJoin join, CCoord dashPhase, uint32_t dashCount,
                       const CCoord* lengths)
    : cap(cap), join(join), dashPhase(dashPhase)
{
    // A null array leaves the dashes empty whatever dashCount says, so getDashCount() then returns
    // 0.
    if (lengths)
        dashLengths.assign(lengths, lengths + dashCount);
}

CLineStyle::CLineStyle(LineCap cap, LineJoin join, CCoord dashPhase, const CoordVector& lengths)
    : cap(cap), join(join), dashPhase(dashPhase), dashLengths(lengths)
{
}

bool CLineStyle::operator==(const CLineStyle& o) const
{
    return cap == o.cap && join == o.join && dashPhase == o.dashPhase && dashLengths == o.dashLengths;
}

namespace
{
constexpr CCoord kDefaultDash[] = {1., 1.};
}

const CLineStyle kLineSolid;
const CLineStyle kLineOnOffDash(kLineCapButt, kLineJoinMiter, 0., 2, kDefaultDash);

} // namespace VSTGUI

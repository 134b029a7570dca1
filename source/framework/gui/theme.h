// The toolkit's colour palette, shared by every control and by the editor frame.
#pragma once

#include "vstgui/lib/ccolor.h"

namespace kiv::gui::theme
{

using VSTGUI::CColor;

inline constexpr CColor frameBackground{30, 32, 36, 255};
inline constexpr CColor knobBody{46, 49, 56, 255};
// Besides resting borders, this paints the knob's track and centre cap, so a change shows in all
// of them.
inline constexpr CColor outline{90, 96, 104, 255};
inline constexpr CColor trackBackground{58, 62, 70, 255};
inline constexpr CColor focusRing{74, 168, 255, 255};
inline constexpr CColor textBright{237, 238, 240, 255};
inline constexpr CColor textMuted{164, 168, 176, 255};
inline constexpr CColor pickerAccent{255, 179, 71, 255};
inline constexpr CColor buttonFill{54, 58, 67, 255};
inline constexpr CColor buttonFillHover{63, 67, 80, 255};
inline constexpr CColor buttonFillPressed{38, 41, 48, 255};
inline constexpr CColor buttonBorderHover{138, 144, 152, 255};
inline constexpr CColor primaryFill{79, 209, 139, 255};
// Hover and pressed shades are fixed, whereas a primary VectorActionButton at rest is filled with
// its own accentColour; a button given another accent still turns to these two.
inline constexpr CColor primaryFillHover{111, 221, 163, 255};
inline constexpr CColor primaryFillPressed{62, 184, 119, 255};
inline constexpr CColor primaryText{15, 26, 20, 255};

} // namespace kiv::gui::theme

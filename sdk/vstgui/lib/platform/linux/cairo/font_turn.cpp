// The process-wide turn of cairo's fonts: constant-initialised, so it is never destroyed at unload.
#include "font_turn.h"

namespace VSTGUI::Cairo
{

namespace
{
constinit StaticMutex turn;
} // namespace

StaticMutex& fontTurn()
{
    return turn;
}

} // namespace VSTGUI::Cairo

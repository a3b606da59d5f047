/*
 * Fills the debug overlays' two colour tables; other members keep their in-class defaults.
 */
#include "level/debug_displays.h"

using namespace Engine;

cDebugDisplays::cDebugDisplays()
{
    // The top byte is alpha: 0x33 / 0xff = 0.2, mostly transparent.
    m_graph_colors[0] = DXColor(DWORD(0x330000ff));
    m_graph_colors[1] = DXColor(DWORD(0x33ff0000));
    const DWORD ap_colors[6] = {0xff974b00, 0xffce6700, 0xffff8000,
                                0xff007800, 0xff009600, 0xff00ff00};
    for (Int i = 0; i < 6; ++i)
        m_access_point_colors[i] = DXColor(ap_colors[i]);
}

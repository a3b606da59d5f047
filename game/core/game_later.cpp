/*
 * Drives the level from outside its rules: each process() call steps the fade and then the
 * generator, and showing the level either starts play or opens the balance layer. Cell helpers
 * convert between map positions and square cells of m_cell_width. The cheat setters store flags,
 * and the graph and access-point overlays keep lists of pictures that are discarded when their
 * flag is switched off.
 */
#include "core/game.h"

#include "base/error.h"
#include "core/generator.h"
#include "core/process_finished.h"
#include "core/timer.h"
#include "ui/picture.h"
#include "ui/scavenger.h"

using namespace Engine;

// The level's display, its frame step, the cell geometry and the debug
// overlays, in their least form: shown and hidden at once, the generator
// stepped while the level runs, the geometry of square cells, overlays that
// only keep their flags.

void cGame::process()
{
    GUARD_BEGIN
    cAlphaBack::process();
    // The base step above runs even when the level is stopped or has no generator.
    if (!m_running || !m_generator)
        return;
    const iTimer* timer = getTimer();
    // Without a timer the generator is still stepped, with no time passed.
    m_generator->process(timer ? timer->getDt() : 0.0f);
    GUARD_END("void cGame::process()")
}

void cGame::alphaShow()
{
    GUARD_BEGIN
    show();
    setupAlpha(1.0f);
    // Called directly, so the start steps or the balance layer have been gone through before
    // alphaShow() returns.
    onAlphaShow();
    alphaNone();
    GUARD_END("void cGame::alphaShow()")
}

void cGame::alphaHide()
{
    GUARD_BEGIN
    setupAlpha(1.0f);
    onAlphaHide();
    alphaNone();
    GUARD_END("void cGame::alphaHide()")
}

void cGame::onAlphaShow()
{
    GUARD_BEGIN
    enableLevelServiceUnits();
    // Only the first day at shop level 0 skips the balance layer and goes through the start steps
    // at once.
    if (getTotalDayIndex() == 0 && m_shop_level == 0)
    {
        startGame_step1();
        postBalanceLoad_step1();
        // Every unit gets step 2 before step 3 runs once for the level.
        for (auto& entry : m_units)
            postBalanceLoad_step2(entry.second);
        postBalanceLoad_step3();
        startGame_step21();
        startGame_step22();
    }
    else
        showBalanceLayer();
    GUARD_END("void cGame::onAlphaShow()")
}

void cGame::onLogicProcessFinished()
{
    GUARD_BEGIN
    s_bindOnLogicProcessFinished(&cGame::onLogicProcessFinished, false);
    if (cGame* game = getGame())
        game->destroyMe(true, true);
    GUARD_END("void cGame::onLogicProcessFinished()")
}

Vector2 cGame::cellCenterPoint(const Point2& _cell) const
{
    // With a width of 40, cell (2, 3) has its centre at (100, 140).
    const Float half = Float(m_cell_width) * 0.5f;
    return Vector2(Float(_cell.x * m_cell_width) + half, Float(_cell.y * m_cell_width) + half);
}

Point2 cGame::posOnMapToCell(const Vector2& _pos) const
{
    // Guards the division below while no cell width is set.
    if (m_cell_width <= 0)
        return Point2(0, 0);
    const Float reciprocal = 1.0f / Float(m_cell_width);
    // The conversion drops the fraction: with a width of 40, x = 100 gives 2.5 and so cell 2.
    return Point2(Int(_pos.x * reciprocal), Int(_pos.y * reciprocal));
}

bool cGame::isCellInRadius(Vector2 _center, Float _radius, Point2 _cell)
{
    const Vector2 d = cellCenterPoint(_cell) - _center;
    // Measured to the cell's centre, with the edge included: from (100, 140) with radius 40 and
    // width 40, cell (3, 3) is in at distance 40, and (3, 4) is out at about 56.6.
    return d.length() <= _radius;
}

Bool cGame::isSomeGarbageInRadius(Vector2 /*_pos*/, Bool /*_snap_to_cell*/)
{
    return false;
}

Bool cGame::isCellPresent(Point2 _cell) const
{
    // Cell (2, 3) has the key 2003. Keys are unique only while y stays within 0 to 999: (1, 1000)
    // and (2, 0) would both give 2000.
    return m_static_map_cells.count(_cell.x * 1000 + _cell.y) != 0;
}

void cGame::setNextUnitStateCheat() {}
void cGame::setPrevUnitStateCheat() {}
void cGame::setReplayUnitStateCheat() {}

void cGame::setWalkCheat(Bool _flag)
{
    m_walk_cheat = _flag;
}

void cGame::setYawCheat(Bool _flag)
{
    m_yaw_cheat = _flag;
}

void cGame::setPitchCheat(Bool _flag)
{
    m_pitch_cheat = _flag;
}

void cGame::setDotCheat(Bool _flag)
{
    m_dot_cheat = _flag;
}

void cGame::setGraphCheat(Bool _flag)
{
    GUARD_BEGIN
    m_graph_cheat = _flag;
    // Switching off removes the pictures at once; switching on only sets the flag.
    if (!_flag)
        discardGraph();
    GUARD_END("void cGame::setGraphCheat( Bool flag )")
}

void cGame::setAccessPointsCheat(Bool _flag)
{
    GUARD_BEGIN
    m_access_points_cheat = _flag;
    if (!_flag)
        discardAccessPoints();
    GUARD_END("void cGame::setAccessPointsCheat( Bool flag )")
}

void cGame::setClientsCheat(Bool _flag)
{
    // The flag lives in the generator, so without one the call has no effect and getClientsCheat()
    // answers false.
    if (m_generator)
        m_generator->setClientsCheat(_flag);
}

Bool cGame::getClientsCheat()
{
    return m_generator ? m_generator->isClientsCheat() : false;
}

void cGame::drawGraph() {}

void cGame::discardGraph()
{
    GUARD_BEGIN
    for (cPicture* picture : m_graph_views)
        if (picture && cView::isValid(picture))
        {
            picture->hide();
            discard(picture, KORVANE_WHERE);
        }
    // Emptied so that no pointer to a discarded picture remains and a second call finds nothing to
    // do.
    m_graph_views.clear();
    GUARD_END("void cGame::discardGraph()")
}

void cGame::drawAccessPoints() {}

void cGame::discardAccessPoints()
{
    // Entries that are null or no longer valid views are passed over, then dropped with the rest.
    GUARD_BEGIN
    for (cPicture* picture : m_access_point_views)
        if (picture && cView::isValid(picture))
        {
            picture->hide();
            discard(picture, KORVANE_WHERE);
        }
    m_access_point_views.clear();
    GUARD_END("void cGame::discardAccessPoints()")
}

void cGame::redrawAccessPoints()
{
    GUARD_BEGIN
    if (m_access_points_cheat)
        drawAccessPoints();
    GUARD_END("void cGame::redrawAccessPoints()")
}

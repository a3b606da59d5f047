#pragma once
// What the level shows for the developer, as the level keeps it: the switches
// of the debug modes (a unit walking toward the cursor, turning or tilting,
// every unit a dot, the floor map's cells, the units' access points, the
// day's figures), the unit those modes drive, the overlay pictures and their
// colours, the units' diagnostics texts, the text next to the cursor and the
// staff's job texts. The level object is one (cGame derives from it); the
// switches that reach into the units and the floor are the level's own
// (game_debug.cpp, game_cheats.cpp).

#include <vector>

#include "base/engine_string.h"
#include "base/math_types.h"
#include "level/game_types.h"
#include "units/unit_ptrs.h"

namespace Engine
{
class cPicture;
class cView;
}  // namespace Engine

class cDebugDisplays
{
public:
    // The overlays' colours: the free and the blocked cell; the staff side's
    // three busy states, then the client side's.
    cDebugDisplays();

    cGameUnitPtr getDebugUnit() const { return m_debug_unit; }
    Engine::Bool isWalkCheat() const { return m_walk_cheat; }
    Engine::Bool isYawCheat() const { return m_yaw_cheat; }
    Engine::Bool isPitchCheat() const { return m_pitch_cheat; }
    Engine::Bool isDotCheat() const { return m_dot_cheat; }
    Engine::Bool isGraphCheat() const { return m_graph_cheat; }
    Engine::Bool isAccessPointsCheat() const { return m_access_points_cheat; }
    Engine::Bool isDayInfoCheat() const { return m_day_info_cheat; }
    void setDayInfoCheat(Engine::Bool _flag) { m_day_info_cheat = _flag; }
    Engine::Bool isDiagnostics() const { return m_diagnostics; }
    void setDiagnostics(Engine::Bool _flag) { m_diagnostics = _flag; }
    Engine::Bool isCursorDiagnostics() const { return m_cursor_diagnostics; }
    void setCursorDiagnosticsMode(Engine::Bool _flag) { m_cursor_diagnostics = _flag; }
    const Engine::WString& getCursorDiagnosticsText() const { return m_cursor_diagnostics_text; }
    Engine::Bool isJobsQueuesCheat() const { return m_jobs_queues_cheat; }
    const JOBS_QUEUES_MAP& getJobsQueues() const { return m_jobs_queues; }
    const std::vector<Engine::cPicture*>& getGraphViews() const { return m_graph_views; }
    const std::vector<Engine::cPicture*>& getAccessPointViews() const
    {
        return m_access_point_views;
    }
    const Engine::DXColor* getGraphColors() const { return m_graph_colors; }
    const Engine::DXColor* getAccessPointColors() const { return m_access_point_colors; }
    Engine::cView* getDeepCheat() const { return m_deep_cheat; }

protected:
    cGameUnitPtr m_debug_unit;
    Engine::Bool m_walk_cheat = false;
    Engine::Bool m_yaw_cheat = false;
    Engine::Bool m_pitch_cheat = false;
    Engine::Bool m_dot_cheat = false;
    Engine::Bool m_graph_cheat = false;
    Engine::Bool m_access_points_cheat = false;
    Engine::Bool m_day_info_cheat = false;
    Engine::Bool m_diagnostics = false;
    Engine::Bool m_cursor_diagnostics = false;
    Engine::WString m_cursor_diagnostics_text;
    Engine::Bool m_jobs_queues_cheat = false;
    JOBS_QUEUES_MAP m_jobs_queues;
    std::vector<Engine::cPicture*> m_graph_views;
    Engine::DXColor m_graph_colors[2];
    std::vector<Engine::cPicture*> m_access_point_views;
    Engine::DXColor m_access_point_colors[6];
    Engine::cView* m_deep_cheat = nullptr;
};

#pragma once
// The mood indicator over a waiting client: a face whose frame follows the
// mood level (frame 0 the best, 4 the worst, 5 once the mood has run out), a
// bar of 0 to 10 inside the level, a star over a star visitor and the avatar
// of the barista or waiter at work on the client. It is no view itself: its
// views hang under the client, go with the client's view tree and are handed
// to the deferred deletion when the indicator goes.
//
// It holds its client weakly: the client holds its aggregator and the
// aggregator the indicator, so a strong hold would keep a waiting client
// alive for ever.

#include <boost/weak_ptr.hpp>
#include <vector>

#include "base/math_types.h"
#include "files/resource.h"
#include "units/unit_ptrs.h"

namespace Engine
{
class cPicture;
class cProgressFloat;
class iXML;
}  // namespace Engine

class cBubble;
class cMood;

class cMoodBabble
{
public:
    cMoodBabble(cClientUnitPtr _client, Engine::iXML* _xml);
    ~cMoodBabble() noexcept(false);
    cMoodBabble(const cMoodBabble&) = delete;
    cMoodBabble& operator=(const cMoodBabble&) = delete;

    void loadXML(Engine::iXML* _xml_doc);
    // Shows or hides the indicator by the mood's state and refreshes it.
    void update();
    void updateMoodIcon();
    void updateMoodIconPos();
    void updatePersonellIcon();
    // Hides face, bar and avatar when the face is on screen.
    void hide();
    // Hides face and bar at once; the avatar stays as it is.
    void hideMoodIcon();

    Engine::Vector2 getPosition() const;
    Engine::Float getDeep() const;
    void setIconBubble(cBubble* _bubble) { m_icon_bubble = _bubble; }
    Engine::Bool isExhausted() const { return m_exhausted; }

    Engine::cPicture* getFace() const { return m_face; }
    Engine::cProgressFloat* getProgress() const { return m_progress; }
    Engine::cPicture* getPersonellIcon() const { return m_personell_icon; }
    Engine::cPicture* getStarIcon() const { return m_star_icon; }
    // The avatar textures every indicator shares, loaded by the first that
    // finds them in its layout.
    static const std::vector<Engine::iResourcePtr>& getAvatars();
    // Gives the shared textures back; the level calls it as it ends, before
    // the resource manager can.
    static void releaseAvatars();

private:
    Engine::Vector2 m_bar_offset = Engine::Vector2(0.0f, 0.0f);
    Engine::Vector2 m_table_offset = Engine::Vector2(0.0f, 0.0f);
    Engine::Vector2 m_table_back_offset = Engine::Vector2(0.0f, 0.0f);
    Engine::Vector2 m_avatar_offset = Engine::Vector2(0.0f, 0.0f);
    Engine::Bool m_exhausted = false;
    cBubble* m_icon_bubble = nullptr;
    boost::weak_ptr<cClientUnit> m_client;
    cMood* m_mood = nullptr;
    Engine::cPicture* m_face = nullptr;
    Engine::cPicture* m_personell_icon = nullptr;
    Engine::cProgressFloat* m_progress = nullptr;
    Engine::cPicture* m_star_icon = nullptr;
    Engine::Vector2 m_position = Engine::Vector2(0.0f, 0.0f);
};

#pragma once
// An earned award as the new-award panel shows it: the picture of its entry in
// "Awards/Awards.xml", with its name and description. Drawn with linear
// filtering.

#include "awards/award_manager.h"
#include "ui/picture.h"

class cAward : public Engine::cPicture
{
public:
    // Only 6 and 8 are told apart: they keep the animation where it is.
    enum eMode : Engine::Int
    {
        MODE_NONE = 0,
        MODE_KEEP_ANIMATION = 6,
        MODE_KEEP_ANIMATION_TOO = 8,
    };

    // Built from the entry of _award in "Awards/Awards.xml".
    cAward(Engine::cView* _parent, const cAwardManager::eAwardType _award);
    ~cAward() noexcept(false) override;

    // The awards file's root: the entry at the award's position under
    // "Awards". Throws when there is no "Awards" or no such entry.
    void loadXML(Engine::iXML* _xml_doc) override;

    const Engine::WString& getNameText() const { return m_name_text; }
    const Engine::WString& getDescText() const { return m_desc_text; }
    cAwardManager::eAwardType getAwardType() const { return m_award; }
    // Stores the mode; any but 6 and 8 rewinds the animation.
    void setMode(const eMode _mode);
    eMode getMode() const { return m_mode; }

private:
    eMode m_mode = MODE_NONE;
    Engine::WString m_desc_text;
    Engine::WString m_name_text;
    cAwardManager::eAwardType m_award;
};

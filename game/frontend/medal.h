#pragma once
// A fading panel that shows one medal of "UI/Medal.xml" (the children of
// "Medals", by position), holds it for "show_time" seconds (3 when absent)
// once faded in, then fades out to be discarded and tells its finish
// callback as the fade-out starts. The creator starts it with alphaShow.

#include "ui/alpha_back.h"

class cMedal : public Engine::cAlphaBack
{
public:
    using fOnFinish = void (*)(cMedal* _medal);

    cMedal(Engine::cView* _parent, Engine::Int _index);
    ~cMedal() noexcept(false) override;

    void process() override;
    void loadXML(Engine::iXML* _xml_doc) override;
    void onAlphaShow() override;

    virtual const fOnFinish& getOnFinish() const { return m_on_finish; }
    virtual void setOnFinish(const fOnFinish& _callback) { m_on_finish = _callback; }

    Engine::Float getShowTime() const { return m_show_time; }
    Engine::Float getTimer() const { return m_timer; }

private:
    Engine::Int m_index = 0;
    Engine::Float m_show_time = 3.0f;
    Engine::Float m_timer = 0.0f;
    fOnFinish m_on_finish = nullptr;
};

#pragma once
// A control of a comics scene with a timetable: the comics starts it when its
// scene clock reaches TimeShow; it may fade in at SpeedShowing (alpha per
// second), stays for TimeShowing seconds from its start to the end of its
// fade-out, and fades out at SpeedHiding, or vanishes within a frame when it
// has none. A TimeShowing of 0 keeps it until the comics hides it. Its fade
// and countdown run only while it is shown and enabled, so a comics that
// stands still holds its items too.
//
// The pictures are comics pictures, which remember the place and scale their
// layout gave them: the comics' camera zooms them about a point from there.

#include <cmath>

#include "base/error.h"
#include "base/from_string.h"
#include "core/timer.h"
#include "files/xml.h"
#include "ui/multiline_text.h"
#include "ui/picture.h"
#include "ui/text_line.h"

class cComicsPicture : public Engine::cPicture
{
public:
    explicit cComicsPicture(Engine::cView* _parent) : cPicture(_parent) {}

    // The picture, then its place and scale as the layout left them.
    void loadXML(Engine::iXML* _xml_doc) override
    {
        GUARD_BEGIN
        cPicture::loadXML(_xml_doc);
        m_base_scale = getScale();
        m_base_position = getPosition();
        GUARD_END("void cComicsPicture::loadXML(iXML* xml_doc)")
    }

    Engine::Vector2& getBasePosition() { return m_base_position; }
    Engine::Vector3& getBaseScale() { return m_base_scale; }

private:
    Engine::Vector2 m_base_position{0.0f, 0.0f};
    Engine::Vector3 m_base_scale{0.0f, 0.0f, 0.0f};
};

template <class _BaseClass>
class cComicsItem : public _BaseClass
{
public:
    explicit cComicsItem(Engine::cView* _parent) : _BaseClass(_parent) {}

    void loadXML(Engine::iXML* _xml_doc) override
    {
        GUARD_BEGIN
        _BaseClass::loadXML(_xml_doc);
        if (!_xml_doc)
            return;
        readFloat(*_xml_doc, u"TimeShow", m_time_show);
        readFloat(*_xml_doc, u"TimeShowing", m_time_showing);
        readFloat(*_xml_doc, u"SpeedShowing", m_speed_showing);
        readFloat(*_xml_doc, u"SpeedHiding", m_speed_hiding);
        m_speed_showing = std::fabs(m_speed_showing);
        m_speed_hiding = -std::fabs(m_speed_hiding);
        // The layout gives the whole stay, fade-out included; the countdown
        // ends where the fade-out must begin.
        if (m_time_showing > 0.0f && m_speed_hiding != 0.0f)
            m_time_showing -= 1.0f / std::fabs(m_speed_hiding);
        GUARD_END("void cComicsItem<_BaseClass>::loadXML")
    }

    void process() override
    {
        GUARD_BEGIN
        _BaseClass::process();
        if (m_started && this->isAbsoluteVisible() && this->isAbsoluteEnabled())
            updateFading(Engine::getFrameDt());
        GUARD_END("void cComicsItem<_BaseClass>::process")
    }

    void startShowing()
    {
        // An item of the scene's first moment shows at once, with the alpha
        // of its layout.
        if (m_time_show > 0.0f && m_speed_showing > 0.0f)
        {
            this->setAlpha(0.0f);
            m_fading_speed = m_speed_showing;
        }
        m_started = true;
        this->show();
        this->enable();
    }

    void updateFading(Engine::Float _dt)
    {
        if (m_fading_speed != 0.0f)
        {
            Engine::Float alpha = this->getAlpha() + m_fading_speed * _dt;
            if (alpha >= 1.0f)
            {
                alpha = 1.0f;
                m_fading_speed = 0.0f;
            }
            else if (alpha <= 0.0f)
            {
                alpha = 0.0f;
                m_fading_speed = 0.0f;
                this->hide();
                this->disable();
            }
            this->setAlpha(alpha);
        }
        if (m_time_showing > 0.0f)
        {
            m_time_showing -= _dt;
            if (m_time_showing <= 0.0f)
                startHiding();
        }
    }

    void startHiding()
    {
        m_fading_speed = m_speed_hiding < 0.0f ? m_speed_hiding : -10000.0f;
        m_time_showing = 0.0f;
    }

    Engine::Float getTimeShow() const { return m_time_show; }
    Engine::Float getTimeShowing() const { return m_time_showing; }
    Engine::Float getSpeedShowing() const { return m_speed_showing; }
    Engine::Float getSpeedHiding() const { return m_speed_hiding; }
    Engine::Float getFadingSpeed() const { return m_fading_speed; }
    Engine::Bool isStarted() const { return m_started; }

private:
    static void readFloat(Engine::iXML& _node, const char16_t* _name, Engine::Float& _value)
    {
        const Engine::WString& text = _node[_name];
        if (!text.empty())
            Engine::fromString(_value, text);
    }

    Engine::Float m_time_show = 0.0f;
    Engine::Float m_time_showing = 0.0f;
    Engine::Float m_speed_showing = 0.0f;
    Engine::Float m_speed_hiding = 0.0f;
    Engine::Float m_fading_speed = 0.0f;
    Engine::Bool m_started = false;
};

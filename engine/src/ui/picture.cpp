/*
 * Drives a control's owner callbacks and its frame animation. process runs the owner's callback
 * first, so what it changes already counts for the animation step and the process functions of the
 * same frame.
 */
#include "ui/picture.h"

#include "base/error.h"
#include "core/timer.h"

namespace Engine
{

cPicture::cPicture(cView* _parent) : cControl(_parent) {}

cPicture::cPicture(const cPicture& _other)
    : cControl(_other),
      m_on_hid(_other.m_on_hid),
      m_on_showed(_other.m_on_showed),
      m_on_process(_other.m_on_process)
{
}

cPicture::~cPicture() noexcept(false) {}

void cPicture::process()
{
    GUARD_BEGIN
    if (m_on_process)
        m_on_process(this);
    if (m_play_animation)
    {
        rollAnimation(getFrameDt());
    }
    callProcessFunctions();
    cControl::process();
    GUARD_END("void cPicture::process()")
}

void cPicture::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cControl::loadXML(_xml_doc);
    GUARD_END("void cPicture::loadXML(iXML* xml_doc)")
}

void cPicture::showed()
{
    GUARD_BEGIN
    cControl::showed();
    // The lambda captures the pointer's value, not the member, so replacing the callback later
    // leaves the one already queued unchanged. The cast holds because this picture queues it on
    // itself.
    if (fOnShowed on_showed = m_on_showed)
        addProcessCall([on_showed](cControl* _control)
                       { return on_showed(static_cast<cPicture*>(_control)); });
    GUARD_END("void cPicture::showed()")
}

void cPicture::hid()
{
    GUARD_BEGIN
    cControl::hid();
    if (m_on_hid)
        m_on_hid(this);
    GUARD_END("void cPicture::hid()")
}

}  // namespace Engine

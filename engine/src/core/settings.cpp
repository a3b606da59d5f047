#include "core/settings.h"

#include "base/error.h"
#include "base/log.h"
#include "files/string_io.h"

namespace Engine
{

cSettings::cSettings(const String& _filename) : cPropertyStore("cSettings")
{
    GUARD_BEGIN
    m_filename = _filename;
    load(_filename);
    GUARD_END("cSettings::cSettings()")
}

cSettings::~cSettings()
{
    // A settings file that cannot be written is no error of the program: the
    // writer has told the player that the game cannot save, and the game ends
    // as it would have. The trail goes to the log "error".
    try
    {
        GUARD_BEGIN
        save();
        GUARD_END("cSettings::~cSettings()")
    }
    catch (const String& _trail)
    {
        try
        {
            if (cLogManager* logs = getLogManager())
                logs->getLog(u"error", false, true)->printf("%s", _trail.c_str());
        }
        catch (...)
        {
        }
    }
}

WString cSettings::buildText() const
{
    WString text = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><main>";
    for (const auto& [section, keys] : m_table.getSections())
    {
        text += u'<';
        text += section;
        text += u' ';
        for (const auto& [key, value] : keys)
        {
            text += key;
            text += u"=\"";
            // A quote, "<" or "&" in a value would leave a file that no longer
            // parses, and every setting would fall back to its default.
            text += escapeXml(value);
            text += u"\" ";
        }
        text += u"/>";
    }
    text += u"</main>";
    return text;
}

void cSettings::save()
{
    GUARD_BEGIN
    // The old file is replaced only once the new one is complete.
    writeWStringAsXml(m_filename, buildText());
    GUARD_END("void cSettings::save()")
}

template <class _PropType>
void cSettings::setTypedProperty(const WString& _section, const WString& _name,
                                 const _PropType& _val)
{
    GUARD_BEGIN
    m_table.set(_section, _name, cPropertyTable::toText(_val));
    GUARD_END(
        "void cSettings::setPropertyT(const WString &_section, const WString &_name, const "
        "_PropType &_val)")
}

void cSettings::setPropertyT(const WString& _section, const WString& _name, const DXColor& _val)
{
    GUARD_BEGIN
    m_table.set(_section, _name, cPropertyTable::toText(_val));
    GUARD_END(
        "void cSettings::setPropertyT(const WString &_section, const WString &_name, DXColor& "
        "_res)")
}

void cSettings::setPropertyT(const WString& _section, const WString& _name, const WString& _val)
{
    GUARD_BEGIN
    m_table.set(_section, _name, _val);
    GUARD_END(
        "void cSettings::setPropertyT(const String &_section, const String &_name, const WString& "
        "_val)")
}

void cSettings::setPropertyT(const WString& _section, const WString& _name, const String& _val)
{
    GUARD_BEGIN
    m_table.set(_section, _name, cPropertyTable::toText(_val));
    GUARD_END(
        "void cSettings::setPropertyT(const String &_section, const String &_name, const String& "
        "_val)")
}

void cSettings::setPropertyT(const WString& _section, const WString& _name, const Vector3& _val)
{
    GUARD_BEGIN
    m_table.set(_section, _name, cPropertyTable::toText(_val));
    GUARD_END(
        "void cSettings::setPropertyT(const String &_section, const String &_name, Vector3& _res)")
}

void cSettings::setPropertyT(const WString& _section, const WString& _name, const Float& _val)
{
    setTypedProperty(_section, _name, _val);
}

void cSettings::setPropertyT(const WString& _section, const WString& _name, const ULong& _val)
{
    setTypedProperty(_section, _name, _val);
}

void cSettings::setPropertyT(const WString& _section, const WString& _name, const Long& _val)
{
    setTypedProperty(_section, _name, _val);
}

void cSettings::setPropertyT(const WString& _section, const WString& _name, const Bool& _val)
{
    setTypedProperty(_section, _name, _val);
}

}  // namespace Engine

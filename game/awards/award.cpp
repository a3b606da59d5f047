/*
 * Builds the picture of one award from its entry in the awards file. The constructor fetches the
 * document, lets loadXML pick the entry by the award's number and then adds a render flag.
 */
#include "awards/award.h"

#include <string>

#include "base/error.h"
#include "files/xml.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"

using namespace Engine;

cAward::cAward(cView* _parent, const cAwardManager::eAwardType _award)
    : cPicture(_parent), m_award(_award)
{
    GUARD_BEGIN
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    cHeldResource<iXML> document(resources->getXML("Awards/Awards.xml"));
    // The flags are changed only after this call, so the filter bit is added to whatever flags the
    // loading left.
    loadXML(document.get());
    // Linear filtering: the picture is shown larger than drawn.
    setRenderType(getFlags() | 0x20u);
    GUARD_END("cAward::cAward( cView* parent, eAwardType award )")
}

cAward::~cAward() noexcept(false)
{
    hide();
    disable();
}

void cAward::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    iXML* awards = nullptr;
    if (!_xml_doc->get("Awards", awards))
        throw "Awards is not found.";
    iXML* entry = nullptr;
    // The enum value is the entry's position, counted from 0: award 3 reads the fourth entry, so
    // the order of the file must follow the enum.
    if (!awards->get(UInt(m_award), entry))
        throw String("cAward::loadXML(): award with index ") + std::to_string(m_award).c_str() +
            " was not found";
    entry->getNode("NameText", m_name_text);
    entry->getNode("DescText", m_desc_text);
    iXML* icon = nullptr;
    if (entry->get("Icon", icon))
        cPicture::loadXML(icon);
    GUARD_END("void cAward::loadXML( iXML* xml_doc )")
}

void cAward::setMode(const eMode _mode)
{
    GUARD_BEGIN
    m_mode = _mode;
    if (_mode != MODE_KEEP_ANIMATION && _mode != MODE_KEEP_ANIMATION_TOO)
        setAnimPosition(0.0f);
    GUARD_END("void cAward::setMode( const eMode mode )")
}

/*
 * Manages the references a state holds on its picture, mesh and animation, and keeps the atlas
 * region in step with the picture. Resources handed in by a caller get a reference of the state's
 * own, taken before the old one is released. Those fetched from the resource manager arrive with a
 * reference, which the picture and mesh slots simply keep. Picture changes end in updateAtlasItem
 * or resetAtlasItem, except in assignment, which copies the region.
 */
#include "ui/control_state.h"

#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"
#include "resources/resource_manager.h"
#include "graphics/texture.h"

namespace Engine
{

namespace
{

// Takes the slot by reference and empties it, so a second call on the same slot does nothing.
void releaseResource(iResourcePtr& _resource)
{
    if (_resource)
        _resource->release();
    _resource = nullptr;
}

// A reference of the holder's own on an existing resource.
iResourcePtr holdResource(iResourcePtr _resource)
{
    return _resource ? _resource->addRef() : nullptr;
}

}  // namespace

// The index of −1 set by the reset is what makes isInAtlas answer no.
cState::cState()
{
    resetAtlasItem();
}

cState::cState(const cState& _other)
    : m_atlas_item(_other.m_atlas_item),
      m_anim_length(_other.m_anim_length),
      m_frames_count(_other.m_frames_count),
      m_anim_columns(_other.m_anim_columns),
      m_anim_rows(_other.m_anim_rows),
      m_play_animation(_other.m_play_animation),
      m_anim_loop(_other.m_anim_loop)
{
    m_mesh = holdResource(_other.m_mesh);
    m_picture = holdResource(_other.m_picture);
    // A virtual call would not reach a derived setter during construction anyway. The slots start
    // as null, so nothing is released here.
    storeAnimation(_other.m_animation);
}

// Destructors are noexcept by default; this lets an exception from a release leave instead of
// ending the program.
cState::~cState() noexcept(false)
{
    releaseResource(m_picture);
    releaseResource(m_animation);
    releaseResource(m_mesh);
}

void cState::resetAtlasItem()
{
    m_atlas_item = sAtlasItem();
    m_atlas_item.index = -1;
}

void cState::storeAnimation(iResourcePtr _animation)
{
    // Held before the release: if the same animation is passed in and the slot has its last
    // reference, releasing first would destroy it.
    iResourcePtr held = holdResource(_animation);
    releaseResource(m_animation);
    m_animation = held;
}

void cState::setMesh(iResourcePtr _mesh)
{
    iResourcePtr held = holdResource(_mesh);
    releaseResource(m_mesh);
    m_mesh = held;
}

void cState::setAnimation(iResourcePtr _animation)
{
    storeAnimation(_animation);
}

Bool cState::operator!=(const cState& _other) const
{
    GUARD_BEGIN
    return m_mesh != _other.m_mesh || m_picture != _other.m_picture ||
           m_animation != _other.m_animation || m_anim_columns != _other.m_anim_columns ||
           m_anim_rows != _other.m_anim_rows || m_frames_count != _other.m_frames_count ||
           m_anim_length != _other.m_anim_length || m_anim_loop != _other.m_anim_loop ||
           m_play_animation != _other.m_play_animation;
    GUARD_END("cState::operator!=")
}

cState& cState::operator=(const cState& _other)
{
    if (this == &_other)
        return *this;
    if (m_picture != _other.m_picture)
    {
        iResourcePtr held = holdResource(_other.m_picture);
        releaseResource(m_picture);
        m_picture = held;
    }
    // Runs even for an equal mesh, whereas the animation setter is skipped for an equal one, so an
    // override sees no change where there is none.
    setMesh(_other.m_mesh);
    if (m_animation != _other.m_animation)
        setAnimation(_other.m_animation);
    m_anim_columns = _other.m_anim_columns;
    m_anim_rows = _other.m_anim_rows;
    m_frames_count = _other.m_frames_count;
    m_anim_length = _other.m_anim_length;
    m_anim_loop = _other.m_anim_loop;
    m_play_animation = _other.m_play_animation;
    // Copied outside the picture test, because two states may share one atlas page and differ only
    // in the region.
    m_atlas_item = _other.m_atlas_item;
    return *this;
}

void cState::setPicture(const String& _name)
{
    GUARD_BEGIN
    releaseResource(m_picture);
    if (!_name.empty())
        m_picture = getResourceManager()->getTexture(_name);
    updateAtlasItem(_name);
    GUARD_END("void cState::setPicture(const String& _name)")
}

void cState::setPicture(iResourcePtr _texture)
{
    GUARD_BEGIN
    iResourcePtr held = holdResource(_texture);
    releaseResource(m_picture);
    m_picture = held;
    if (m_picture)
        updateAtlasItem(getResourceManager()->getResourceName(m_picture));
    else
        resetAtlasItem();
    GUARD_END("void cState::setPicture(iResourcePtr _texture)")
}

String cState::getPictureName() const
{
    if (!m_picture)
        return String();
    return getResourceManager()->getResourceName(m_picture);
}

void cState::updateAtlasItem(const String& _name)
{
    GUARD_BEGIN
    if (m_picture && m_picture->getType() == RT_TEXTURE &&
        static_cast<cTexture*>(m_picture)->isAtlas())
        m_atlas_item = getResourceManager()->getAtlasItem(_name);
    else
        resetAtlasItem();
    GUARD_END("void cState::updateAtlasItem(const String& _name)")
}

void cState::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    if (!_xml_doc)
        return;
    const iXML& xml = *_xml_doc;
    const String picture = xml[u"Picture"].toString();
    const String mesh = xml[u"Mesh"].toString();
    const String animation = xml[u"Animation"].toString();

    // The old picture goes even when the attribute is absent; the mesh below is treated alike.
    releaseResource(m_picture);
    if (!picture.empty())
        m_picture = getResourceManager()->getTexture(picture);
    updateAtlasItem(picture);

    releaseResource(m_mesh);
    if (!mesh.empty())
        m_mesh = getResourceManager()->getMesh(mesh);

    // The getter's reference is handed over to the setter, which takes one
    // of its own: the getter's is given back after.
    iResourcePtr loaded = animation.empty() ? nullptr : getResourceManager()->getAnimation(animation);
    try
    {
        setAnimation(loaded);
    }
    catch (...)
    {
        // Gives back the getter's reference on failure too, then rethrows so that the caller still
        // learns of it.
        if (loaded)
            loaded->release();
        throw;
    }
    if (loaded)
        loaded->release();

    fromString(m_anim_length, xml[u"anim_length"]);
    fromString(m_play_animation, xml[u"PlayAnimation"]);
    fromString(m_frames_count, xml[u"frames_count"]);
    fromString(m_anim_loop, xml[u"anim_loop"]);
    fromString(m_anim_columns, xml[u"anim_columns"]);
    fromString(m_anim_rows, xml[u"anim_rows"]);
    // Only an excess is cut: a grid of 4 by 2 turns a count of 10 into 8, while 6 stays 6 and
    // leaves two cells unused.
    if (m_anim_columns * m_anim_rows < m_frames_count)
        m_frames_count = m_anim_columns * m_anim_rows;
    GUARD_END("void cState::loadXML(iXML * _xml_doc)")
}

}  // namespace Engine

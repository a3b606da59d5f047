#pragma once
// What a control shows: a picture (a texture, or a region of an atlas page),
// a mesh, a key-framed animation, and the timing and frame grid of a frame
// animation. It is the second base of every control and a value of its own:
// units and panels keep states, compare them with a control's and assign them
// to switch its look.
//
// A state holds exactly one reference on each resource in its three slots:
// every path that stores one ends with one reference held for it, every path
// that replaces or drops one releases the old one exactly once. Assignment
// goes through the virtual mesh and animation setters, so a control can react
// (it cross-fades mesh animations); it does not mark the control changed.

#include "base/engine_string.h"
#include "files/resource.h"
#include "resources/atlas_item.h"

namespace Engine
{

class iXML;

class cState
{
public:
    cState();
    // Takes one reference on each of the other state's resources.
    cState(const cState& _other);
    virtual ~cState() noexcept(false);

    // Reads "Picture", "Mesh", "Animation", "anim_length", "PlayAnimation",
    // "frames_count", "anim_loop", "anim_columns" and "anim_rows". The state
    // ends with exactly the resources the node names; the frame count never
    // exceeds the grid.
    virtual void loadXML(iXML* _xml_doc);
    virtual iResourcePtr getPicture() const { return m_picture; }
    virtual void setMesh(iResourcePtr _mesh);
    virtual void setAnimation(iResourcePtr _animation);

    // The resources, the grid, the frame count, the length and both flags;
    // the atlas region plays no part.
    Bool operator!=(const cState& _other) const;
    Bool operator==(const cState& _other) const { return !(*this != _other); }
    cState& operator=(const cState& _other);

    // An empty name leaves no picture.
    void setPicture(const String& _name);
    // None also resets the atlas region.
    void setPicture(iResourcePtr _texture);
    // The resource manager's name of the picture, or "".
    String getPictureName() const;
    void updateAtlasItem(const String& _name);

    iResourcePtr getMesh() const { return m_mesh; }
    iResourcePtr getAnimation() const { return m_animation; }
    const sAtlasItem& getAtlasItem() const { return m_atlas_item; }
    static Bool isInAtlas(const sAtlasItem& _item) { return _item.index >= 0; }

    Float& getAnimLength() { return m_anim_length; }
    UInt& getFramesCount() { return m_frames_count; }
    UInt& getAnimColumns() { return m_anim_columns; }
    UInt& getAnimRows() { return m_anim_rows; }
    // Store their value as given: unlike loadXML, the frame count is not
    // capped by the grid (the breaking effect sets all four as it cuts).
    cState& setLength(const Float& _length)
    {
        m_anim_length = _length;
        return *this;
    }
    cState& setFramesCount(const UInt& _count)
    {
        m_frames_count = _count;
        return *this;
    }
    cState& setAnimColumns(const UInt& _columns)
    {
        m_anim_columns = _columns;
        return *this;
    }
    cState& setAnimRows(const UInt& _rows)
    {
        m_anim_rows = _rows;
        return *this;
    }
    Bool& getPlayAnimation() { return m_play_animation; }
    void setPlayAnimation(Bool _play) { m_play_animation = _play; }
    Bool& getAnimLoop() { return m_anim_loop; }

protected:
    sAtlasItem m_atlas_item;
    Float m_anim_length = 1.0f;
    UInt m_frames_count = 1;
    UInt m_anim_columns = 1;
    UInt m_anim_rows = 1;
    Bool m_play_animation = false;
    Bool m_anim_loop = true;
    iResourcePtr m_animation = nullptr;
    iResourcePtr m_mesh = nullptr;
    iResourcePtr m_picture = nullptr;

private:
    // The state's own setters, which the copy constructor uses.
    void storeAnimation(iResourcePtr _animation);
    void resetAtlasItem();
};

}  // namespace Engine

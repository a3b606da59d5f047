#pragma once
// One playing sample of the sound library, owned by whoever asked the sound
// manager for it; deleting it stops the sample. It holds a reference on its
// sound resource for its whole life. Every operation does nothing while the
// sound manager is silent, and nothing on a channel the library refused
// (a negative id).

#include "base/engine_string.h"
#include "base/types.h"
#include "files/resource.h"

namespace Engine
{

class cChannel
{
public:
    cChannel(Int _id, iResourcePtr _resource);
    virtual ~cChannel();

    Bool isPaused();
    Bool isPlaying();
    // Pauses unless already paused.
    void pause();
    // Resumes a paused channel and starts one that is not playing.
    void play();
    // Length and position in the library's units (milliseconds). Once the
    // library let a played-out channel go, both answer the length it had.
    Int getLength();
    Int getPlayPosition();
    void setPlayPosition(Int _position);
    // The user's 0 to 100 volume of the channel's group as a fraction.
    Float getGroupVolume();
    // 0 to 100, relative to the group's volume.
    void setVolume(UInt _volume);
    Int getVolume();
    // 0 to 100, 50 the centre.
    void setPan(Int _pan);
    Int getPan();

    // 1 for sounds, 2 for music; set by the sound manager.
    void setGroup(Int _group) { m_group = _group; }
    Int getGroup() const { return m_group; }
    Int getId() const { return m_id; }

    // The text of a result code of the sound library; the number itself for
    // a code it does not know.
    static WString getSquallErrorText(Int _code);

private:
    // True when operations are to do nothing.
    Bool isInert();

    Int m_id;
    iResourcePtr m_resource;
    Int m_group;
    Int m_length;
};

}  // namespace Engine

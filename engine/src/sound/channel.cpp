/*
 * Drives one channel of the Squall sound library and keeps a reference to the resource it plays
 * until the channel is destroyed. Playback, position, volume and pan calls first ask isInert, and
 * without a sound manager, with sound off or with a negative id they do nothing or return 0.
 * Volumes are relative to the channel's group: the group's share is multiplied in on the way to
 * the library and divided out on the way back. The last known length is remembered for when the
 * library has dropped the channel.
 */
#include "sound/channel.h"

#include <algorithm>

#include "base/error.h"
#include "platform/audio/sound_library.h"
#include "sound/sound_manager.h"

using namespace Platform::Audio;

namespace Engine
{

// Takes a reference of its own, which the destructor gives back; a null resource is allowed. An
// error code in place of the length is negative and is stored as 0.
cChannel::cChannel(Int _id, iResourcePtr _resource)
    : m_id(_id), m_resource(nullptr), m_group(0), m_length(0)
{
    GUARD_BEGIN
    if (_resource)
        m_resource = _resource->addRef();
    // Read while the library still knows the channel: a sample that played
    // out is forgotten, and afterwards only an error code comes back.
    if (!isInert())
        m_length = std::max(0, SQUALL_Channel_GetLength(m_id));
    GUARD_END("cChannel::cChannel(int _id)")
}

cChannel::~cChannel()
{
    // Stopped before the reference is given back, so the channel is not left playing a resource it
    // no longer holds.
    if (m_id >= 0)
        SQUALL_Channel_Stop(m_id);
    if (m_resource)
        m_resource->release();
}

Bool cChannel::isInert()
{
    cSoundManager* manager = getSoundManager();
    return !manager || manager->isSoundOff() || m_id < 0;
}

// With sound off or no manager the channel counts as paused, but a negative id counts as not
// paused. That is why isInert cannot be used here.
Bool cChannel::isPaused()
{
    cSoundManager* manager = getSoundManager();
    if (!manager || manager->isSoundOff())
        return true;
    if (m_id < 0)
        return false;
    return SQUALL_Channel_Status(m_id) == CS_PAUSED;
}

Bool cChannel::isPlaying()
{
    if (isInert())
        return false;
    return SQUALL_Channel_Status(m_id) == CS_PLAYING;
}

void cChannel::pause()
{
    GUARD_BEGIN
    if (isInert())
        return;
    // A playing channel is not paused, so in effect the call goes out unless the channel is paused
    // already.
    if (isPlaying() || !isPaused())
        SQUALL_Channel_Pause(m_id, 1);
    GUARD_END("void cChannel::pause()")
}

void cChannel::play()
{
    GUARD_BEGIN
    if (isInert())
        return;
    // Resuming comes before the start: a paused channel that plays again skips the start below,
    // and one that is still not playing is started.
    if (isPaused())
        SQUALL_Channel_Pause(m_id, 0);
    if (!isPlaying())
        SQUALL_Channel_Start(m_id);
    GUARD_END("cChannel::play")
}

Int cChannel::getLength()
{
    if (isInert())
        return 0;
    const Int length = SQUALL_Channel_GetLength(m_id);
    // A negative value is an error code from a library that no longer knows the channel; the last
    // good length stands in for it.
    if (length < 0)
        return m_length;
    m_length = length;
    return length;
}

Int cChannel::getPlayPosition()
{
    if (isInert())
        return 0;
    const Int position = SQUALL_Channel_GetPlayPosition(m_id);
    // A channel the library let go has played to its end.
    return position < 0 ? m_length : position;
}

void cChannel::setPlayPosition(Int _position)
{
    if (isInert())
        return;
    SQUALL_Channel_SetPlayPosition(m_id, _position);
}

// The manager's volumes are percentages, so 80 becomes 0.8. Group 1 follows the sound setting and
// group 2 the music setting; any other group gives 0 and is silent.
Float cChannel::getGroupVolume()
{
    cSoundManager* manager = getSoundManager();
    if (!manager)
        return 0.0f;
    if (m_group == 1)
        return Float(Double(manager->getSoundVolume()) / 100.0);
    if (m_group == 2)
        return Float(Double(manager->getMusicVolume()) / 100.0);
    return 0.0f;
}

void cChannel::setVolume(UInt _volume)
{
    if (isInert())
        return;
    // With the group at 50 percent, a volume of 80 reaches the library as 40; fractions are cut
    // off.
    SQUALL_Channel_SetVolume(m_id, Int(Double(getGroupVolume()) * Double(_volume)));
}

Int cChannel::getVolume()
{
    if (isInert())
        return 0;
    Float group_volume = getGroupVolume();
    // Guards the division below, as a silent group would make it divide by zero.
    if (group_volume == 0.0f)
        return 0;
    // Undoes setVolume: 40 at a group volume of 0.5 gives 80 again. Both conversions truncate, so
    // the result can be lower than what was set: 55 at 0.3 is stored as 16 and read back as 53.
    return Int(Double(SQUALL_Channel_GetVolume(m_id)) / Double(group_volume));
}

void cChannel::setPan(Int _pan)
{
    if (isInert())
        return;
    SQUALL_Channel_SetPan(m_id, _pan);
}

Int cChannel::getPan()
{
    if (isInert())
        return 0;
    return SQUALL_Channel_GetPan(m_id);
}

WString cChannel::getSquallErrorText(Int _code)
{
    // The library's own wording, kept as it reports it.
    static const char* const kTexts[] = {
        "в системе нет звукового устройства",
        "ошибка выделения памяти",
        "класс не инициализирован",
        "ошибка параметры не годяться",
        "невозможно создать скрытое окно",
        "ошибка при создании DirectSound объекта",
        "ошибка создания потока",
        "ошибка установки параметром слушателя",
        "ошибка получения параметров слушателя",
        "ошибка нет свободного канала для воспроизведения",
        "ошибка создания 3х мерного звукового буфера",
        "ошибка создания 3х мерного звукового буфера",
        "ошибка заполнения звукового буфера",
        "ошибка установки уровня громкости канала",
        "ошибка вызываетый метод не поддерживается",
        "ошибка 3D алгоритм не поддерживаеться ",
        "ошибка EAX не поддерживаеться",
        "ошибка версия EAX не поддерживаеться",
        "ошибка установки EAX параметров слушателя",
        "ошибка получения EAX параметров слушателя",
        "ошибка ZOOMFX не поддерживается",
        "ошибка установки ZOOMFX параметров буфера",
        "ошибка получения ZOOMFX параметров буфера",
        "неизвестная ошибка",
        "ошибка инициализации звуковых данных",
        "плохой семпл",
        "ошибка установки параметров микшера",
        "ошибка получения параметров микшера",
    };
    constexpr Int kCount = Int(sizeof kTexts / sizeof kTexts[0]);
    // Error codes count down from -1, so -1 picks the first text and -28 the last; the order of
    // the table is the mapping. Zero, positive codes and those below -28 come back as a plain
    // number.
    if (_code <= -1 && _code >= -kCount)
        return fromUTF8(String(kTexts[-_code - 1]));
    return toWString(_code);
}

}  // namespace Engine

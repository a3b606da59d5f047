// The player list and the profile object's life: loading, registering,
// saving and deleting players. The typed store is in profile_properties.cpp.

#include "profiles/profile.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "base/error.h"
#include "base/from_string.h"
#include "core/constants.h"
#include "files/file_manager.h"
#include "files/string_io.h"
#include "files/xml.h"
#include "profiles/profile_copies.h"
#include "profiles/profile_text.h"
#include "profiles/unread_profile_notice.h"

namespace Engine
{

namespace
{

const char* const kListFile = "profiles.xml";
const char* const kBackupPrefix = "b_";
const char* const kPropertiesExt = ".xml";
const char* const kPropertiesBackupExt = "_b.xml";
// The ID text is at least this many digits.
const std::size_t kIdDigits = 8;

String idText(UInt _id)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08u", unsigned(_id));
    return buffer;
}

String listPath()
{
    return cProfile::getProfilesDir() + kListFile;
}

String listBackupPath()
{
    return cProfile::getProfilesDir() + kBackupPrefix + kListFile;
}

// The ID a file of the profiles folder is named with: its leading digits,
// when there are at least eight of them and they end the name or are followed
// by something other than a digit. False for every other name.
Bool idOfFileName(const String& _name, std::uint64_t& _id)
{
    std::size_t digits = 0;
    while (digits < _name.size() && _name[digits] >= '0' && _name[digits] <= '9')
        ++digits;
    if (digits < kIdDigits || digits > 10)
        return false;
    _id = std::stoull(_name.substr(0, digits));
    return true;
}

// Whether the file name belongs to the player of that ID text: it starts with
// the text and no further digit follows (a longer ID may start the same way).
Bool isFileOfId(const String& _name, const String& _id_text)
{
    if (_name.compare(0, _id_text.size(), _id_text) != 0)
        return false;
    return _name.size() == _id_text.size() || _name[_id_text.size()] < '0' ||
           _name[_id_text.size()] > '9';
}

}  // namespace

// The name as the list can hold it: a name the list would write otherwise
// would not find its own entry on the next run.
cProfile::cProfile(const WString& _user_name)
    : m_user_name(xmlHoldableText(_user_name, u"the player name"))
{
    GUARD_BEGIN
    // A profile that cannot be read or written still lets the game start:
    // the player plays with what could be loaded.
    try
    {
        load();
    }
    catch (...)
    {
        ProfileCopies::logCurrentError("The profile can't be loaded.");
    }
    applySoundVolumes();
    GUARD_END("cProfile::cProfile(const WString &_user_name)")
}

cProfile::~cProfile()
{
    // An error cannot leave a destructor: each step that fails is logged and
    // the next one still runs, so a list that cannot be written does not cost
    // the player's values.
    if (!m_deleted && !m_user_name.empty())
    {
        m_now_playing = false;
        m_list_changed = true;
        try
        {
            storeSoundVolumes();
        }
        catch (...)
        {
            ProfileCopies::logCurrentError("The sound volumes can't be kept in the profile.");
        }
        saveListAndValues();
    }
    clearProperties();
}

void cProfile::load()
{
    GUARD_BEGIN
    if (m_user_name.empty())
        return;
    std::vector<String> set_aside;
    iXML* list = ProfileCopies::read(listPath(), listBackupPath(), &m_list_unread, &set_aside);
    noticeUnreadProfile(WString(), set_aside);
    if (!list)
    {
        createProfile();
    }
    else
    {
        loadHeaders(list);
        list->release();
        if (m_current_user != m_user_name)
        {
            m_current_user = m_user_name;
            m_list_changed = true;
        }
        if (m_profiles.find(m_user_name) == m_profiles.end())
            createProfile();
        loadProperties();
    }
    m_now_playing = true;
    m_list_changed = true;
    saveHeaders();
    GUARD_END("void cProfile::load()")
}

void cProfile::loadHeaders(iXML* _xml_doc)
{
    GUARD_BEGIN
    const iXML& root = *_xml_doc;
    fromString(m_next_id, root[u"NextID"]);
    m_current_user = xmlHoldableText(root[u"CurrentUser"], u"the current player's name");
    fromString(m_now_playing, root[u"NowPlaying"]);
    iXML* child = nullptr;
    for (UInt i = 0; _xml_doc->get(i, child); ++i)
    {
        // Names are kept as the list can write them (a binary list holds any
        // character), so that two names written alike are one player now,
        // not two entries that read back as one.
        const WString name = xmlHoldableText((*child)[u"Name"], u"a player name of the list");
        // No player has an empty name: such an entry could never be chosen,
        // and an object for it would write nothing.
        if (name.empty())
            continue;
        UInt id = 0;
        fromString(id, (*child)[u"ID"]);
        // A name listed twice keeps its first ID.
        m_profiles.emplace(name, id);
    }
    m_list_changed = false;
    GUARD_END("void cProfile::loadHeaders(iXML* _xml_doc)")
}

void cProfile::loadProperties()
{
    GUARD_BEGIN
    const String id = getProfileID();
    const String dir = getProfilesDir();
    std::vector<String> set_aside;
    iXML* props = ProfileCopies::read(dir + id + kPropertiesExt, dir + id + kPropertiesBackupExt,
                                      &m_values_unread, &set_aside);
    noticeUnreadProfile(m_user_name, set_aside);
    if (!props)
        return;
    iXML* child = nullptr;
    // Keys as the file can write them, for the reason names are (loadHeaders).
    for (UInt i = 0; props->get(i, child); ++i)
        setProperty((*child)[u"Type"], xmlHoldableText((*child)[u"Name"], u"a key of the values"),
                    (*child)[u"Val"]);
    props->release();
    GUARD_END("void cProfile::loadProperties()")
}

void cProfile::save()
{
    GUARD_BEGIN
    // An object for no player has no list and no values of its own: writing
    // would delete the list files of everybody else.
    if (m_user_name.empty() || m_deleted)
        return;
    m_list_changed = true;
    // A folder that cannot be written (or files that must not be
    // overwritten) must not end the game: the player plays on with the
    // values in memory, a later save tries again, and the failure goes to
    // the log "error" (the player was told once that nothing can be kept).
    saveListAndValues();
    GUARD_END("void cProfile::save()")
}

void cProfile::saveListAndValues()
{
    try
    {
        saveHeaders();
    }
    catch (...)
    {
        ProfileCopies::logCurrentError("The profile list can't be saved.");
    }
    try
    {
        saveAllProps();
    }
    catch (...)
    {
        ProfileCopies::logCurrentError("The profile can't be saved.");
    }
}

WString cProfile::buildHeadersText() const
{
    GUARD_BEGIN
    WString text = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n";
    text += u"<Profiles NextID=\"" + toWString(m_next_id) + u"\" CurrentUser=\"" +
            profileXmlText(m_user_name, u"the current player's name") + u"\" NowPlaying=\"" +
            (m_now_playing ? u"1" : u"0") + u"\" >\n";
    for (const auto& [name, id] : m_profiles)
        text += u"<Profile Name=\"" + profileXmlText(name, u"the name of player " + toWString(id)) +
                u"\" ID=\"" + toWString(id) + u"\" />\n";
    text += u"</Profiles>";
    return text;
    GUARD_END("WString cProfile::buildHeadersText() const")
}

void cProfile::saveHeaders()
{
    GUARD_BEGIN
    if (!m_list_changed)
        return;
    if (m_list_unread)
        throw "The profile list can't be read, so it is not overwritten.";
    if (m_profiles.empty())
    {
        ProfileCopies::remove(listPath());
        ProfileCopies::remove(listBackupPath());
    }
    else
    {
        ProfileCopies::write(listPath(), listBackupPath(), buildHeadersText());
    }
    // Cleared only once written, so that a later save tries again.
    m_list_changed = false;
    GUARD_END("void cProfile::saveHeaders()")
}

void cProfile::saveAllProps()
{
    GUARD_BEGIN
    if (m_user_name.empty())
        return;
    if (m_values_unread)
        throw "The player's values can't be read, so they are not overwritten.";
    const String id = getProfileID();
    const String dir = getProfilesDir();
    ProfileCopies::write(dir + id + kPropertiesExt, dir + id + kPropertiesBackupExt,
                         buildPropertiesText());
    GUARD_END("void cProfile::saveAllProps()")
}

String cProfile::getProfileID() const
{
    GUARD_BEGIN
    auto found = m_profiles.find(m_user_name);
    if (found == m_profiles.end())
        throw "ProfileID error.";
    return idText(found->second);
    GUARD_END("String cProfile::getProfileID() const")
}

UInt cProfile::findHighestFileID()
{
    GUARD_BEGIN
    cFileManager* files = getFileManager();
    if (!files)
        return 0;
    std::list<String> names;
    files->getFilesNames(getProfilesDir(), names);
    std::uint64_t highest = 0;
    for (const String& name : names)
    {
        std::uint64_t id = 0;
        if (idOfFileName(name, id))
            highest = std::max(highest, id);
    }
    return UInt(std::min<std::uint64_t>(highest, std::numeric_limits<UInt>::max()));
    GUARD_END("UInt cProfile::findHighestFileID()")
}

void cProfile::createProfile()
{
    GUARD_BEGIN
    // A damaged or replaced list may carry a next ID that an existing player
    // or files left in the folder already use: the new player must not get
    // their values and saved games.
    std::uint64_t in_use = 0;
    for (const auto& [name, listed] : m_profiles)
        in_use = std::max<std::uint64_t>(in_use, listed);
    in_use = std::max<std::uint64_t>(in_use, findHighestFileID());
    std::uint64_t id = std::max<std::uint64_t>(m_next_id, in_use + 1);
    // A next ID at the very end of the range (a hand-edited "-1") would leave
    // no ID to give: the IDs in use decide alone then.
    if (id >= std::numeric_limits<UInt>::max())
        id = in_use + 1;
    if (id >= std::numeric_limits<UInt>::max())
        throw "ProfileID error.";
    m_profiles.emplace(m_user_name, UInt(id));
    m_next_id = UInt(id + 1);
    clearProperties();
    m_list_changed = true;
    GUARD_END("void cProfile::createProfile()")
}

void cProfile::deleteProfile(const WString& _name)
{
    GUARD_BEGIN
    auto found = m_profiles.find(_name);
    if (found == m_profiles.end())
        return;
    const String id = idText(found->second);

    // The store holds the current player's values; when another player goes,
    // they are written first, since this object writes nothing afterwards.
    if (_name != m_user_name && !m_deleted)
    {
        try
        {
            storeSoundVolumes();
            saveAllProps();
        }
        catch (...)
        {
            ProfileCopies::logCurrentError("The profile can't be saved before a deletion.");
        }
    }

    m_profiles.erase(found);
    m_user_name = m_profiles.empty() ? WString() : m_profiles.begin()->first;
    m_current_user = m_user_name;
    // Set before anything is written: should the list not be written, this
    // object must still not write another player's files with these values.
    m_deleted = true;
    m_list_changed = true;
    saveHeaders();

    cFileManager* files = getFileManager();
    if (!files)
        return;
    const String dir = getProfilesDir();
    std::list<String> names;
    files->getFilesNames(dir, names);
    for (const String& name : names)
    {
        if (isFileOfId(name, id))
            ProfileCopies::remove(String(dir + name).toLower());
    }
    GUARD_END("void cProfile::deleteProfile(const WString &_name)")
}

void cProfile::getNames(NAME_LIST& _names) const
{
    GUARD_BEGIN
    for (const auto& [name, id] : m_profiles)
        _names.push_back(name);
    GUARD_END("void cProfile::getNames(NAME_LIST &_names) const")
}

String cProfile::getProfilesDir()
{
    GUARD_BEGIN
    String dir;
    if (iConstants* constants = getConstants())
        constants->getPropertyT(u"game", u"profiles", dir);
    dir.toLower();
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
    GUARD_END("String cProfile::getProfilesDir()")
}

Bool cProfile::isProfilesFileExist()
{
    GUARD_BEGIN
    cFileManager* files = getFileManager();
    return files && (files->isExist(listPath()) || files->isExist(listBackupPath()));
    GUARD_END("Bool cProfile::isProfilesFileExist()")
}

WString cProfile::readCurrentUserName()
{
    GUARD_BEGIN
    WString name;
    std::vector<String> set_aside;
    iXML* list = ProfileCopies::read(listPath(), listBackupPath(), nullptr, &set_aside);
    noticeUnreadProfile(WString(), set_aside);
    if (list)
    {
        name = (*list)[u"CurrentUser"];
        list->release();
    }
    return name;
    GUARD_END("WString cProfile::readCurrentUserName()")
}

}  // namespace Engine

#pragma once
// The player profiles: the list of the players known on this machine, the one
// player who is current, and that player's typed values. At most one cProfile
// exists; it stands for one player name and is reached through getProfile.
// Constructing it loads the list and the player's values (a new name is
// registered with the next free ID) and records in the list that a game is
// running; destroying it saves both and empties the values. Changing the
// player is destroying the object and constructing one for the other name.
//
// Files, all in the profiles folder of the writable folder, each written
// whole (a failed write keeps the old copy) and twice, as a main copy and a
// backup with the same bytes; reading falls back to the backup when the main
// copy is missing, empty or damaged:
//   "profiles.xml" / "b_profiles.xml"   the list of players
//   <ID>.xml / <ID>_b.xml               a player's values
//   <ID>.t_save, <ID>.r_save            saved games of the game's two modes
// where <ID> is the player's ID in at least eight digits ("00000003").
//
// A damaged file never stops the game and never costs a player his data: a
// copy that does not parse is kept as "<name>.damaged" (the newest such copy;
// the error, with its line and column, goes to the log "error"), unreadable
// lists count as no list, a copy that failed to read but still lies under
// its name is never written over, a new player gets an ID above every ID the
// list or the folder's files use (".damaged" copies included), and the
// destructor sends its errors to the log "error" instead of throwing. When
// both copies of the list or of a player's values are set aside, the player
// is told (unread_profile_notice.h). An object for an empty name reads,
// writes and deletes nothing.
//
// Names, keys and values are written as XML 1.0 holds them: tab, line feed
// and carriage return as character references; other characters it cannot
// hold are left out with a line in the log "error", except in String values,
// whose bytes all come back (see profile_text.h).
//
// The values (the store) are class-wide: thirteen maps, one per type, from a
// key to a value, kept while the program runs and emptied when a player is
// registered and when a profile object goes. Readers add a missing key with
// the type's zero value; writers replace. Game code calls save() after a
// change it wants on disk.

#include <list>
#include <map>

#include "base/engine_string.h"
#include "base/math_types.h"
#include "base/singleton.h"
#include "base/types.h"

namespace Engine
{

class iXML;

using NAME_LIST = std::list<WString>;

class cProfile : public cSingleton<cProfile>
{
public:
    template <class T>
    using PROPERTY_MAP = std::map<WString, T>;

    // Loads the list and the player's values, registers a new name, writes the
    // list with NowPlaying "1" and applies the player's sound volumes (or the
    // defaults). Errors of the files are logged and construction goes on.
    // Throws "Object already exist." while another profile object exists.
    explicit cProfile(const WString& _user_name);
    // Unless the player was deleted: stores the sound volumes, writes the list
    // (NowPlaying "0") and the values. Always empties the store. Never throws.
    ~cProfile() override;

    // Writes the list files, then the player's value files. A write that
    // fails, or that would replace a copy that did not read, leaves the old
    // copies as they were and goes to the log "error"; the values stay in
    // memory and the game goes on. Never throws.
    void save();
    // The player's ID text: "00000001" for ID 1. Throws "ProfileID error."
    // when the name has no list entry.
    String getProfileID() const;
    // Registers the user name with the next free ID and empties the store.
    // Writes nothing.
    void createProfile();
    // Removes the player of that name from the list, and every file of the
    // profiles folder named with its ID (values, backups, saved games). The
    // first remaining name (or none) becomes the user name; this object then
    // writes nothing more and is to be destroyed by the caller, who makes a
    // new one for getName() unless that is empty. Nothing for an unknown name.
    void deleteProfile(const WString& _name);
    // Appends every player name in list order (UTF-16 code units).
    void getNames(NAME_LIST& _names) const;
    const WString& getName() const { return m_user_name; }

    // The profiles folder: the constant "profiles" of section "game",
    // lowercased, ending in "/" unless empty.
    static String getProfilesDir();
    // Whether a list file (main copy or backup) is known to the file index.
    static Bool isProfilesFileExist();
    // The current user of the list file (the backup when the main copy does
    // not read); empty when neither reads. Throws nothing for a damaged file.
    static WString readCurrentUserName();

    // --- the typed store (profile_properties.cpp) ---
    // Readers: the value under the key; an absent key is added with 0, false
    // or the empty string first.
    static Bool& getBoolProperty(const WString& _key);
    static Int& getIntProperty(const WString& _key);
    static UInt& getUIntProperty(const WString& _key);
    static ULong& getULongProperty(const WString& _key);
    static String getStringProperty(const WString& _key);
    // The Int store by instance: absent reads as 0 (and is added).
    Int getInt(const WString& _key) const { return getIntProperty(_key); }
    void setInt(const WString& _key, const Int& _value) { setIntProperty(_key, _value); }
    // Writers: store the value under the key, replacing the old one.
    static Float& setFloatProperty(const WString& _key, Float _value);
    static Double& setDoubleProperty(const WString& _key, Double _value);
    static Int& setIntProperty(const WString& _key, Int _value);
    static UInt& setUIntProperty(const WString& _key, UInt _value);
    static Long& setLongProperty(const WString& _key, Long _value);
    static ULong& setULongProperty(const WString& _key, ULong _value);
    static LongLong& setLongLongProperty(const WString& _key, LongLong _value);
    static DXColor& setDXColorProperty(const WString& _key, const DXColor& _value);
    static Bool& setBoolProperty(const WString& _key, Bool _value);
    static UInt16& setUInt16Property(const WString& _key, UInt16 _value);
    static Vector2& setVector2Property(const WString& _key, const Vector2& _value);
    static String& setStringProperty(const WString& _key, const String& _value);
    // Parses the value text as the named type ("Float" ... "WString") and
    // stores it; an unknown type name is ignored. A text that does not parse
    // stores the type's zero value.
    static void setProperty(const WString& _type, const WString& _key, const WString& _value);
    // Empties all thirteen maps.
    static void clearProperties();

private:
    void load();
    void loadHeaders(iXML* _xml_doc);
    void saveHeaders();
    void saveAllProps();
    // The list, then the values; a step that fails is logged to the log
    // "error" and the next one still runs. Nothing is thrown.
    void saveListAndValues();
    // The text of a value file (after the signature FF FE): one line, the
    // values grouped by type in store order, keys and values escaped.
    static WString buildPropertiesText();
    // The list file text (after the signature FF FE).
    WString buildHeadersText() const;
    // The value files of the user name, loaded into the store.
    void loadProperties();
    // The highest ID used by a file of the profiles folder, 0 when none.
    static UInt findHighestFileID();
    // The volumes of the store (or the constants' defaults) to the sound
    // manager, limited to 0 to 100; and back into the store.
    void applySoundVolumes();
    void storeSoundVolumes();

    Bool m_now_playing = false;
    WString m_current_user;
    WString m_user_name;
    UInt m_next_id = 1;
    std::map<WString, UInt> m_profiles;
    Bool m_list_changed = false;
    Bool m_deleted = false;
    // A copy of the list, or of the player's values, that did not read still
    // lies under its name: writing would replace data never read.
    Bool m_list_unread = false;
    Bool m_values_unread = false;

    static PROPERTY_MAP<Float> s_float_props;
    static PROPERTY_MAP<Double> s_double_props;
    static PROPERTY_MAP<Int> s_int_props;
    static PROPERTY_MAP<UInt> s_uint_props;
    static PROPERTY_MAP<Long> s_long_props;
    static PROPERTY_MAP<ULong> s_ulong_props;
    static PROPERTY_MAP<LongLong> s_longlong_props;
    static PROPERTY_MAP<DXColor> s_dxcolor_props;
    static PROPERTY_MAP<Bool> s_bool_props;
    static PROPERTY_MAP<UInt16> s_uint16_props;
    static PROPERTY_MAP<Vector2> s_vector2_props;
    static PROPERTY_MAP<String> s_string_props;
    static PROPERTY_MAP<WString> s_wstring_props;
};

// The current profile, or none while no player is chosen.
inline cProfile* getProfile()
{
    return cProfile::instance();
}

}  // namespace Engine

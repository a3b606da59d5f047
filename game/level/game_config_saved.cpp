/*
 * Names, finds, checks and removes the saved level of the current profile. The methods share no
 * open file and no cached result: each works from a name built afresh from the profile and
 * m_timed_mode, so a change of mode changes the file they act on. checkSavedState ties them
 * together, going from the file's existence to its head and then to deletion when the head does
 * not fit.
 */
#include <memory>

#include "base/error.h"
#include "files/file_manager.h"
#include "files/i_file.h"
#include "level/game_config.h"
#include "profiles/profile.h"

using namespace Engine;

namespace
{

cFileManager& fileManager()
{
    cFileManager* files = getFileManager();
    if (!files)
        throw "File manager is not created.";
    return *files;
}

// The completion flag and the mode byte that begin a saved level; what a
// short file lacks stays 0.
struct sSavedHead
{
    UInt complete = 0;
    Byte timed = 0;
};

sSavedHead readHead(const String& _name)
{
    sSavedHead head;
    std::unique_ptr<iFile> file(fileManager().open(_name));
    if (!file)
        return head;
    Byte bytes[5] = {0, 0, 0, 0, 0};
    file->read(bytes, sizeof(bytes));
    file->close();
    // The flag is stored lowest byte first: 1, 0, 0, 0 gives 1, and 0, 1, 0, 0 gives 256.
    head.complete =
        UInt(bytes[0]) | (UInt(bytes[1]) << 8) | (UInt(bytes[2]) << 16) | (UInt(bytes[3]) << 24);
    head.timed = bytes[4];
    return head;
}

}  // namespace

String cGameConfig::makeStoredLevelFullFileName() const
{
    GUARD_BEGIN
    const cProfile* profile = cProfile::instance();
    if (!profile)
        throw "ProfileID error.";
    return cProfile::getProfilesDir() + profile->getProfileID() +
           (m_timed_mode ? ".t_save" : ".r_save");
    GUARD_END("String cGameConfig::makeStoredLevelFullFileName()")
}

Bool cGameConfig::isSavedStateExist() const
{
    GUARD_BEGIN
    // Before a player is chosen no saved level can be anyone's.
    if (!cProfile::instance())
        return false;
    return fileManager().isExist(makeStoredLevelFullFileName());
    GUARD_END("Bool cGameConfig::isSavedStateExist()")
}

void cGameConfig::deleteSavedState() const
{
    GUARD_BEGIN
    fileManager().deleteFile(makeStoredLevelFullFileName());
    GUARD_END("void cGameConfig::deleteSavedState()")
}

// Returns the path of the renamed file, or an empty string when the rename failed and the file was
// deleted instead.
String cGameConfig::setSavedStateAside() const
{
    GUARD_BEGIN
    cFileManager& files = fileManager();
    const String name = makeStoredLevelFullFileName();
    const String aside = name + ".damaged";
    if (files.renameCommon(name, aside))
        return files.getCommonFolder() + "/" + aside;
    // Left in place it would be offered, and fail, on every later start.
    files.deleteFile(name);
    return String();
    GUARD_END("String cGameConfig::setSavedStateAside()")
}

// A file that fails the test is deleted, so asking with _check_game_mode also removes a complete
// save whose mode byte differs from the current mode. A file that can't be opened reads as 0 and
// goes the same way.
Bool cGameConfig::checkSavedState(Bool _check_game_mode) const
{
    GUARD_BEGIN
    if (!isSavedStateExist())
        return false;
    const sSavedHead head = readHead(makeStoredLevelFullFileName());
    if (head.complete == 1 && (!_check_game_mode || head.timed == (m_timed_mode ? 1 : 0)))
        return true;
    deleteSavedState();
    return false;
    GUARD_END("Bool cGameConfig::checkSavedState( Bool check_game_mode )")
}

UInt cGameConfig::getSavedStateLevel() const
{
    GUARD_BEGIN
    return readHead(makeStoredLevelFullFileName()).complete;
    GUARD_END("UInt cGameConfig::getSavedStateLevel()")
}

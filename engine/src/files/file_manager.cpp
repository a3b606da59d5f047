/*
 * Builds one index from lower-case names to the places where files lie, and opens, reads, lists
 * and deletes files through it. The constructor indexes from the weakest source to the strongest,
 * so later entries replace earlier ones. m_file_index is what lookups see; m_shadow_index keeps
 * what lies beneath the writable folder's loose files, so that deleting one can bring the hidden
 * entry back. A lookup yields an sFileLocation, which diskPathOf turns into a disk path and
 * openLocation into a plain file or an archive member. Folder listings by full path go to the disk
 * and bypass the index.
 */
#include "files/file_manager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "base/error.h"
#include "files/disk_paths.h"
#include "files/real_file.h"
#include "files/xml.h"

namespace Engine
{

namespace
{

// No archive can have this location: an archive's name contains a "." before its extension.
const char kCommonLocation[] = "#common#";
// Sixteen folders use the location letters "a" to "p"; a null entry in the start record ends the
// list sooner.
constexpr std::size_t kMaxExtraFolders = 16;

// Index keys and the names looked up both pass through here, so the map can compare them byte for
// byte.
String lowered(const String& _s)
{
    String copy = _s;
    copy.toLower();
    return copy;
}

template <class S>
S withSlashes(S _path)
{
    std::replace(_path.begin(), _path.end(), typename S::value_type('\\'),
                 typename S::value_type('/'));
    return _path;
}

// An extra folder's letter gives its origin: "a" is 97, so 97 - 95 = 2, and "p" gives 17.
// diskPathOf takes the 2 off again to reach m_extra_paths.
Int originOf(const String& _location)
{
    if (_location == kCommonLocation)
        return 0;
    if (_location.empty())
        return 1;
    return Int((unsigned char)_location[0]) - 95;
}

// getFileExt(_name) == _extension, without its shared string.
Bool hasExtension(const String& _name, const String& _extension)
{
    // _extension must already be in lower case, since only the name's letters are folded; the
    // constructor lowers m_archive_extension for this. In "Data.PACK" the dot is at 4 and 9 - 4 -
    // 1 = 4 letters follow, as many as in "pack".
    const std::size_t dot = _name.rfind('.');
    if (dot == String::npos || _name.size() - dot - 1 != _extension.size())
        return false;
    for (std::size_t i = 0; i < _extension.size(); ++i)
    {
        char c = _name[dot + 1 + i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != _extension[i])
            return false;
    }
    return true;
}

String withTrailingSlash(String _path)
{
    if (_path.empty() || _path.back() != '/')
        _path += '/';
    return _path;
}

}  // namespace

cFileManager* getFileManager()
{
    return cFileManager::instance();
}

cFileManager::cFileManager(const sContext& _context, const WString& _exe_folder,
                           const String& _archive_extension, fArchiveFilter _filter)
    : m_archive_extension(_archive_extension), m_context(&_context), m_filter(std::move(_filter))
{
    GUARD_BEGIN
    m_exe_folder = withSlashes(_exe_folder);
    if (m_exe_folder.empty() || m_exe_folder.back() != u'/')
        m_exe_folder += u'/';
    m_archive_extension.toLower();

    // A folder of the start record is relative to the executable's folder;
    // an absolute one (tests, installed layouts) is taken as it stands. Its
    // letter case is kept: the disk is case-sensitive.
    const String exe_path = toUTF8(m_exe_folder);
    // With the executable in "/opt/game/", "data" becomes "/opt/game/data/" and "/srv/data"
    // becomes "/srv/data/"; a null name gives the executable's folder itself.
    auto folderPath = [&exe_path](const char* _name)
    {
        const String name = withSlashes(String(_name ? _name : ""));
        return withTrailingSlash(!name.empty() && name[0] == '/' ? name : String(exe_path + name));
    };

    m_data_path = folderPath(_context.dataDir);
    m_data_folder = fromUTF8(m_data_path);

    // Loose files go in first so that archive members of the same name replace them.
    indexFolder(m_data_path, String());
    indexArchives(m_data_path, 1, m_file_index);

    if (_context.extraDirs)
    {
        for (std::size_t n = 0; n < kMaxExtraFolders && _context.extraDirs[n]; ++n)
        {
            // The position in m_extra_paths must equal n, because the location letter made from n
            // is later turned back into that position.
            m_extra_paths.push_back(folderPath(_context.extraDirs[n]));
            indexFolder(m_extra_paths.back(), String(1, char('a' + n)));
        }
    }

    // Read while m_file_index still holds the data side; after the swap below it starts out empty.
    const String app_directory = readAppDirectory();
    // The "/" at the end is needed: createFolders makes only the parts that have one after them,
    // so the last folder would otherwise be left out.
    m_common_path = withTrailingSlash(getUserDataFolder() + "/" + app_directory);
    createFolders(m_common_path);
    m_common_folder = fromUTF8(m_common_path);

    // Everything indexed so far goes beneath the writable folder's files.
    m_found_archives.clear();
    // Clearing the set first keeps archive names met in the extra folders from being looked for in
    // the writable folder. The swap then leaves m_file_index empty for the writable folder's loose
    // files.
    m_file_index.swap(m_shadow_index);
    indexFolder(m_common_path, kCommonLocation);
    // These archives go into the shadow index, replacing data entries there, because they rank
    // below the writable folder's loose files but above all else.
    indexArchives(m_common_path, 0, m_shadow_index);
    m_found_archives.clear();
    // insert skips keys that are already present, so a loose writable file keeps its entry and
    // only the names it does not cover come from the shadow index.
    m_file_index.insert(m_shadow_index.begin(), m_shadow_index.end());
    GUARD_END("cFileManager::cFileManager")
}

cFileManager::~cFileManager() = default;

String cFileManager::getCommonFolder() const
{
    String folder = toUTF8(m_common_folder);
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

String cFileManager::readAppDirectory()
{
    cXML constants("sys/constants.xml");
    iXML* game = nullptr;
    if (!constants.get("game", game) || !game)
        throw "app_directory not defined.";
    // A value such as "Studio\Game" becomes "Studio/Game" and so gives two nested folders. A
    // missing or empty attribute falls back to the window title.
    WString name = withSlashes((*game)[u"app_directory"]);
    if (name.empty())
        name = (*game)[u"window_title"];
    if (name.empty())
        throw "app_directory not defined.";
    return toUTF8(name);
}

// A name that is already indexed takes the new location. The origin depends on the location alone,
// so it is worked out once for the whole list.
void cFileManager::toIndexFiles(const std::list<String>& _files, const String& _location)
{
    GUARD_BEGIN
    const Int origin = originOf(_location);
    for (const String& name : _files)
        indexFile(name, _location, origin);
    GUARD_END("cFileManager::toIndexFiles")
}

// The listing goes straight into the index, without a list in between: the
// index is built over thousands of files at every start.
void cFileManager::indexFolder(const String& _folder, const String& _location)
{
    GUARD_BEGIN
    const Int origin = originOf(_location);
    listFiles(_folder, true,
              [&](const String& _relative) { indexFile(_relative, _location, origin); });
    GUARD_END("cFileManager::toIndexFiles")
}

void cFileManager::indexFile(const String& _name, const String& _location, Int _origin)
{
    // An archive gets no entry of its own; only its name is noted, for indexArchives to open it
    // later.
    if (hasExtension(_name, m_archive_extension))
    {
        m_found_archives.insert(_name);
        return;
    }
    // Listings come mostly in key order, so the end is the usual place.
    auto it = m_file_index.try_emplace(m_file_index.end(), lowered(_name));
    // For a key that exists, try_emplace returns the old entry, and every field is then
    // overwritten. Resetting zip_dir matters here, as a loose file may be taking over from an
    // archive member.
    sFileLocation& entry = it->second;
    entry.location = _location;
    entry.origin = _origin;
    entry.path = _name;
    entry.zip_dir = cZipWrapper::ZIP_DIR();
}

// _folder must be the one the noted names were found in, since each entry stores only the
// archive's name and _origin. Archives are taken in byte order of their names and later ones win:
// a member of "b.pack" replaces the same member of "a.pack".
void cFileManager::indexArchives(const String& _folder, Int _origin, tFileIndex& _target)
{
    for (const String& archive : m_found_archives)
    {
        if (m_filter && !m_filter(archive))
            continue;
        // Opened outside the try block, so a failed open leaves nothing to close.
        cZipFile::ZIP_FILE zip = cZipFile::findOpenW(fromUTF8(_folder + archive));
        try
        {
            String member;
            for (Bool found = cZipFile::findFirstFile(zip, member); found;
                 found = cZipFile::findNextFile(zip, member))
            {
                if (member.empty() || member.back() == '/')
                    continue;  // a folder entry
                sFileLocation& entry = _target.try_emplace(_target.end(), lowered(member))->second;
                entry.location = archive;
                entry.origin = _origin;
                entry.path = member;
                // The stored position is what openLocation later hands to cZipFile for this
                // member.
                if (!cZipFile::getFilePos(zip, entry.zip_dir))
                    throw "Pack finder raise error during search.";
            }
        }
        catch (...)
        {
            try
            {
                cZipFile::findClose(zip);
            }
            catch (...)
            {
                // The search's own error is the one to report.
            }
            throw;
        }
        // Kept outside the try block so that an error raised by this close does not lead to a
        // second close.
        cZipFile::findClose(zip);
    }
}

Bool cFileManager::isExist(const String& _name)
{
    GUARD_BEGIN
    return lookup(m_file_index, _name) != m_file_index.end();
    GUARD_END("cFileManager::isExist")
}

Bool cFileManager::isCommonExist(const String& _name)
{
    GUARD_BEGIN
    auto it = lookup(m_file_index, _name);
    return it != m_file_index.end() && it->second.location == kCommonLocation;
    GUARD_END("cFileManager::isCommonExist")
}

tFileIndex::iterator cFileManager::lookup(tFileIndex& _index, const String& _name)
{
    return _index.find(lowered(_name));
}

tFileIndex::const_iterator cFileManager::lookup(const tFileIndex& _index, const String& _name)
{
    return _index.find(lowered(_name));
}

// The reference points into the map: adding other entries leaves it valid, erasing this one does
// not.
const sFileLocation& cFileManager::find(const String& _name) const
{
    auto it = lookup(m_file_index, _name);
    if (it == m_file_index.end())
        throw String("File \"" + _name + "\" not found.");
    return it->second;
}

String cFileManager::diskPathOf(const sFileLocation& _where) const
{
    if (_where.location.empty())
        return m_data_path + _where.path;
    if (_where.location == kCommonLocation)
        return m_common_path + _where.path;
    // Loose files of the data and writable folders also have origins 1 and 0, so they must be
    // ruled out above before an origin below 2 can mean an archive. "sys.pack" with origin 1 gives
    // the data path + "sys.pack"; location "b" has origin 3 and leads to m_extra_paths[1].
    if (_where.origin < 2)
        return (_where.origin == 1 ? m_data_path : m_common_path) + _where.location;
    return m_extra_paths.at(std::size_t(_where.origin - 2)) + _where.path;
}

iFile* cFileManager::openLocation(const String& _name, const sFileLocation& _where)
{
    const String path = diskPathOf(_where);
    // Must agree with the archive case in diskPathOf, where the path names the archive and not the
    // member.
    const Bool is_member =
        !_where.location.empty() && _where.location != kCommonLocation && _where.origin < 2;
    if (is_member)
        return new cZipFile(fromUTF8(path), _name, _where.zip_dir);
    return new cRealFile(path, GENERIC_READ, OPEN_EXISTING);
}

iFile* cFileManager::open(const String& _name)
{
    GUARD_BEGIN
    return openLocation(_name, find(_name));
    GUARD_END("cFileManager::open")
}

ULong cFileManager::readFile(const String& _name, std::vector<Byte>& _data)
{
    // The unique_ptr deletes the file on every way out, including an error raised by the read.
    std::unique_ptr<iFile> file(openLocation(_name, find(_name)));
    const ULong size = file->getSize();
    _data.resize(size);
    if (size == 0)
        return 0;
    const ULong count = file->read(_data.data(), size);
    // What a short read did not fill is not the file's.
    _data.resize(count);
    return count;
}

// An indexed writable file already has its disk spelling recorded. An entry from another source
// says nothing about the writable folder, so the disk is asked instead.
String cFileManager::commonDiskName(const String& _name) const
{
    auto it = lookup(m_file_index, _name);
    if (it != m_file_index.end() && it->second.location == kCommonLocation)
        return it->second.path;
    return resolveCase(m_common_path, _name);
}

// Only m_file_index changes; whatever the new file hides stays in m_shadow_index for
// uncoverCommon.
void cFileManager::indexCommon(const String& _name, const String& _disk_name)
{
    sFileLocation& entry = m_file_index[lowered(_name)];
    entry.location = kCommonLocation;
    entry.origin = 0;
    entry.path = _disk_name;
    entry.zip_dir = cZipWrapper::ZIP_DIR();
}

Bool cFileManager::deleteFile(const String& _name)
{
    GUARD_BEGIN
    const String disk_name = commonDiskName(_name);
    // The disk goes first: when unlink fails, for instance because the name exists only in the
    // data folder, the index stays as it was.
    if (::unlink((m_common_path + disk_name).c_str()) != 0)
        return false;
    uncoverCommon(_name);
    return true;
    GUARD_END("cFileManager::deleteFile")
}

// If "sys/a.xml" lies in both the data and the writable folder, its entry goes back to the data
// file; with no hidden entry the name disappears. The shadow entry is copied, not moved, so the
// same name can be written and deleted again.
void cFileManager::uncoverCommon(const String& _name)
{
    auto it = lookup(m_file_index, _name);
    if (it != m_file_index.end() && it->second.location == kCommonLocation)
    {
        auto hidden = lookup(m_shadow_index, _name);
        if (hidden != m_shadow_index.end())
            it->second = hidden->second;
        else
            m_file_index.erase(it);
    }
}

void cFileManager::getIndexedFilenames(const String& _prefix, std::list<String>& _names,
                                       Bool _recursive)
{
    GUARD_BEGIN
    const String prefix = lowered(_prefix);
    // The map is sorted, so all keys with the prefix stand together from lower_bound on, and the
    // first one without it ends the loop.
    for (auto it = m_file_index.lower_bound(prefix);
         it != m_file_index.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
    {
        if (!_recursive)
        {
            // For the prefix "sys/" of size 4, "sys/a.xml" has its last "/" at 3 and is kept,
            // while "sys/sub/b.xml" has it at 7 and is passed over.
            const std::size_t slash = it->first.rfind('/');
            if (slash == String::npos || slash > prefix.size())
                continue;
        }
        _names.push_back(it->first);
    }
    GUARD_END("cFileManager::getIndexedFilenames")
}

void cFileManager::getFileList(const WString& _folder, std::list<WString>& _files, Bool _recursive)
{
    GUARD_BEGIN
    WString folder = _folder;
    if (!folder.empty() && folder.back() != u'/')
        folder += u'/';
    // An empty folder lists the current one, and its names are returned without a leading "./".
    listFiles(folder.empty() ? String(".") : toUTF8(folder), _recursive,
              [&](const String& _relative) { _files.push_back(folder + fromUTF8(_relative)); });
    GUARD_END("cFileManager::getFileList")
}

void cFileManager::getRelativeFileList(const WString& _folder, std::list<String>& _names,
                                       Bool _recursive)
{
    GUARD_BEGIN
    // The names stay in the disk's own bytes, so every name the disk holds
    // leads back to its file.
    const String folder = toUTF8(_folder);
    listFiles(folder.empty() ? String(".") : folder, _recursive,
              [&](const String& _relative) { _names.push_back(_relative); });
    GUARD_END("cFileManager::getRelativeFileList")
}

void cFileManager::createDirectories(const String& _path)
{
    GUARD_BEGIN
    createFolders(withSlashes(_path));
    GUARD_END("cFileManager::createDirectories")
}

void cFileManager::createDirectoriesW(const WString& _path)
{
    GUARD_BEGIN
    createFolders(toUTF8(withSlashes(_path)));
    GUARD_END("cFileManager::createDirectoriesW")
}

const String& cFileManager::getFileExt(const String& _name)
{
    static String s_ext;
    GUARD_BEGIN
    const std::size_t dot = _name.rfind('.');
    // The new text is built before it is assigned, so _name may be the very string an earlier call
    // returned. A name without a dot gives an empty extension.
    s_ext = dot == String::npos ? String() : String(_name.substr(dot + 1));
    s_ext.toLower();
    return s_ext;
    GUARD_END("cFileManager::getFileExt")
}

const String& cFileManager::getFileName(const String& _name)
{
    static String s_name;
    GUARD_BEGIN
    const std::size_t slash = _name.rfind('/');
    // Only "/" separates here: "Saves/One.SAV" gives "one.sav", and a path ending in "/" gives an
    // empty name.
    s_name = slash == String::npos ? _name : String(_name.substr(slash + 1));
    s_name.toLower();
    return s_name;
    GUARD_END("cFileManager::getFileName")
}

const WString& cFileManager::getFileExtW(const WString& _name)
{
    // Separate from the string in getFileExt, so the narrow and wide versions do not overwrite
    // each other's result.
    static WString s_ext;
    GUARD_BEGIN
    const std::size_t dot = _name.rfind(u'.');
    s_ext = dot == WString::npos ? WString() : WString(_name.substr(dot + 1));
    s_ext.toLower();
    return s_ext;
    GUARD_END("cFileManager::getFileExtW")
}

const WString& cFileManager::getFileNameW(const WString& _name)
{
    static WString s_name;
    GUARD_BEGIN
    const std::size_t slash = _name.rfind(u'/');
    s_name = slash == WString::npos ? _name : WString(_name.substr(slash + 1));
    s_name.toLower();
    return s_name;
    GUARD_END("cFileManager::getFileNameW")
}

}  // namespace Engine

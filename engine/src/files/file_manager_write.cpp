// The writing half of the file manager: files of the writable folder, files
// at full paths, moves and the listing of the writable folder.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "files/atomic_file.h"
#include "files/disk_paths.h"
#include "files/file_manager.h"
#include "files/real_file.h"
#include "files/resource_cache.h"
#include "platform/system/descriptor_io.h"

namespace Engine
{

namespace
{

constexpr ULong kMoveBlock = 131072;

String withSlashes(String _path)
{
    std::replace(_path.begin(), _path.end(), '\\', '/');
    return _path;
}

String lowered(String _s)
{
    _s.toLower();
    return _s;
}

ULong creationFor(Bool _overwrite)
{
    return _overwrite ? CREATE_ALWAYS : OPEN_EXISTING;
}

Bool openable(const String& _path)
{
    const int fd = Platform::openDescriptor(_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A folder opens here, but it is not a file that exists.
    struct stat info;
    const Bool is_file = ::fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
    ::close(fd);
    return is_file;
}

}  // namespace

iFile* cFileManager::create(const String& _name, Bool _overwrite)
{
    GUARD_BEGIN
    // New parts of the name are spelled in lower case; parts the disk already
    // holds keep their spelling, so one name never becomes two files.
    const String name = lowered(withSlashes(_name));
    const String disk_name = commonDiskName(name);
    const String path = m_common_path + disk_name;
    createFolders(path);
    iFile* file = new cRealFile(path, GENERIC_READ | GENERIC_WRITE, creationFor(_overwrite));
    indexCommon(name, disk_name);
    return file;
    GUARD_END("cFileManager::create")
}

cAtomicFile* cFileManager::createAtomic(const String& _name)
{
    GUARD_BEGIN
    const String name = lowered(withSlashes(_name));
    const String disk_name = commonDiskName(name);
    const String path = m_common_path + disk_name;
    createFolders(path);
    return new cAtomicFile(path,
                           [name, disk_name]()
                           {
                               if (cFileManager* manager = getFileManager())
                                   manager->indexCommon(name, disk_name);
                           });
    GUARD_END("cFileManager::createAtomic")
}

iFile* cFileManager::createUnindexed(const String& _path, Bool _overwrite)
{
    GUARD_BEGIN
    // Kept as given: lowering a full path would name another file here.
    const String path = withSlashes(_path);
    createFolders(path);
    return new cRealFile(path, GENERIC_READ | GENERIC_WRITE, creationFor(_overwrite));
    GUARD_END("cFileManager::createUnindexed")
}

iFile* cFileManager::createUnindexedW(const WString& _path, Bool _overwrite)
{
    GUARD_BEGIN
    const String path = withSlashes(toUTF8(_path));
    createFolders(path);
    return new cRealFile(path, GENERIC_READ | GENERIC_WRITE, creationFor(_overwrite));
    GUARD_END("cFileManager::createUnindexedW")
}

Bool cFileManager::isExistUnindexed(const String& _path)
{
    GUARD_BEGIN
    return openable(_path);
    GUARD_END("cFileManager::isExistUnindexed")
}

Bool cFileManager::isExistUnindexedW(const WString& _path)
{
    GUARD_BEGIN
    return openable(toUTF8(_path));
    GUARD_END("cFileManager::isExistUnindexedW")
}

Bool cFileManager::relativeToCommon(const String& _path, String& _relative) const
{
    namespace fs = std::filesystem;
    std::error_code error;
    const String path =
        fs::absolute(fs::path(std::string_view(_path)), error).lexically_normal().string();
    if (error)
        return false;
    const String common = fs::path(std::string_view(m_common_path)).lexically_normal().string();
    if (path.size() <= common.size() || path.compare(0, common.size(), common) != 0)
        return false;
    _relative = path.substr(common.size());
    return true;
}

void cFileManager::moveNative(const String& _from, const String& _to, const String& _shown_from,
                              const String& _shown_to)
{
    String relative;
    const Bool in_common = relativeToCommon(_to, relative);
    String target = _to;
    String name;
    String disk_name;
    if (in_common)
    {
        name = lowered(relative);
        disk_name = commonDiskName(name);
        target = m_common_path + disk_name;
    }
    createFolders(target);

    // rename() replaces an existing target in one step; across file systems
    // the content is copied into a new file that replaces the target only
    // when complete, so a failed move keeps the old target.
    if (::rename(_from.c_str(), target.c_str()) != 0)
    {
        cRealFile source(_from, GENERIC_READ, OPEN_EXISTING);
        cAtomicFile copy(target);
        std::vector<Byte> block(kMoveBlock);
        ULong left = source.getSize();
        while (left > 0)
        {
            const ULong want = std::min(left, kMoveBlock);
            const ULong got = source.read(block.data(), want);
            if (copy.write(block.data(), got) != want)
                throw String("File \"" + _shown_from + "\" can't be moved into \"" + _shown_to +
                             "\".\n" + getLastErrorString());
            left -= want;
        }
        copy.commit();
    }

    if (in_common)
        indexCommon(name, disk_name);
    if (iResourceCache* cache = getResourceCache())
        cache->releaseResource(in_common ? name : target);
}

void cFileManager::moveFile(const String& _from, const String& _to)
{
    GUARD_BEGIN
    moveNative(withSlashes(_from), withSlashes(_to), _from, _to);
    GUARD_END("cFileManager::moveFile")
}

void cFileManager::moveFileW(const WString& _from, const WString& _to)
{
    GUARD_BEGIN
    moveNative(withSlashes(toUTF8(_from)), withSlashes(toUTF8(_to)), toUTF8(_from), toUTF8(_to));
    GUARD_END("cFileManager::moveFileW")
}

Bool cFileManager::renameCommon(const String& _name, const String& _new_name)
{
    GUARD_BEGIN
    const String disk_name = commonDiskName(_name);
    const String new_name = lowered(withSlashes(_new_name));
    const String new_disk_name = commonDiskName(new_name);
    if (::rename((m_common_path + disk_name).c_str(), (m_common_path + new_disk_name).c_str()) != 0)
        return false;
    uncoverCommon(_name);
    indexCommon(new_name, new_disk_name);
    return true;
    GUARD_END("cFileManager::renameCommon")
}

void cFileManager::getFilesNames(const String& _folder, std::list<String>& _names)
{
    GUARD_BEGIN
    const String path = m_common_path + resolveCase(m_common_path, _folder);
    const String folder = path.back() == '/' ? path : String(path + "/");
    // Names are cut by the length of the folder as asked, so a folder given
    // without its "/" gives names that begin with one.
    listFiles(folder, false,
              [&](const String& _relative)
              { _names.push_back((folder + _relative).substr(path.size())); });
    _names.remove_if([this](const String& _name)
                     { return getFileExt(_name) == m_archive_extension; });
    GUARD_END("cFileManager::getFilesNames")
}

}  // namespace Engine

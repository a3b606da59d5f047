/*
 * Writes a file's new content to a temporary file and puts it in place of the target only on
 * commit(). Until then the target is untouched, and close() or destruction without a commit throws
 * the new content away. A caller therefore writes, then commits, then closes.
 */
#include "files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "base/error.h"

namespace Engine
{

namespace
{

String folderOf(const String& _path)
{
    const std::size_t slash = _path.rfind('/');
    if (slash == String::npos)
        return ".";
    if (slash == 0)
        return "/";
    return _path.substr(0, slash);
}

// "save/a.xml" gives "save/.a.xml.XXXXXX", whose X's mkostemp replaces. Staying in the target's
// folder keeps both names on one file system, which rename() requires.
String tempPathFor(const String& _path)
{
    const std::size_t slash = _path.rfind('/');
    const String folder = slash == String::npos ? String() : _path.substr(0, slash + 1);
    const String name = slash == String::npos ? _path : String(_path.substr(slash + 1));
    return folder + "." + name + ".XXXXXX";
}

// mkstemp's descriptor, readable and writable by the owner only.
int createTemp(String& _temp_path)
{
    // mkostemp writes the chosen name into its argument, so it needs a writable, terminated copy.
    std::vector<char> name(_temp_path.begin(), _temp_path.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0)
        _temp_path.assign(name.data());
    return fd;
}

}  // namespace

cAtomicFile::cAtomicFile(const String& _path, std::function<void()> _on_commit)
    : m_path(_path), m_temp_path(tempPathFor(_path)), m_on_commit(std::move(_on_commit))
{
    GUARD_BEGIN
    const int fd = createTemp(m_temp_path);
    if (fd < 0)
    {
        m_temp_path.clear();
        throw String("Can't open file \"" + m_path + "\".");
    }
    adoptDescriptor(fd);
    GUARD_END("cAtomicFile::cAtomicFile(const String &_path)")
}

ULong cAtomicFile::write(const void* _data, const ULong _length)
{
    GUARD_BEGIN
    const ULong written = cRealFile::write(_data, _length);
    // One short write marks the file for good: commit() then refuses it even if later writes
    // succeed.
    if (written != _length)
        m_failed = true;
    return written;
    GUARD_END("ULong cAtomicFile::write(const void *_data, const ULong _length)")
}

void cAtomicFile::discard()
{
    // An empty path means no temporary file is left, so the destructor can follow close() without
    // harm.
    if (m_committed || m_temp_path.empty())
        return;
    cRealFile::close();
    ::unlink(m_temp_path.c_str());
    m_temp_path.clear();
}

void cAtomicFile::close()
{
    GUARD_BEGIN
    discard();
    GUARD_END("void cAtomicFile::close()")
}

cAtomicFile::~cAtomicFile()
{
    discard();
}

void cAtomicFile::commit()
{
    GUARD_BEGIN
    if (m_committed)
        return;
    const int fd = descriptor();
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on incomplete content.
    if (fd < 0 || m_failed || ::fsync(fd) != 0)
    {
        // Taken before discard(), whose close and unlink could replace the last error.
        const String reason = getLastErrorString();
        discard();
        throw String("File \"" + m_path + "\" can't be written.\n" + reason);
    }
    cRealFile::close();
    if (::rename(m_temp_path.c_str(), m_path.c_str()) != 0)
    {
        const String reason = getLastErrorString();
        ::unlink(m_temp_path.c_str());
        m_temp_path.clear();
        throw String("File \"" + m_path + "\" can't be written.\n" + reason);
    }
    // Set before the callback runs, so if that throws, the file still counts as committed and a
    // second commit() does nothing.
    m_committed = true;
    // The rename itself reaches the disk with the folder's entry.
    const int folder = ::open(folderOf(m_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is no error, since the new file is already in place.
    if (folder >= 0)
    {
        ::fsync(folder);
        ::close(folder);
    }
    if (m_on_commit)
        m_on_commit();
    GUARD_END("void cAtomicFile::commit()")
}

}  // namespace Engine

/*
 * Adapts engine files to the particle kit and keeps a cache of loaded particle files by name.
 * getPyroFile looks in the cache first; on a miss it opens the file, lets the graphics object's
 * library read it through a cFilePyro, and stores the result. The map holds plain pointers to
 * files the library owns.
 */
#include "ui/pyro_file.h"

#include <map>
#include <memory>

#include "base/error.h"
#include "files/file_manager.h"
#include "graphics/i_graphics.h"

namespace Engine
{

namespace
{

using PYRO_FILES = std::map<String, Engine::Particles::iEffectFile*>;

PYRO_FILES& pyroFiles()
{
    static PYRO_FILES s_files;
    return s_files;
}

}  // namespace

std::int32_t cFilePyro::Read(void* _dest, std::int32_t _bytes)
{
    // The count check also keeps a negative value from becoming a huge length in the unsigned
    // conversion.
    if (!m_file || _bytes <= 0)
        return 0;
    return std::int32_t(m_file->read(_dest, ULong(_bytes)));
}

std::int32_t cFilePyro::Write(const void* _source, std::int32_t _bytes)
{
    if (!m_file || _bytes <= 0)
        return 0;
    return std::int32_t(m_file->write(_source, ULong(_bytes)));
}

std::int32_t cFilePyro::Seek(std::int32_t _offset, std::int32_t _origin)
{
    if (!m_file)
        return 0;
    return std::int32_t(m_file->seek(Long(_offset), eSeekFrom(_origin)));
}

std::int32_t cFilePyro::Tell()
{
    if (!m_file)
        return 0;
    return std::int32_t(m_file->seek(0, SF_CURRENT));
}

Engine::Particles::iEffectFile* getPyroFile(const String& _name)
{
    GUARD_BEGIN
    PYRO_FILES& files = pyroFiles();
    auto found = files.find(_name);
    // A hit returns before the graphics object or the file manager is needed.
    if (found != files.end())
        return found->second;

    iGraphics* graphics = getGraphics();
    Engine::Particles::iParticleLibrary* library = graphics ? graphics->getPyroLibrary() : nullptr;
    if (!library)
        throw "The particle library is not ready";
    cFileManager* manager = getFileManager();
    if (!manager)
        throw "No file manager";
    // Closed when the function leaves, by return or by error, so the engine file is open only
    // while the kit loads and prepares it.
    std::unique_ptr<iFile> file(manager->open(_name));
    Engine::Particles::iEffectFile* loaded = nullptr;
    try
    {
        cFilePyro adapter(file.get());
        loaded = library->loadEffectFile(&adapter);
        loaded->prepare();
    }
    catch (const Engine::Particles::cParticleException& _error)
    {
        // The kit's text says what is wrong with the file.
        throw String(_error.getExceptionMessage());
    }
    // The entries die with the library that loaded them.
    setPyroLibraryGone(&forgetPyroFiles);
    // Reached only after both loading and preparing succeed, so a failed file leaves no entry and
    // the next request tries again.
    files.emplace(_name, loaded);
    return loaded;
    GUARD_END("iEffectFile* getPyroFile(const String& _name)")
}

UInt getPyroFileCount()
{
    return UInt(pyroFiles().size());
}

void forgetPyroFiles()
{
    // Drops the pointers without deleting what they point to.
    pyroFiles().clear();
}

}  // namespace Engine

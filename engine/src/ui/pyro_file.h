#pragma once
// Particle files read through the engine's files. cFilePyro hands an engine
// file to the particle kit, which reads it front to back; the file is not
// owned. getPyroFile loads each particle file once by its exact name and
// keeps it for every effect that names it afterwards.
//
// The loaded files belong to the graphics object's particle library and die
// with it, so the cache forgets every entry when that library is shut down;
// a later graphics object loads them again through its own library.

#include "base/engine_string.h"
#include "files/i_file.h"
#include "particles/particle_kit.h"

namespace Engine
{

class cFilePyro : public Engine::Particles::iEffectSource
{
public:
    explicit cFilePyro(iFile* _file) : m_file(_file) {}

    // Each answers 0 when the adapter holds no file.
    std::int32_t Read(void* _dest, std::int32_t _bytes) override;
    std::int32_t Write(const void* _source, std::int32_t _bytes) override;
    // The origin is passed on unchanged: 0 start, 1 current, 2 end.
    std::int32_t Seek(std::int32_t _offset, std::int32_t _origin) override;
    // The current position, as a move by 0 from there reports it.
    std::int32_t Tell() override;

private:
    iFile* m_file;
};

// The particle file of that name, loaded and prepared by the graphics
// object's particle library on first use. A file that does not exist raises
// the file manager's error; one the kit cannot read raises the kit's text.
Engine::Particles::iEffectFile* getPyroFile(const String& _name);
// How many particle files the cache holds.
UInt getPyroFileCount();
// Drops every entry; run when the particle library goes.
void forgetPyroFiles();

}  // namespace Engine

#pragma once
// The particle kit: a library that loads effect files, effect files that
// hold named emitter prototypes, and emitters made from them that are moved
// in time slices at a point of the world and drawn, scaled and displaced,
// through the device the application hands the library (particle_device.h).
// The effect file format is described in effect_format.h.
//
// Every failure is a cParticleException with a readable text.

#include <cstdint>

#include "particles/particle_device.h"
#include "particles/particle_exception.h"

namespace Engine::Particles
{

// The version an application was built for; the factory refuses any other.
constexpr int PARTICLE_KIT_VERSION = 0x1010F;

// The longest slice an emitter simulates at once, in seconds; longer moves
// are simulated as several equal slices no longer than this.
constexpr float kMaxSlice = 0.05f;

// Where the library reads an effect file from. Seek's origin is 0 (from the
// start), 1 (from the current position) or 2 (from the end); it returns the
// new position. The library reads a file front to back and needs no Tell.
class iEffectSource
{
public:
    virtual ~iEffectSource() {}
    virtual std::int32_t Read(void* _dest, std::int32_t _bytes) = 0;
    virtual std::int32_t Write(const void* _source, std::int32_t _bytes) = 0;
    virtual std::int32_t Seek(std::int32_t _offset, std::int32_t _origin) = 0;
    virtual std::int32_t Tell() = 0;
};

class iParticleEmitter
{
public:
    virtual ~iParticleEmitter() {}
    // Readies the slice that starts at _time (seconds of the effect's clock)
    // and lasts _slice seconds; called before each move.
    virtual void prepare(float _time, float _slice) = 0;
    // Simulates the slice with the emitter point at (_x, _y, _z); particles
    // are born there while _emit is true.
    virtual void move(float _time, float _slice, float _x, float _y, float _z, bool _emit) = 0;
    // Drops every live particle and starts the emitter afresh.
    virtual void reset() = 0;
    // Drawn at this scale, and displaced by this offset: a particle at world
    // position p is drawn at p * scale + (x, y); z is the drawing depth.
    virtual void setScale(float _scale) = 0;
    virtual void setOffset(float _x, float _y, float _z) = 0;
    // Draws the live particles through the library's device.
    virtual void render() = 0;
    // Deletes the emitter.
    virtual void destroy() = 0;
};

class iEmitterPrototype
{
public:
    virtual ~iEmitterPrototype() {}
    virtual const char* getName() const = 0;
};

// A loaded effect file. It belongs to the library that loaded it and lives
// as long as the library; its emitters belong to their callers.
class iEffectFile
{
public:
    virtual ~iEffectFile() {}
    // Makes the textures of the file's particles through the library's
    // device; called once, before the file's emitters are drawn.
    virtual void prepare() = 0;
    virtual int getEmitterCount() const = 0;
    // The prototype at that position in the file, or null.
    virtual iEmitterPrototype* getEmitterPrototype(int _index) = 0;
    // A new emitter of the prototype of that name.
    virtual iParticleEmitter* createEmitter(const char* _name) = 0;
};

class iParticleLibrary
{
public:
    virtual ~iParticleLibrary() {}
    // The most quads the library draws in one call.
    virtual int getMaxQuads() const = 0;
    // Keeps the device and makes the library's vertex buffer through it.
    virtual void init(Drawing::iDevice* _device, int _flags) = 0;
    // Deletes what the library made through its device for drawing (the
    // vertex buffer); the device may go afterwards.
    virtual void releaseDeviceObjects() = 0;
    // Reads a whole effect file.
    virtual iEffectFile* loadEffectFile(iEffectSource* _file) = 0;
};

// A new library for the version PARTICLE_KIT_VERSION; _flags 0 draws with screen
// positions (vertex flags 0x1000D), any other value with world positions
// (0x10009).
iParticleLibrary* createParticleLibrary(int _version, int _flags);
void destroyParticleLibrary(iParticleLibrary* _library);

}  // namespace Engine::Particles

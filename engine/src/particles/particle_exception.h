#pragma once
// The particle kit's one error type: a readable text. Nothing in the kit
// throws anything else for bad input.

#include <string>

namespace Engine::Particles
{

class cParticleException
{
public:
    explicit cParticleException(std::string _text) : m_text(std::move(_text)) {}
    virtual ~cParticleException() {}
    const char* getExceptionMessage() const { return m_text.c_str(); }

private:
    std::string m_text;
};

}  // namespace Engine::Particles

#pragma once
// The vertex-shader resource: a compiled token stream ("vsh" file) made into
// a device vertex shader with the fixed sprite vertex layout. The file's bytes
// are kept so that the shader can be made again after a device reset.

#include <vector>

#include "files/resource.h"
#include "graphics/resource_loader.h"

namespace Engine
{

class cShader : public iResource
{
public:
    static constexpr eResourceType kResourceType = RT_SHADER;

    // Reads the file and makes the shader.
    explicit cShader(const String& _name);
    // Deletes the shader while the graphics object still exists.
    ~cShader() override;

    eResourceType getType() const override { return RT_SHADER; }
    // Deletes the shader; the handle is 0 until update().
    void preUpdate() override;
    // Makes the shader again from the kept bytes.
    void update() override;

    // 0 while there is none: the device refused it, or between preUpdate and
    // update. Sprites that name the shader are then drawn without it.
    SHADER getShader() const { return m_shader; }

private:
    SHADER m_shader = 0;
    std::vector<Byte> m_data;
};

}  // namespace Engine

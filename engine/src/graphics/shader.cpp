#include "graphics/shader.h"

#include "base/error.h"
#include "core/error_report.h"
#include "files/file_manager.h"

namespace Engine
{

cShader::cShader(const String& _name) : iResource(_name)
{
    GUARD_BEGIN
    getFileManager()->readFile(resourceFilePath(_name), m_data);
    update();
    GUARD_END("cShader::cShader(const String& _name )")
}

cShader::~cShader()
{
    try
    {
        GUARD_BEGIN
        // At shut-down the graphics object goes before the cached resources,
        // and its device takes its shaders with it.
        if (m_shader && getResourceLoader())
            preUpdate();
        m_data.clear();
        GUARD_END("cShader::~cShader()")
    }
    catch (const String& _trail)
    {
        reportError(_trail);
    }
}

void cShader::preUpdate()
{
    GUARD_BEGIN
    if (m_shader)
    {
        if (iResourceLoader* loader = getResourceLoader())
            loader->releaseResource(m_shader);
    }
    m_shader = 0;
    GUARD_END("void cShader::preUpdate()")
}

void cShader::update()
{
    GUARD_BEGIN
    iResourceLoader* loader = getResourceLoader();
    if (!loader)
        throw "There is no graphics object to make shaders.";
    // An update without preUpdate would otherwise lose the old shader.
    if (m_shader)
        preUpdate();
    SHADER shader = 0;
    loader->getResource(m_data.empty() ? nullptr : m_data.data(), ULong(m_data.size()), shader);
    m_shader = shader;
    GUARD_END("void cShader::update()")
}

}  // namespace Engine

/*
 * Pairs each graphics resource type with a function that builds the matching object from its key,
 * mostly through one shared template, with meshes going through their own factory.
 */
#include "graphics/graphics_resources.h"

#include "graphics/animation.h"
#include "graphics/font.h"
#include "graphics/mesh.h"
#include "graphics/shader.h"
#include "graphics/texture.h"
#include "resources/resource_creators.h"

namespace Engine
{

namespace
{

// T needs a constructor taking the key, and a pointer to it must convert to iResourcePtr.
template <class T>
iResourcePtr makeResource(const String& _key)
{
    return new T(_key);
}

}  // namespace

void registerGraphicsResources()
{
    registerResourceCreator(RT_TEXTURE, &makeResource<cTexture>);
    registerResourceCreator(RT_SHADER, &makeResource<cShader>);
    registerResourceCreator(RT_FONT, &makeResource<cFont>);
    // The class of a mesh depends on its file's vertex format.
    registerResourceCreator(RT_MESH,
                            [](const String& _key) -> iResourcePtr { return iMesh::create(_key); });
    registerResourceCreator(RT_ANIMATION, &makeResource<cAnimation>);
}

}  // namespace Engine

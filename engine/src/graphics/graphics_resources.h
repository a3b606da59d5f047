#pragma once
// Registers the makers of the graphics resources (textures, shaders, fonts,
// meshes, animations) with the resources layer, which caches them without
// knowing their classes. Called once at start-up, before the first of them is
// asked for; calling it again changes nothing.

namespace Engine
{

void registerGraphicsResources();

}  // namespace Engine

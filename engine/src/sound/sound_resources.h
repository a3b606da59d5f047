#pragma once
// Registers the maker of the sound resource with the resources layer, which
// caches sounds without knowing their class. Called once at start-up, before
// the first sound is asked for; calling it again changes nothing.

namespace Engine
{

void registerSoundResources();

}  // namespace Engine

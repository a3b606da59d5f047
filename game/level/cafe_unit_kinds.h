#pragma once
// The café's unit kinds, registered with the unit factory by the folders
// that hold them.
//
// Each kind folder registers its own through a function, and this one calls
// them all. It is called explicitly wherever the unit-type registry is made
// (the level object, and the tools and test worlds that make the registry
// without one), rather than by objects that register themselves while the
// program starts: those would sit in archive members nothing else refers
// to, which the linker leaves out of the program. Calling it again changes
// nothing.
void registerCafeUnitKinds();

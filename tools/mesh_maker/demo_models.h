#pragma once
// The demo models: one per vertex format, and a jointed figure that waves.
// Models stand on their origin with y up, about 100 units high, and face the
// viewer on their -z side.

#include "model_writer.h"

namespace MeshMaker
{

// A plain box with normals: the format without texture coordinates.
sModel makeCube();
// A textured sign facing the viewer: the format without normals.
sModel makeSign();
// A textured, lit crate.
sModel makeCrate();

// The skinned figure: bone 0 the body, bone 1 the upper right arm (from the
// shoulder), bone 2 the forearm (from the elbow). Its arm stretches out
// sideways in the bind pose.
sModel makeWaver();
// Tracks 0 to 2 drive bones 0 to 2, each under the one before; keys are the
// track's frame relative to its parent's.
sAnimation makeWaverWave();
// The bind pose held still: every track's frame ends as its bone's bind
// matrix, so each bone's skin matrix is the identity.
sAnimation makeWaverRest();

}  // namespace MeshMaker

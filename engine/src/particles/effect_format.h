#pragma once
// The particle kit's effect files (".pyro"): UTF-8 XML, one root element
// (named "pyro" by custom; the name is not checked) holding one or more
// "emitter" elements, each holding one or more
// "layer" elements. A layer is one kind of particle with its own texture and
// blending; an emitter draws its layers in file order.
//
//   <pyro>
//     <emitter name="sparkle">
//       <layer texture="Textures/Particles/spark.png" blend="additive" max="120"
//              rate="30" life="0.5 1.0" speed="40 90" angle="0 360"
//              gravity="0 80" size="10 2" color="FFFFFF FFD060" alpha="1 0"
//              spin="-180 180">
//         <burst time="0" count="25"/>
//       </layer>
//     </emitter>
//   </pyro>
//
// "emitter": "name" (required, unique in the file).
// "layer" (numbers in the classic notation; "a b" pairs are two numbers
// separated by white space):
//   life     required; seconds a particle lives, drawn from min max (min > 0)
//   size     required; diameter in pixels at birth and at death (>= 0)
//   rate     particles a second while the emitter emits (>= 0; default 0)
//   speed    pixels a second at birth, min max (>= 0; default 0 0)
//   angle    direction of flight in degrees, min max; 0 points along +x and
//            90 along +y, down the screen (default 0 360)
//   gravity  acceleration x y in pixels a second squared (default 0 0)
//   color    RRGGBB hex at birth and at death (default FFFFFF FFFFFF)
//   alpha    opacity 0 to 1 at birth and at death (default 1 1)
//   spin     turning in degrees a second, min max (default 0 0)
//   texture  image file of the data folder (PNG, JPEG, TGA, BMP, DDS);
//            none draws plain squares
//   blend    "alpha" (default) or "additive"
//   max      the most particles alive at once, 1 to 10000 (default 100)
// "burst" inside a layer: "count" particles (required, 0 to 10000) at once
// when the effect's clock passes "time" seconds (required, >= 0).
// Minimum and maximum pairs need min <= max. Anything else in an element
// (an unknown attribute, a missing required one, a value out of its range)
// and XML that does not parse make the whole file fail with a message that
// names the element and the attribute.

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Particles
{

struct sRange
{
    float min = 0.0f;
    float max = 0.0f;
};

struct sBurst
{
    float time = 0.0f;
    int count = 0;
};

enum eLayerBlend
{
    LB_ALPHA,
    LB_ADDITIVE,
};

struct sLayerDef
{
    std::string texture;
    eLayerBlend blend = LB_ALPHA;
    int max = 100;
    float rate = 0.0f;
    sRange life;
    sRange speed;
    sRange angle{0.0f, 360.0f};
    float gravity_x = 0.0f;
    float gravity_y = 0.0f;
    // At birth and at death.
    float size[2] = {0.0f, 0.0f};
    std::uint32_t color[2] = {0xFFFFFFu, 0xFFFFFFu};
    float alpha[2] = {1.0f, 1.0f};
    sRange spin;
    std::vector<sBurst> bursts;
};

struct sEmitterDef
{
    std::string name;
    std::vector<sLayerDef> layers;
};

struct sEffectDef
{
    std::vector<sEmitterDef> emitters;
};

// The most bytes an effect file may have.
constexpr std::size_t kMaxEffectFileSize = 1u << 20;

// Parses an effect file held in memory; raises cParticleException with the
// reason when it is not a valid one.
sEffectDef parseEffect(const char* _data, std::size_t _size);

}  // namespace Engine::Particles

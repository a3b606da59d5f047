// Band members: their place at the band points, their idles between songs and
// the playing state, in their least form.

#include "clients/client_unit.h"

using namespace Engine;

void cClientUnit::placeAtBandPoint(cGameUnitPtr /*_band_place*/, Int /*_point*/) {}

void cClientUnit::setRandomMusicianIdleState() {}

void cClientUnit::setPlayMusicState() {}

void cClientUnit::playBandMusic() {}

void cClientUnit::startMoveToBandPlace(cGameUnitPtr /*_spawn*/, cGameUnitPtr /*_band_place*/) {}

void cClientUnit::onMoveToBandPlaceFinished(cActionItemPtr /*_action*/) {}

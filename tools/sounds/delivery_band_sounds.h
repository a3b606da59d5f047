#pragma once
// The sounds of the courier's deliveries and the band's tracks (the list of
// files in sound_maker.cpp says how each sounds).

#include "sound_track.h"

namespace SoundMaker
{

// The wifi's phone and the courier's vehicles.
sTrack makePhoneRing();
sTrack makeCourierBasicleArrived();
sTrack makeCourierVehicleArrived();

// The band's tracks of the musician's three levels, each as long as the
// band's track in Units/musician.xml.
sTrack makeMusicbox2();
sTrack makeMusicbox3();
sTrack makeMusicbox4();

}  // namespace SoundMaker

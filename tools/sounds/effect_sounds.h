#pragma once
// The sounds of the interface, the devices, the floor and the orders, and
// the music loop: tones, pops, bells and shaped noise (the list of files in
// sound_maker.cpp says how each sounds).

#include "sound_track.h"

namespace SoundMaker
{

// The interface and the music.
sTrack makeClick();
sTrack makeHover();
sTrack makeChime();
sTrack makeMusicLoop();
sTrack makeNewDay();

// The drink machines, the boxes and the till.
sTrack makeMachineWork();
sTrack makePrepareCoffee();
sTrack makeReadyCoffee();
sTrack makeBoxWork();
sTrack makeCashierMoney();
sTrack makeAddUnit();
sTrack makeClickEmptyUnit();
sTrack makeIcemachineFilling();
sTrack makeUnitAddCream();
sTrack makeUnitAddFlurries();
sTrack makeUnitAddSirup();

// Things picked up, put down and thrown away, a staff member set down, and
// an order taken.
sTrack makeTakeUnit();
sTrack makePutUnit();
sTrack makeThrowInTrash();
sTrack makePersonellDragWoman();
sTrack makePersonellDragMan();
sTrack makeOkSound();
// The developer keyboard's short signal.
sTrack makeCheatBeep();

}  // namespace SoundMaker

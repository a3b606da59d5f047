#pragma once
// The files a day reads only when something happens in it: the first mood
// change of a client, the first payment. Read when the level loads, so that a
// damaged or missing one is refused there, with its name and what is wrong,
// and not in the middle of the player's day.

// Loads each of them through the resource manager; throws the first one's
// load error.
void checkFilesTheDayReadsLater();

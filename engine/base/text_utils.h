#pragma once
// Small text and choice helpers shared by the game layer.

#include <vector>

#include "base/engine_string.h"

namespace Engine
{

// Seconds as "HH:MM:SS" (hour of the day) or "MM:SS" (minute of the hour).
WString convertTimeToStr(Int _seconds, Bool _with_hours);

// Replaces the first "%param0%", then the first "%param1%", with the texts
// given (nothing for a missing one).
WString substituteParams(const WString& _parametred_text, const WString* _param0,
                         const WString* _param1);

// An index drawn with probability proportional to its weight among the
// positive weights; -1 when there is none. A sum of 0 or less is computed.
Int weightsRandom(const std::vector<Int>& _weights_vector, Int _weights_sum = -1);

}  // namespace Engine

#pragma once
// A list of unit or type names, in written order.

#include <vector>

#include "base/engine_string.h"

using NAMES_LIST = std::vector<Engine::WString>;

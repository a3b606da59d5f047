// The entry point. The engine object, its window and the main loop are not
// built yet: for now the program fills the start record and reports what it
// would start.

#include <cstdio>

#include "core/context.h"
#include "core/error.h"

int main(int /*argc*/, char** /*argv*/)
{
    Engine::sContext context;
    context.dataDir = "Data";
    std::printf("Café engine: start record ready (data folder \"%s\"); the window comes later.\n",
                context.dataDir);
    return 0;
}

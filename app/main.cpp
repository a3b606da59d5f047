// The program's entry point: the command line as one text, then the game.

#include "base/engine_string.h"
#include "entry_point.h"

int main(int argc, char** argv)
{
    Engine::String command_line;
    for (int i = 1; i < argc; ++i)
    {
        if (i > 1)
            command_line += " ";
        command_line += argv[i];
    }
    return runGame(Engine::fromUTF8(command_line));
}

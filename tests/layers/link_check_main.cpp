// The program of a link check (link_checks.cmake): it only has to link. The
// library under check is linked whole beside it, so every one of its symbols
// must be found in the libraries its row may use; the program is never run.

int main()
{
    return 0;
}

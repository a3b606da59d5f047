#include "clients/client_unit.h"

void cClientUnit::randomSkin()
{
    // The random skin comes with the client's looks; the client keeps the
    // skin it was made with until then.
}

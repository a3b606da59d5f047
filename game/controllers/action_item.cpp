/*
 * Ends an action through two flags that nothing here resets.
 */
#include "controllers/action_item.h"

void cActionItem::cancel()
{
    m_active = false;
    m_cancelled = true;
}

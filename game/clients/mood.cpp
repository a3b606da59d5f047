#include "clients/mood.h"

using namespace Engine;

cMood::cMood(cGameUnit* _client) : m_client(_client) {}

void cMood::resetMood() {}

void cMood::setMood(UInt) {}

UInt cMood::getMood() const
{
    return 0;
}

Float cMood::getSubMoodFloat() const
{
    return 0.0f;
}

void cMood::applyQuantum(eActionQuantum) {}

UInt cMood::getGratuity(UInt) const
{
    return 0;
}

void cMood::process(Float) {}

void cMood::processGroup(Float) {}

Float cMood::processInner(Float)
{
    return m_value;
}

void cMood::updateLevel() {}

Bool cMood::isLevelChanged() const
{
    return false;
}

void cMood::save(iFile&) {}

void cMood::load(iFile&) {}

void cMood::showFlyingIcon(Float) {}

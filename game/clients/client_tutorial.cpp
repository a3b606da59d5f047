// The tutorial tips that clients trigger, in their least form: none.

#include "clients/client_unit.h"

void cClientUnit::checkTutorialAboutCoffee() {}

void cClientUnit::checkTutorialAboutCake() {}

void cClientUnit::checkTutorialAboutIcecream() {}

void cClientUnit::checkTutorialAboutCaramelEspresso() {}

void cClientUnit::checkTutorialAboutFreeSpace() {}

#pragma once
// The shared pointers by which the game holds units. Only the unit factory
// makes them; a pointer to a derived kind shares the count of the unit's own
// pointer. Every unit keeps a weak pointer to itself (getSelfPtr).

#include <list>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

class cGameUnit;
class cStaticUnit;
class cCharacterUnit;
class cDeviceUnit;
class cStaffUnit;
class cPlayerUnit;
class cBaristaUnit;
class cWaiterUnit;
class cCourierUnit;
class cMusicianUnit;
class cClientUnit;
class cMemberUnit;
class cDrinkDeviceUnit;
class cProductBoxUnit;
class cIngredientDeviceUnit;
class cTableUnit;
class cLarderUnit;
class cOrderUnit;
class cProductUnit;
class cGarbageUnit;

using cGameUnitPtr = boost::shared_ptr<cGameUnit>;
using cGameUnitCPtr = boost::shared_ptr<const cGameUnit>;
using cGameUnitWeakPtr = boost::weak_ptr<cGameUnit>;
using cStaticUnitPtr = boost::shared_ptr<cStaticUnit>;
using cCharacterUnitPtr = boost::shared_ptr<cCharacterUnit>;
using cDeviceUnitPtr = boost::shared_ptr<cDeviceUnit>;
using cStaffUnitPtr = boost::shared_ptr<cStaffUnit>;
using cPlayerUnitPtr = boost::shared_ptr<cPlayerUnit>;
using cClientUnitPtr = boost::shared_ptr<cClientUnit>;
using cMemberUnitPtr = boost::shared_ptr<cMemberUnit>;
using cTableUnitPtr = boost::shared_ptr<cTableUnit>;
using cTableUnitCPtr = boost::shared_ptr<const cTableUnit>;
using cProductBoxUnitPtr = boost::shared_ptr<cProductBoxUnit>;
using cProductBoxUnitCPtr = boost::shared_ptr<const cProductBoxUnit>;
using cGarbageUnitPtr = boost::shared_ptr<cGarbageUnit>;
using cOrderUnitPtr = boost::shared_ptr<cOrderUnit>;
using cProductUnitPtr = boost::shared_ptr<cProductUnit>;

// An ordered list of units.
using UNITS_LIST = std::list<cGameUnitPtr>;

// A hot spot is a group of fields of the unit that offers the job; its
// pointer is the unit's own.
using cHotSpotPtr = cGameUnitPtr;
using HOT_SPOTS_LIST = std::list<cHotSpotPtr>;

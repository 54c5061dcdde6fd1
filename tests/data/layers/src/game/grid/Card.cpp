#include "game/grid/Card.h"

#include "game/battle/GameManager.h"
#include "game/content/Table.h"

#pragma once

#include "game/grid/Card.h"
